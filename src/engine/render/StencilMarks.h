#pragma once

#include <string>

namespace tessera {

// A stencil buffer for a framebuffer, made the first time it is asked for, and the values that
// mark pixels in it: each marking takes a value no pixel holds since the buffer was last
// cleared, so it singles out its pixels without clearing the marks of earlier drawings.
class StencilMarks {
public:
    StencilMarks() = default;
    StencilMarks(const StencilMarks&) = delete;
    StencilMarks& operator=(const StencilMarks&) = delete;
    ~StencilMarks();

    // Attaches the buffer to the framebuffer, bound for drawing, cleared, unless it is attached
    // already; false (warned once, naming the owner) when the GPU offers none.
    bool Attach(unsigned framebuffer, int width, int height, int samples, const std::string& owner);
    // Needs the framebuffer bound for drawing.
    int FreshValue();
    // Lets go of the buffer, deleting it when its context is still the current one.
    void Release();

private:
    unsigned renderbuffer_ = 0;
    unsigned generation_ = 0;
    bool refused_ = false;
    int lastValue_ = 0;
};

}  // namespace tessera
