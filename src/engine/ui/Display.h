#pragma once

#include "engine/ui/Rect.h"

namespace tessera {

// The display as the game sees it, in pixels: its size, density and the part that no notch or
// rounded corner covers. The platform sets it; without one it is the 1080 x 1920 reference.
class Display {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static Rect SafeArea() {
        return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)};
    }

    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // An empty rectangle means the whole screen is safe.
    static void SetSafeArea(Rect area) { safeArea_ = area; }
    static void Reset();

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160.0f;
    static inline Rect safeArea_{};
};

}  // namespace tessera
