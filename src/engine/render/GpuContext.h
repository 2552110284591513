#pragma once

namespace tessera {

// Whether a GL context is current, and which one. GPU names are only valid in the context that
// made them, so resources remember the generation they were created in and let go of names
// from an earlier context instead of deleting them.
class GpuContext {
public:
    static unsigned Generation() { return generation_; }
    static bool Available() { return available_; }
    static void Begin();
    static void End();

private:
    static inline unsigned generation_ = 0;
    static inline bool available_ = false;
};

}  // namespace tessera
