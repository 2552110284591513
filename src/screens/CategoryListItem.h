#pragma once

#include <string>

#include "engine/runtime/Color.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ClickableListItem.h"

namespace tessera {

class Image;
class Text;

// One category tab of the library: its name, and an underline shown while it is selected.
class CategoryListItem : public ClickableListItem {
public:
    // Scene settings.
    WeakHandle<Text> categoryText;
    WeakHandle<Image> underlineObject;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();

    void Setup(const std::string& text);
    void SetSelected(bool on);
};

}  // namespace tessera
