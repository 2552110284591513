#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Worker.h"
#include "levels/LevelFileData.h"

namespace tessera {

// Parses one level bytes file on its own thread, from its own copy of the bytes, in one pass.
class LevelFileWorker : public Worker {
public:
    explicit LevelFileWorker(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Read only after IsFinished() with an empty error message.
    std::unique_ptr<LevelFileData> TakeResult() { return std::move(result_); }
    std::size_t Position() const { return position_; }

protected:
    void Begin() override { position_ = 0; }
    void DoWork() override;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::unique_ptr<LevelFileData> result_;
};

}  // namespace tessera
