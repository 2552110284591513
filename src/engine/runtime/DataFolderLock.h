#pragma once

#include <filesystem>
#include <string>

namespace tessera {

// One game at a time owns a data folder: two would each overwrite the other's progress. The lock
// is held on a file in the folder for as long as this object lives, and the kernel lets go of it
// however the process ends, so a crashed game never locks the folder out.
class DataFolderLock {
public:
    static constexpr const char* FileName = ".lock";

    enum class State {
        Held,
        // Another running game holds the folder.
        HeldElsewhere,
        // The lock file cannot be made (a read-only folder, say): the game runs, unguarded.
        Unavailable,
    };

    static DataFolderLock Acquire(const std::filesystem::path& dataFolder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State GetState() const { return state_; }
    // Why the lock is not held, naming the folder; empty when it is.
    const std::string& Reason() const { return reason_; }

private:
    DataFolderLock(int descriptor, State state, std::string reason)
        : descriptor_(descriptor), state_(state), reason_(std::move(reason)) {}

    int descriptor_;
    State state_;
    std::string reason_;
};

}  // namespace tessera
