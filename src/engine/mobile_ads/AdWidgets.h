#pragma once

#include <memory>
#include <string>

#include "engine/mobile_ads/AdCanvasStyle.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace tessera {

class Button;
class Image;
class RectTransform;
class Text;

// The few kinds of element the ads are made of. Decorations take no taps, so a tap goes to the
// button under them.
class AdWidgets {
public:
    // Covers the parent, keeping the inset free inside its edges.
    static RectTransform* Fill(GameObject* parent, const std::string& name, RectOffset inset = {});
    // A fixed size held at a point of the parent, (0, 0) its lower-left corner; the element's own
    // matching point sits there, moved by the offset.
    static RectTransform* At(GameObject* parent, const std::string& name, Vector2 anchor,
                             Vector2 size, Vector2 offset = {});

    // A flat surface, with rounded corners when the radius is above 0.
    static Image* Panel(RectTransform* rect, Color color, float radius, const AdCanvasStyle& style);
    static Text* Label(RectTransform* rect, const std::string& text,
                       const std::shared_ptr<Font>& font, int size, Color color,
                       TextAnchor alignment = TextAnchor::MiddleCenter);
    // Makes the surface the tappable, press-tinted face of a button.
    static Button* MakeButton(Image* surface, const AdCanvasStyle& style);
    static void SetShown(GameObject* part, bool shown);
};

}  // namespace tessera
