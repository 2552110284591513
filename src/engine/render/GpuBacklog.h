#pragma once

#include <cstddef>

namespace tessera {

// Keeps the drawing that the GL was given but has not finished short. Mesa's software
// rasteriser keeps everything submitted in memory, sorted by screen tile, until its threads have
// drawn it, and lets the caller run many scenes ahead: a large picture submitted at once, or
// frames submitted faster than they are drawn, pile up tens of megabytes. Drawing is therefore
// fenced in steps of a bounded size, and before a step is closed the one before it is waited
// for, so the rasteriser works on one step while the next is being submitted and no more is
// queued.
class GpuBacklog {
public:
    static constexpr std::size_t kTrianglesPerStep = 8192;

    GpuBacklog() = default;
    GpuBacklog(const GpuBacklog&) = delete;
    GpuBacklog& operator=(const GpuBacklog&) = delete;
    ~GpuBacklog();

    // How many triangles the current step still takes; at least one.
    std::size_t Room() const;
    // Counts triangles just submitted; a full step is closed.
    void Add(std::size_t triangles);
    // Closes the current step: waits for the one before, then fences this one and hands it to
    // the rasteriser.
    void EndStep();

private:
    void Forget();

    void* fence_ = nullptr;
    unsigned generation_ = 0;
    std::size_t triangles_ = 0;
};

}  // namespace tessera
