#pragma once

namespace tessera {

// Whether a GL context is current, and which one. GPU names are only valid in the context that
// made them, so resources remember the generation they were created in and let go of names
// from an earlier context instead of deleting them.
class GpuContext {
public:
    static unsigned Generation() { return generation_; }
    static bool Available() { return available_; }
    // The longest side of a texture, render buffer and viewport this context takes; 0 without a
    // context. Programs refuse larger images up front instead of drawing into a target the GPU
    // refused.
    static int MaxTargetSide() { return available_ ? maxTargetSide_ : 0; }
    static void Begin();
    static void End();

private:
    static inline unsigned generation_ = 0;
    static inline bool available_ = false;
    static inline int maxTargetSide_ = 0;
};

}  // namespace tessera
