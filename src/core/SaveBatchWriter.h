#pragma once

#include <string>
#include <vector>

#include "core/Worker.h"
#include "engine/runtime/FileWriter.h"

namespace tessera {

// Writes the files of one save of every saveable on a thread of its own, in one pass, so that
// their reaching the disk never holds up a frame.
class SaveBatchWriter : public Worker {
public:
    struct File {
        std::string saveId;
        std::string path;
        std::string text;
    };
    struct Outcome {
        std::string saveId;
        FileWriteResult written;
    };

    explicit SaveBatchWriter(std::vector<File> files) : files_(std::move(files)) {}

    // One outcome a file, in order. Read only after IsFinished(); a file the thread did not get
    // to failed with the thread's error message.
    std::vector<Outcome> TakeOutcomes();

protected:
    void DoWork() override;

private:
    std::vector<File> files_;
    std::vector<Outcome> outcomes_;
};

}  // namespace tessera
