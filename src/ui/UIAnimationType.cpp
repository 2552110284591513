/*
 * Maps a tween's property type to a string literal, so the returned pointer stays valid for the
 * whole run and needs no freeing.
 */
#include "ui/UIAnimationType.h"

namespace tessera {

const char* UIAnimationTypeName(UIAnimationType type) {
    switch (type) {
        case UIAnimationType::PositionX:
            return "PositionX";
        case UIAnimationType::PositionY:
            return "PositionY";
        case UIAnimationType::ScaleX:
            return "ScaleX";
        case UIAnimationType::ScaleY:
            return "ScaleY";
        case UIAnimationType::RotationZ:
            return "RotationZ";
        case UIAnimationType::Width:
            return "Width";
        case UIAnimationType::Height:
            return "Height";
        case UIAnimationType::Color:
            return "Color";
        case UIAnimationType::Alpha:
            return "Alpha";
    }
    // Reached by a number outside the enumerators, which a cast from stored data can produce.
    return "Unknown";
}

}  // namespace tessera
