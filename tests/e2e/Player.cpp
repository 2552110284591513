/*
 * Drives the running game the way a finger would, for the end-to-end tests: finds objects in the
 * scene, scrolls them into view, taps, holds or drags on them through the headless platform, and
 * reads back what the game then shows. The tapping calls go through one path: look up the target,
 * scroll it into view, check that the tap would land on it, send the pointer events, then run
 * frames until the screen settles. Colouring works on top of that, turning a region's geometry
 * into picture pixels and those into screen points. Actions that fail record a test failure and
 * return false, so a caller should stop on false. The state lives in the game's own scene and
 * managers, which are looked up afresh on each call.
 */
#include "Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "app/program/SettledScreen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelFileData.h"
#include "levels/LevelSaveData.h"
#include "picture/PictureArea.h"
#include "screens/CategoryListItem.h"
#include "screens/ColorList.h"
#include "screens/ColorListItem.h"
#include "screens/GameScreen.h"
#include "screens/LevelListItem.h"
#include "screens/LibraryScreen.h"
#include "screens/MyWorksScreen.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace tessera::testing {

namespace {
// A whole library of thumbnails loads on a slow machine well within this.
constexpr int kMostSettleFrames = 60 * 60;
// Bounds both the drags that bring one element into view and the search for a tile, down and back
// up together, so a list that keeps moving cannot hang a test.
constexpr int kMostScrolls = 40;
constexpr int kDragSteps = 24;
// Frames the finger rests before lifting, so the list keeps no speed to fling with.
constexpr int kHoldFrames = 40;
// Less than a viewport per drag, so that nothing is skipped past.
constexpr float kLargestDragShare = 0.6f;
// In square screen pixels: a visible strip of 4 by 4 is just enough, one of 3 by 5 is not.
constexpr float kSmallestTapArea = 16;
// Holds are made with a finger, which, unlike the mouse, hovers nothing once lifted.
constexpr int kFingerPointer = 1;

// Null when no canvas encloses the object or its canvas has no camera; the result is handed on as
// it is to the screen conversions.
const Camera* CameraOf(const GameObject* object) {
    const Canvas* canvas = Canvas::Enclosing(object);
    return canvas ? canvas->WorldCamera() : nullptr;
}

Rect ScreenBoundsOf(const RectTransform& rect) {
    return RectTransformUtility::ScreenBounds(rect, CameraOf(rect.GetGameObject()));
}

// Half a pixel of slack on each side, since a drag rarely lands an edge on the exact coordinate;
// without it a well-placed element could be dragged again for a rounding error.
bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

// Walks from the object up to its root, putting each name in front, so the result reads from the
// root down, as in "/Canvas/Main/title". Used in failure messages.
std::string PathOf(const GameObject* object) {
    std::string path;
    for (; object; object = object->Parent()) {
        path = "/" + object->Name() + path;
    }
    return path;
}

// Shown and taking input: no group above it is faded out or lets taps through.
bool IsShown(const GameObject* object) {
    const CanvasGroup::State state = CanvasGroup::Effective(object);
    return object->ActiveInHierarchy() && state.alpha > 0 && state.blocksRaycasts &&
           state.interactable;
}

// Depth first, parent before children, so the first match in hierarchy order wins. An inactive
// object ends the search of its whole branch. A match that is active but faded out or not taking
// input is passed over and the search goes on, which lets a later object of the same name be
// found.
GameObject* FindUnder(const GameObject& object, const std::string& name) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name && IsShown(&object)) {
        return const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.Children()) {
        if (GameObject* found = FindUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Points well inside a region, in picture pixels: its number's place first, then the centres
// of the circles inscribed in its triangles, largest circle first.
std::vector<Vector2> InnerPoints(const RegionData& region) {
    // Each candidate is paired with the radius of its circle, which is what the sort below goes
    // by.
    std::vector<std::pair<float, Vector2>> points;
    // Vertices are stored relative to the corner of the region's bounds, so the corner is added to
    // get picture pixels; the number's place is used without that shift.
    const Vector2 corner{static_cast<float>(region.bounds.minX),
                         static_cast<float>(region.bounds.minY)};
    for (std::size_t i = 0; i + 2 < region.triangles.size(); i += 3) {
        const Vector2 a = region.vertices[static_cast<std::size_t>(region.triangles[i])];
        const Vector2 b = region.vertices[static_cast<std::size_t>(region.triangles[i + 1])];
        const Vector2 c = region.vertices[static_cast<std::size_t>(region.triangles[i + 2])];
        const float ab = Length(b - a);
        const float bc = Length(c - b);
        const float ca = Length(a - c);
        const float perimeter = ab + bc + ca;
        // Three corners in one place would divide by zero below. A flat triangle with some length
        // passes, but its radius is 0 and it sorts to the end.
        if (perimeter <= 0) {
            continue;
        }
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        // Each corner is weighted by the length of the side opposite it. The radius is twice the
        // area over the perimeter: sides 3, 4 and 5 have area 6 and perimeter 12, giving radius 1.
        const Vector2 incentre = (a * bc + b * ca + c * ab) / perimeter;
        points.emplace_back(2 * area / perimeter, corner + incentre);
    }
    // Stable, so circles of equal size keep the triangles' order and the same picture is tapped at
    // the same points in each run.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<Vector2> ordered{
        {static_cast<float>(region.numberX), static_cast<float>(region.numberY)}};
    for (const auto& [radius, point] : points) {
        ordered.push_back(point);
    }
    return ordered;
}
}  // namespace

Player::Player(HeadlessPlatform& platform, std::filesystem::path shotsDir)
    : platform_(platform), shotsDir_(std::move(shotsDir)) {
    // Shots of an earlier run would read as this run's.
    std::filesystem::remove_all(shotsDir_);
    std::filesystem::create_directories(shotsDir_);
}

// False when the screen is still changing after the most frames allowed. The actions below ignore
// that and judge by what they check afterwards.
bool Player::Settle() {
    return SettledScreen::RunUntilSettled(platform_, kMostSettleFrames);
}

GameObject* Player::Find(const std::string& name, const GameObject* root) const {
    if (root) {
        return FindUnder(*root, name);
    }
    for (const auto& object : platform_.GetScene().Roots()) {
        if (GameObject* found = FindUnder(*object, name)) {
            return found;
        }
    }
    return nullptr;
}

// The part of the element that can be seen: its screen rectangle cut by the display and by each
// mask among its ancestors. The walk starts at the parent, since a mask on the element itself
// would cut it to its own rectangle.
Rect Player::VisibleBounds(const RectTransform& rect) const {
    Rect visible = Rect::Intersection(
        ScreenBoundsOf(rect),
        Rect{0, 0, static_cast<float>(Display::Width()), static_cast<float>(Display::Height())});
    for (const GameObject* above = rect.GetGameObject()->Parent(); above; above = above->Parent()) {
        if (above->GetComponent<RectMask2D>()) {
            visible = Rect::Intersection(visible, ScreenBoundsOf(*RectTransform::Of(above)));
        }
    }
    return visible;
}

// The delta must not be zero, as its length is divided by. With a threshold of 10 and a delta of
// 240 up, the finger first moves 10, then 24 steps of 10 each, so it travels 250 and the content
// is meant to follow for 240.
void Player::DragBy(Vector2 from, Vector2 delta) {
    // A drag starts once the finger has moved past the threshold, and the content follows
    // only from there: move that far first.
    const EventSystem* events = EventSystem::Current();
    const float threshold = events ? events->PixelDragThreshold() : 0;
    const Vector2 start = from + delta * (threshold / Length(delta));
    platform_.PointerDown(Input::kMousePointer, from);
    platform_.RunFrame();
    platform_.PointerMove(Input::kMousePointer, start);
    platform_.RunFrame();
    for (int step = 1; step <= kDragSteps; ++step) {
        platform_.PointerMove(Input::kMousePointer,
                              start + delta * (static_cast<float>(step) / kDragSteps));
        platform_.RunFrame();
    }
    platform_.RunFrames(kHoldFrames);
    platform_.PointerUp(Input::kMousePointer, start + delta);
    platform_.RunFrame();
    Settle();
}

// Only the nearest scroll rect above the element is moved, and an element outside any counts as in
// view. The search starts at the parent, so that a target which is itself a scroll rect is not
// asked to scroll within itself.
bool Player::ScrollIntoView(const RectTransform& rect) {
    auto* scroll = rect.GetGameObject()->Parent()
                       ? rect.GetGameObject()->Parent()->GetComponentInParent<ScrollRect>()
                       : nullptr;
    if (!scroll) {
        return true;
    }
    // A scroll rect without a viewport of its own shows its content through its own rectangle.
    const RectTransform* viewport =
        scroll->Viewport() ? scroll->Viewport() : RectTransform::Of(scroll->GetGameObject());
    for (int attempt = 0; attempt < kMostScrolls; ++attempt) {
        const Rect view = ScreenBoundsOf(*viewport);
        const Rect element = ScreenBoundsOf(rect);
        if (Contains(view, element)) {
            return true;
        }
        // Content follows the finger: to bring an element below the view up, drag up.
        Vector2 delta;
        if (scroll->Vertical()) {
            if (element.y < view.y) {
                delta.y = view.y - element.y;
            } else if (element.YMax() > view.YMax()) {
                delta.y = view.YMax() - element.YMax();
            }
            // The sign is kept and only the size is capped. In a view 400 high a drag is at most
            // 240, so an element 500 below the view takes three drags: 240, 240 and 20.
            delta.y = std::clamp(delta.y, -view.height * kLargestDragShare,
                                 view.height * kLargestDragShare);
        }
        if (scroll->Horizontal()) {
            if (element.x < view.x) {
                delta.x = view.x - element.x;
            } else if (element.XMax() > view.XMax()) {
                delta.x = view.XMax() - element.XMax();
            }
            delta.x = std::clamp(delta.x, -view.width * kLargestDragShare,
                                 view.width * kLargestDragShare);
        }
        // The element sticks out only along an axis this list does not scroll, so dragging cannot
        // help, and DragBy cannot take a zero delta.
        if (delta == Vector2{}) {
            break;
        }
        // Centring the drag on the view keeps its planned ends within 0.3 of the view's size from
        // the middle, so the finger presses on the list and not beside it.
        DragBy(view.Center() - delta / 2, delta);
        // The drag moved nothing, so further ones would not either: the list is at its end or does
        // not respond.
        if (ScreenBoundsOf(rect) == element) {
            break;
        }
    }
    ADD_FAILURE() << PathOf(rect.GetGameObject()) << " cannot be scrolled into view";
    return false;
}

// Asks the raycaster what lies on top at the point. A child of the target counts as the target,
// such as the label on a button. The blocker is written only when the answer is false, for the
// caller's failure message.
bool Player::TapReaches(Vector2 point, const GameObject* target, std::string& blocker) const {
    const std::vector<RaycastHit> hits = GraphicRaycaster::RaycastAll(point);
    if (hits.empty()) {
        blocker = "nothing";
        return false;
    }
    const GameObject* top = hits.front().object;
    if (top == target || top->IsChildOf(target)) {
        return true;
    }
    blocker = PathOf(top);
    return false;
}

// The order matters: scrolling changes where the target is, so its visible part is measured after
// it, and the check for something on top uses the same point that is then tapped. True means that
// the tap was sent, not that it had the wanted effect; callers check that themselves.
bool Player::Tap(const GameObject* target) {
    if (!target) {
        ADD_FAILURE() << "nothing to tap";
        return false;
    }
    const RectTransform* rect = RectTransform::Of(target);
    if (!rect || !ScrollIntoView(*rect)) {
        return false;
    }
    const Rect visible = VisibleBounds(*rect);
    if (visible.width * visible.height < kSmallestTapArea) {
        ADD_FAILURE() << PathOf(target) << " is not on the screen";
        return false;
    }
    std::string blocker;
    if (!TapReaches(visible.Center(), target, blocker)) {
        ADD_FAILURE() << "a tap on " << PathOf(target) << " would land on " << blocker;
        return false;
    }
    platform_.Tap(visible.Center());
    Settle();
    return true;
}

// The same preparation as for a tap, but the finger stays down while frames run for the given
// time. The frame after lifting lets the game see the release before the wait for a settled
// screen.
bool Player::Hold(const GameObject* target, float seconds) {
    const RectTransform* rect = target ? RectTransform::Of(target) : nullptr;
    if (!rect || !ScrollIntoView(*rect)) {
        ADD_FAILURE() << "nothing to hold";
        return false;
    }
    const Vector2 point = VisibleBounds(*rect).Center();
    std::string blocker;
    if (!TapReaches(point, target, blocker)) {
        ADD_FAILURE() << "holding " << PathOf(target) << " would press " << blocker;
        return false;
    }
    platform_.PointerDown(kFingerPointer, point);
    platform_.RunFor(seconds);
    platform_.PointerUp(kFingerPointer, point);
    platform_.RunFrame();
    Settle();
    return true;
}

// Leaves the pointer resting on the target and runs a single frame, without waiting for the screen
// to settle.
bool Player::Hover(const GameObject* target) {
    const RectTransform* rect = target ? RectTransform::Of(target) : nullptr;
    if (!rect || !ScrollIntoView(*rect)) {
        ADD_FAILURE() << "nothing to hover";
        return false;
    }
    platform_.PointerMove(Input::kMousePointer, VisibleBounds(*rect).Center());
    platform_.RunFrame();
    return true;
}

bool Player::TapNamed(const std::string& name, const GameObject* root) {
    GameObject* target = Find(name, root);
    if (!target) {
        ADD_FAILURE() << "no active " << name << " to tap";
        return false;
    }
    return Tap(target);
}

// The key is handled in the frame that follows, so the quit request can be tested only after it.
// Once quitting is requested there is no further screen to wait for.
void Player::PressBack() {
    platform_.PressKey(KeyCode::Escape);
    platform_.RunFrame();
    if (!Application::IsQuitRequested()) {
        Settle();
    }
}

// Goes by the text shown on the tab, not by an index or id. The tap must also have changed the
// selected index; the expectation reports a mismatch and the returned value lets the caller stop.
bool Player::ShowCategory(const std::string& categoryName) {
    auto* library = platform_.GetScene().FindObjectOfType<LibraryScreen>();
    if (!library) {
        ADD_FAILURE() << "no library screen";
        return false;
    }
    const auto& tabs = library->CategoryListItems();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]->categoryText && tabs[i]->categoryText->GetText() == categoryName) {
            if (!Tap(tabs[i]->GetGameObject())) {
                return false;
            }
            EXPECT_EQ(library->SelectedCategoryIndex(), static_cast<int>(i)) << categoryName;
            return library->SelectedCategoryIndex() == static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no category tab " << categoryName;
    return false;
}

// Relies on the button being named after the screen: "works" taps "works_button" and then needs a
// shown screen whose id is "works".
bool Player::ShowSubScreen(const std::string& id) {
    if (!TapNamed(id + "_button")) {
        return false;
    }
    for (Screen* screen : platform_.GetScene().FindObjectsOfType<Screen>()) {
        if (screen->Id() == id && IsShown(screen->GetGameObject())) {
            return true;
        }
    }
    ADD_FAILURE() << "the sub screen " << id << " did not come up";
    return false;
}

// The library and the works list can both hold a tile of the same picture, so only one that is
// shown counts. Null without a test failure, since TapTile uses this to find out whether it must
// scroll.
LevelListItem* Player::Tile(const std::string& levelId) const {
    for (LevelListItem* tile : platform_.GetScene().FindObjectsOfType<LevelListItem>()) {
        if (tile->LevelId() == levelId && IsShown(tile->GetGameObject())) {
            return tile;
        }
    }
    return nullptr;
}

// The list TapTile scrolls through: the library's if that screen is shown, otherwise that of the
// works, or null when neither is.
ScrollRect* Player::ShownPictureList() const {
    Scene& scene = platform_.GetScene();
    for (LibraryScreen* library : scene.FindObjectsOfType<LibraryScreen>()) {
        if (IsShown(library->GetGameObject())) {
            return library->levelListScrollView.Get();
        }
    }
    for (MyWorksScreen* works : scene.FindObjectsOfType<MyWorksScreen>()) {
        if (IsShown(works->GetGameObject())) {
            return works->listScrollView.Get();
        }
    }
    return nullptr;
}

bool Player::TapTile(const std::string& levelId) {
    // The lists make tiles only for the pictures in view, so look for it down the list, then
    // back up.
    ScrollRect* scroll = ShownPictureList();
    // 1 drags the finger up, which brings later tiles into view; -1 drags it down towards the
    // start of the list.
    float direction = 1;
    for (int attempt = 0; attempt < kMostScrolls && !Tile(levelId) && scroll; ++attempt) {
        const Rect view = ScreenBoundsOf(*RectTransform::Of(scroll->GetGameObject()));
        const Vector2 before = scroll->Content()->AnchoredPosition();
        DragBy(view.Center() - Vector2{0, direction * view.height * kLargestDragShare / 2},
               {0, direction * view.height * kLargestDragShare});
        // The content did not move, so this end of the list is reached. The first time the search
        // turns round; at the other end it gives up.
        if (scroll->Content()->AnchoredPosition() == before) {
            if (direction < 0) {
                break;
            }
            direction = -1;
        }
    }
    // Looked up again because the loop may also have ended without a tile. One found here may be
    // only partly in view; Tap scrolls it the rest of the way.
    LevelListItem* tile = Tile(levelId);
    if (!tile) {
        ADD_FAILURE() << "no tile of " << levelId << " on the shown list";
        return false;
    }
    return Tap(tile->GetGameObject());
}

bool Player::SelectColour(int colorIndex) {
    auto* palette = platform_.GetScene().FindObjectOfType<ColorList>();
    ColorListItem* swatch = palette ? palette->Item(colorIndex) : nullptr;
    if (!swatch) {
        ADD_FAILURE() << "no swatch for colour " << colorIndex;
        return false;
    }
    if (!Tap(swatch->GetGameObject())) {
        return false;
    }
    EXPECT_EQ(palette->SelectedColorIndex, colorIndex);
    return palette->SelectedColorIndex == colorIndex;
}

// Takes picture pixels, not the region's own coordinates, and needs a game screen in the scene. In
// a container of 200 by 100, pixel (50, 20) becomes the local point (-50, -30); the container's
// transform then brings in the current zoom and position.
Vector2 Player::ScreenPointOfPixel(Vector2 pixel) const {
    auto* game = platform_.GetScene().FindObjectOfType<GameScreen>();
    const RectTransform& container = *game->pictureArea->PictureContainer();
    // The picture area's own mapping, run backwards: pixels count from the container's
    // lower-left corner, its local space from its centre.
    const Vector2 world = container.LocalToWorld().Apply(pixel - container.Size() / 2);
    return RectTransformUtility::WorldToScreenPoint(CameraOf(container.GetGameObject()), world);
}

// Tries the candidates from InnerPoints in order and returns the first that belongs to the region,
// lies in the visible picture area and has nothing on top. Empty when none does, as when the
// region is zoomed out of view.
std::optional<Vector2> Player::TapPointInRegion(const RegionData& region) const {
    const GameManager* game = GameManager::Instance();
    auto* screen = platform_.GetScene().FindObjectOfType<GameScreen>();
    const GameObject* view = screen->pictureArea->GetGameObject();
    const Rect visible = VisibleBounds(*RectTransform::Of(view));
    for (const Vector2 point : InnerPoints(region)) {
        const int x = static_cast<int>(std::floor(point.x));
        const int y = static_cast<int>(std::floor(point.y));
        // Compares addresses, so the region must be the active picture's own object; a copy would
        // match nowhere. The check is needed because a point computed from the triangles can still
        // fall on a pixel that the game gives to a neighbour.
        if (game->GetRegionAt(x, y) != &region) {
            continue;
        }
        // Aims at the middle of the pixel just checked, so that rounding on the way back does not
        // slip into the next one: (12.7, 8.2) is checked as pixel (12, 8) and tapped at (12.5,
        // 8.5).
        const Vector2 onScreen = ScreenPointOfPixel({x + 0.5f, y + 0.5f});
        std::string blocker;
        if (visible.Contains(onScreen) && TapReaches(onScreen, view, blocker)) {
            return onScreen;
        }
    }
    return std::nullopt;
}

// Taps the region once, at the zoom the picture has now, after making sure its colour is selected.
// Success is read from the saved progress, not from the screen.
bool Player::ColourRegion(const RegionData& region) {
    LevelData* level = GameManager::Instance()->ActiveLevelData();
    auto* palette = platform_.GetScene().FindObjectOfType<ColorList>();
    if (!level || !palette) {
        ADD_FAILURE() << "no picture is being coloured";
        return false;
    }
    if (palette->SelectedColorIndex != region.colorIndex && !SelectColour(region.colorIndex)) {
        return false;
    }
    const std::optional<Vector2> point = TapPointInRegion(region);
    if (!point) {
        ADD_FAILURE() << "no point of region " << region.id << " of " << level->Id()
                      << " can be tapped at this zoom";
        return false;
    }
    platform_.Tap(*point);
    Settle();
    const bool coloured = level->LevelSaveData().coloredRegions.contains(region.id);
    EXPECT_TRUE(coloured) << "a tap at (" << point->x << ", " << point->y << ") on region "
                          << region.id << " of " << level->Id() << " did not colour it";
    return coloured;
}

// Can finish a picture that is partly coloured, as regions already done are left out. Grouping by
// colour taps each swatch once: regions of colours 1, 0, 1 are done as 0, then both of 1. Stops at
// the first region that fails.
bool Player::ColourEveryRegion() {
    LevelData* level = GameManager::Instance()->ActiveLevelData();
    if (!level || !level->LevelFileData()) {
        ADD_FAILURE() << "no loaded picture is being coloured";
        return false;
    }
    // Holds pointers into the loaded picture's regions, which must stay in place until the last
    // one is coloured; ColourRegion needs those very objects.
    std::map<int, std::vector<const RegionData*>> byColour;
    for (const RegionData& region : level->LevelFileData()->regions) {
        // A negative colour index marks a region that takes no colour, so there is no swatch to
        // select for it.
        if (region.colorIndex >= 0 && !level->LevelSaveData().coloredRegions.contains(region.id)) {
            byColour[region.colorIndex].push_back(&region);
        }
    }
    for (const auto& [colour, regions] : byColour) {
        if (!SelectColour(colour)) {
            return false;
        }
        for (const RegionData* region : regions) {
            if (!ColourRegion(*region)) {
                return false;
            }
        }
    }
    // False here adds no failure of its own: the taps all worked, but the game does not count the
    // picture as completed.
    return level->LevelSaveData().isCompleted;
}

std::filesystem::path Player::Shot(const std::string& name) {
    char number[16];
    // The running number makes the files sort in the order they were taken: the seventh shot,
    // named works, becomes 07_works.png. It also keeps two shots of the same name apart.
    std::snprintf(number, sizeof number, "%02d_", ++shots_);
    const std::filesystem::path file = shotsDir_ / (number + name + ".png");
    EXPECT_TRUE(platform_.SaveScreenshot(file)) << file;
    return file;
}

std::string Player::CurrentScreenId() const {
    return ScreenManager::Exists() ? ScreenManager::Instance()->CurrentScreenId() : std::string();
}

// An empty string means that no popup is open, which tests use to check that one has closed. The
// last active popup is the top one; its id comes from the manager's registered list, and "?"
// stands for a popup that is open but not in it.
std::string Player::TopPopupId() const {
    if (!PopupManager::Exists() || PopupManager::Instance()->ActivePopups().empty()) {
        return {};
    }
    const Popup* top = PopupManager::Instance()->ActivePopups().back();
    for (const PopupInfo& info : PopupManager::Instance()->popupInfos) {
        if (info.popup == top) {
            return info.popupId;
        }
    }
    return "?";
}

}  // namespace tessera::testing
