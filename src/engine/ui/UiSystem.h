#pragma once

#include <cstdint>

namespace tessera {

// The user interface's steps of a frame, run by the platform at the frame loop's hooks: input
// to the event system, then scale factors and the layout pass over every canvas. Layout runs
// only in frames after something in the interface changed.
class UiSystem {
public:
    static void ProcessInput();
    static void UpdateLayout();

private:
    static inline std::uint64_t laidOut_ = 0;
};

}  // namespace tessera
