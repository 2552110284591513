#pragma once

#include <string>

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Theme.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

class HorizontalLayoutGroup;
class Image;
class Popup;
class RectTransform;
class Text;

// A popup's element tree as built: the root that carries the popup component, the dimmed
// backdrop, the panel the opening zoom scales, its title, the free body for the popup's own
// content and the row its buttons sit in.
struct PopupParts {
    GameObject* root = nullptr;
    Image* backdrop = nullptr;
    Image* panel = nullptr;
    Text* title = nullptr;
    RectTransform* body = nullptr;
    HorizontalLayoutGroup* buttons = nullptr;
};

// Popups in the theme's look: over the whole canvas, a backdrop that dims the screen and takes
// every tap, and a white rounded panel in the middle with the title at the top and the buttons
// along the bottom.
class PopupBuilder {
public:
    static PopupParts Build(GameObject* popupsRoot, const std::string& name, Vector2 panelSize,
                            const std::string& title);
    // A button of the row; the row's buttons share its width.
    static ButtonParts AddButton(const PopupParts& parts, const std::string& name,
                                 const std::string& label, const ButtonStyle& style);
    // Hands the popup its panel and its animation settings, and registers it with the popup
    // manager under the id.
    static void Register(Popup& popup, const PopupParts& parts, const std::string& id);
};

}  // namespace tessera
