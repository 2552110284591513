/*
 * Changes the display's size, touching the UI change counter only when it differs, and restores
 * the defaults.
 */
#include "engine/ui/Display.h"

#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void Display::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    UiChangeCounter::Touch();
}

void Display::Reset() {
    SetSize(1080, 1920);
    dpi_ = 160.0f;
    safeArea_ = {};
}

}  // namespace tessera
