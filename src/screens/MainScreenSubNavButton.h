#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Image;
class Text;

// A button of the main screen's navigation bar; its icon and caption take the selected colour
// while its sub screen is the one shown. The scene binds its click to MainScreen::ShowSubScreen.
class MainScreenSubNavButton : public Component {
public:
    // Scene settings.
    WeakHandle<Image> buttonIcon;
    WeakHandle<Text> buttonText;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();

    void SetSelected(bool on);
};

}  // namespace tessera
