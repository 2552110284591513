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

// The words of a question popup: its title and message, and the names and labels of its two
// buttons, the one that keeps things as they are and the one that goes ahead.
struct QuestionTexts {
    std::string title;
    std::string message;
    std::string keepName;
    std::string keepLabel;
    std::string confirmName;
    std::string confirmLabel;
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
    // A question asked before something that cannot be undone, registered under `id`: going ahead
    // closes it with `action`; keeping, or the back key, closes it as cancelled.
    static Popup* Question(GameObject* popupsRoot, const std::string& id, Vector2 panelSize,
                           const QuestionTexts& texts, const std::string& action);
};

}  // namespace tessera
