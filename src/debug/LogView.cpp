/*
 * Shows log lines as text elements under a container, recycling the oldest element once the limit
 * is reached. Append fills an element and requests a scroll to the end, which OnUpdate carries out
 * over its next two runs.
 */
#include "debug/LogView.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace tessera {

void LogView::Append(const std::string& line, std::optional<Color> color) {
    Text* text = TakeLineElement();
    if (!text) {
        return;
    }
    text->SetText(line);
    // A recycled element still has its last line's colour, so a plain line must be given the plain
    // one explicitly.
    text->SetColor(color.value_or(plainColor_.value_or(text->GetColor())));
    lines_.push_back({text, color});
    // The layout pass that grows the content runs after this frame's updates, so the view is
    // moved to its end on this frame and once more on the next.
    scrollToEndFrames_ = 2;
}

Text* LogView::TakeLineElement() {
    if (lines_.size() >= kMaxLines) {
        Text* oldest = lines_.front().text.Get();
        lines_.pop_front();
        // A handle whose element is gone yields null, and a new element is made instead. Otherwise
        // the element moves behind its siblings to stand as the newest.
        if (oldest) {
            oldest->GetGameObject()->SetAsLastSibling();
            return oldest;
        }
    }
    if (!lineTemplate || !lineContainer) {
        return nullptr;
    }
    GameObject* element = lineTemplate.Instantiate(GetGameObject()->GetScene());
    element->SetParent(lineContainer);
    Text* text = element->GetComponent<Text>();
    // Remembered from the first new element, before Append can recolour it.
    if (text && !plainColor_) {
        plainColor_ = text->GetColor();
    }
    return text;
}

void LogView::OnUpdate() {
    if (scrollToEndFrames_ > 0 && scroll) {
        scroll->SetNormalizedPosition({0, 0});
    }
    scrollToEndFrames_ = scrollToEndFrames_ > 0 ? scrollToEndFrames_ - 1 : 0;
}

std::vector<std::string> LogView::Lines() const {
    std::vector<std::string> shown;
    for (const Line& line : lines_) {
        const Text* text = line.text.Get();
        shown.push_back(text ? text->GetText() : std::string());
    }
    return shown;
}

std::vector<std::optional<Color>> LogView::LineColors() const {
    std::vector<std::optional<Color>> colors;
    for (const Line& line : lines_) {
        colors.push_back(line.color);
    }
    return colors;
}

}  // namespace tessera
