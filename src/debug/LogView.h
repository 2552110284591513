#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class GameObject;
class ScrollRect;
class Text;

// The console's log: one text element per line under a container, oldest first. Only the
// newest lines are kept, so a chatty run cannot grow the view without bound; the element of
// the oldest line is reused for the newest. A line is shown as the text it is: nothing in it is
// read as markup, so a message cannot restyle the view.
class LogView : public Component {
public:
    static constexpr std::size_t kMaxLines = 500;

    // A text element; its colour is that of plain lines.
    ObjectTemplate lineTemplate;
    GameObject* lineContainer = nullptr;
    // Optional: kept at its bottom, so the newest line is in view.
    ScrollRect* scroll = nullptr;

    void Append(const std::string& line, std::optional<Color> color = std::nullopt);

    bool Empty() const { return lines_.empty(); }
    std::vector<std::string> Lines() const;
    // Absent for a plain line.
    std::vector<std::optional<Color>> LineColors() const;

protected:
    void OnUpdate() override;

private:
    struct Line {
        WeakHandle<Text> text;
        std::optional<Color> color;
    };

    Text* TakeLineElement();

    std::deque<Line> lines_;
    std::optional<Color> plainColor_;
    int scrollToEndFrames_ = 0;
};

}  // namespace tessera
