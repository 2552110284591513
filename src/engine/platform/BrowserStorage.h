#pragma once

#include <filesystem>
#include <string>

namespace tessera {

// The player's data folder in the page's IndexedDB. It is filled from there before the game
// reads it, and every file written into it is copied there as soon as it is in place (one copy
// at a time; writes meanwhile go with the next), and again when the page is hidden, so a reload,
// a closed tab or a killed browser loses nothing that was saved. Where the browser refuses the
// storage or it is full, the page says so and the game plays on with what it has.
class BrowserStorage {
public:
    enum class State { Loading, Ready, Refused };

    // Mounts the folder and starts filling it; Poll tells when that is over.
    static void Mount(const std::filesystem::path& folder);
    static State Poll();
    // Why the storage was refused, as the browser put it.
    static std::string RefusalReason();
    // Copies the folder into IndexedDB if the file is inside it; from any thread.
    static void Keep(const std::filesystem::path& file);
};

}  // namespace tessera
