#pragma once

#include <any>
#include <chrono>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/UIComponent.h"

namespace tessera {

class GameObject;
class LevelData;
class LevelListItem;
class RectTransform;
class Text;

// The day's free picture at the top of the library: its tile beside the date. It follows the
// game manager's choice, so past midnight the next day's picture takes its place; while there
// is no picture of the day it hides and gives its room back to the element below it.
class DailyPictureCard : public UIComponent {
public:
    // Scene settings: what is shown while there is a picture of the day (the card stays
    // active so that it keeps asking), the tile that shows the picture, the text that shows its
    // date, and the element below the card, whose top edge moves down by `height` while the
    // card shows.
    WeakHandle<GameObject> content;
    WeakHandle<LevelListItem> tile;
    WeakHandle<Text> dateText;
    WeakHandle<RectTransform> below;
    float height = 0;

    // A tap on the card or its tile: the picture goes to the game manager like a library one.
    void Select();
    // Null while the card is hidden.
    LevelData* ShownLevel() const { return level_; }

    // "Monday 4 January".
    static std::string DateLabel(std::chrono::year_month_day date);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Follow(bool always);
    void Show(LevelData* level);
    void OnTileClicked(int index, const std::any& data);
    void SetBelowTop(float shift);
    void OnLevelChanged(const std::string& eventId, const EventData& data);

    LevelData* level_ = nullptr;
    std::chrono::year_month_day shownDate_{};
    float belowTop_ = 0;
    std::vector<Subscription> levelEvents_;
};

}  // namespace tessera
