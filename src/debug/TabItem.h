#pragma once

#include <string>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

namespace tessera {

class Button;
class Image;
class Text;

// A tab of the debug console's tab row. A press selects it unless it already is selected.
class TabItem : public Component {
public:
    Text* tabText = nullptr;
    Image* bkgImage = nullptr;
    Button* button = nullptr;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();

    // Raised with the tab's index when a press asks for the tab.
    Callback<int> OnTabSelected;

    int Index() const { return index_; }
    bool IsSelected() const { return isSelected_; }

    void Setup(int index, const std::string& name);
    void SetSelected(bool selected);

private:
    void OnPressed();

    int index_ = 0;
    bool isSelected_ = false;
};

}  // namespace tessera
