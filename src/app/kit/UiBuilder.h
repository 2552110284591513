#pragma once

#include <memory>
#include <string>

#include "app/kit/Placement.h"
#include "app/kit/Theme.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace tessera {

class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class LayoutElement;
class RectTransform;
class Text;
class VerticalLayoutGroup;

// The plain elements every screen is made of, in the theme's look. Decorations (panels, texts,
// icons) never take taps, so a tap goes to the button or list under them.
class UiBuilder {
public:
    // An empty element, to group others or to be filled by a component.
    static RectTransform* Element(GameObject* parent, const std::string& name,
                                  const Placement& placement = Placement::Fill());

    // A flat surface in a colour, with rounded corners when the radius is above 0.
    static Image* Panel(GameObject* parent, const std::string& name, const Placement& placement,
                        Color color, float radius = 0);
    // A white rounded surface lifted by a soft shadow. Content goes under the returned image.
    static Image* Card(GameObject* parent, const std::string& name, const Placement& placement,
                       float radius = Theme::RadiusM);
    // A surface in a colour that takes every tap on it, as behind a popup.
    static Image* Backdrop(GameObject* parent, const std::string& name, Color color);
    // A hairline along one edge of the parent: the top (true) or the bottom (false).
    static Image* Divider(GameObject* parent, bool top);

    static Text* Label(GameObject* parent, const std::string& name, const Placement& placement,
                       const std::string& text, const TextStyle& style);
    static Image* Icon(GameObject* parent, const std::string& name, const Placement& placement,
                       std::shared_ptr<Sprite> sprite, Color color);

    // Children side by side or stacked, with the spacing between them and the padding inside.
    static HorizontalLayoutGroup* Row(GameObject* parent, const std::string& name,
                                      const Placement& placement, float spacing,
                                      RectOffset padding = {},
                                      TextAnchor alignment = TextAnchor::MiddleCenter);
    static VerticalLayoutGroup* Column(GameObject* parent, const std::string& name,
                                       const Placement& placement, float spacing,
                                       RectOffset padding = {},
                                       TextAnchor alignment = TextAnchor::UpperCenter);
    // The size an element asks of the layout group it is in; a negative value leaves that
    // axis to the element. A flexible width above 0 shares out the room left in a row.
    static LayoutElement* LayoutSize(GameObject* element, Vector2 preferred,
                                     Vector2 flexible = {-1, -1});

    // The element's visibility group (opacity, input), added when missing.
    static CanvasGroup* Group(GameObject* element);
};

}  // namespace tessera
