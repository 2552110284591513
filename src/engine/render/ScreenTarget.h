#pragma once

namespace tessera {

class RenderTexture;

// The image that stands for the screen. The renderer draws every frame into a render target of
// the window's size and shows it by copying; reading "the screen" reads that target.
class ScreenTarget {
public:
    static RenderTexture* Get() { return target_; }
    static void Set(RenderTexture* target) { target_ = target; }
    static bool BindForReading();

private:
    static inline RenderTexture* target_ = nullptr;
};

}  // namespace tessera
