#include "engine/ui/Screen.h"

#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void Screen::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    UiChangeCounter::Touch();
}

void Screen::Reset() {
    SetSize(1080, 1920);
    dpi_ = 160.0f;
    safeArea_ = {};
}

}  // namespace tessera
