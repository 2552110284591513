#include "levels/LevelFileWorker.h"

#include <stdexcept>
#include <string>

#include "levels/LevelBytesParser.h"

namespace tessera {

void LevelFileWorker::DoWork() {
    auto result = std::make_unique<LevelFileData>();
    LevelBytesParser parser(bytes_);
    std::string error;
    const bool parsed = parser.Parse(*result, error, [this] { return IsStopping(); });
    position_ = parser.Position();
    if (!parsed) {
        // The worker base turns this into the error message the owner reports.
        throw std::runtime_error(error);
    }
    result_ = std::move(result);
    Stop();
}

}  // namespace tessera
