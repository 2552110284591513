#pragma once

#include <memory>
#include <string>

#include "app/kit/Placement.h"
#include "app/kit/Theme.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/GameObject.h"

namespace tessera {

class Button;
class Image;
class Text;

// What a built button is made of, for the screen that binds and updates it. Parts a button does
// not have are null.
struct ButtonParts {
    Button* button = nullptr;
    Image* background = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
};

// Rounded buttons in the theme's look. The whole placement takes the tap; pressing darkens the
// button's surface (or its icon, when the surface is transparent).
class ButtonBuilder {
public:
    // The button of every clickable element of the scene, with the click sound every button makes.
    static Button* Clickable(GameObject* element);
    static ButtonParts Labelled(GameObject* parent, const std::string& name,
                                const Placement& placement, const std::string& label,
                                const ButtonStyle& style);
    // The icon before the label, the pair centred.
    static ButtonParts IconAndLabel(GameObject* parent, const std::string& name,
                                    const Placement& placement, std::shared_ptr<Sprite> icon,
                                    const std::string& label, const ButtonStyle& style);
    static ButtonParts IconOnly(GameObject* parent, const std::string& name,
                                const Placement& placement, std::shared_ptr<Sprite> icon,
                                const ButtonStyle& style);
    // The icon above a short caption, as in a navigation bar.
    static ButtonParts IconOverLabel(GameObject* parent, const std::string& name,
                                     const Placement& placement, std::shared_ptr<Sprite> icon,
                                     const std::string& label, const ButtonStyle& style);
};

}  // namespace tessera
