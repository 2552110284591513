/*
 * Tests a list that has a placeholder for each entry but items only for the entries in view.
 * Scrolling parks the items that leave in a pool and sets them up again for entries that enter.
 * NumberItem counts these calls in a static log, and Attached reads the placeholders to see which
 * entries hold an item. The entries are 100 high, so the expected indices and counts follow
 * directly from the scroll offset.
 */
#include "ui/RecyclableListHandler.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "UiKitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera::testing {
namespace {

struct ItemLog {
    int initialized = 0;
    int setups = 0;
    int removed = 0;
};

class NumberItem final : public RecyclableListItem<int> {
public:
    // Static because the handler creates the items through its pool, so the tests have no item at
    // hand to count on. The fixture resets it for each test.
    static inline ItemLog log;
    int shown = -1;

    void Initialize(const int& /*data*/) override { ++log.initialized; }
    void Setup(const int& data) override {
        ++log.setups;
        shown = data;
    }
    void Removed() override { ++log.removed; }
};

std::vector<int> Numbers(int count) {
    std::vector<int> numbers(count);
    // Values start at 100, so a mix-up of index and data shows in the checks.
    std::iota(numbers.begin(), numbers.end(), 100);
    return numbers;
}

// A 200 x 400 viewport at the screen's lower-left corner over a column of 200 x 100 entries:
// four entries fill the view.
class RecyclableListHandlerTest : public UiKitFixture {
protected:
    RecyclableListHandlerTest() {
        NumberItem::log = {};
        RectTransform* viewport = Box(canvasObject, "viewport", 100, 200, 200, 400);
        viewport->GetGameObject()->AddComponent<Image>();
        content = viewport->GetGameObject()->CreateChild("content")->AddComponent<RectTransform>();
        // Anchors and pivot at the top edge make a positive y offset move the content up, which
        // scrolls down the list. The width follows the viewport, and the fitter sets the height
        // from the entries.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Without limits or inertia the content stays exactly where ScrollTo puts it, and the
        // expected indices rely on that.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        platform.RunFrame();
    }

    static ObjectTemplate ItemTemplate() {
        return {"number", {200, 100}, [](GameObject& root) {
                    root.AddComponent<Image>();
                    root.AddComponent<Button>();
                    root.AddComponent<NumberItem>();
                }};
    }
    void Start(int count) {
        list = std::make_unique<RecyclableListHandler<int>>(Numbers(count), ItemTemplate(), content,
                                                            scroll);
        list->OnItemClicked = [this](const int& data) { clicked.push_back(data); };
        list->Init();
    }
    void ScrollTo(float offset) {
        content->SetAnchoredPosition({0, offset});
        // The handler reacts to the new offset during this frame.
        platform.RunFrame();
    }
    // Indices of the placeholders that hold an item, each checked to show its own entry.
    std::vector<int> Attached() const {
        std::vector<int> indices;
        const auto& placeholders = list->Placeholders();
        for (int i = 0; i < static_cast<int>(placeholders.size()); ++i) {
            const GameObject* placeholder = placeholders[i]->GetGameObject();
            if (placeholder->Children().empty()) {
                continue;
            }
            const auto* item = placeholder->Children().front()->GetComponent<NumberItem>();
            // Reports a failure without leaving the loop, so every attached item is checked.
            EXPECT_EQ(item->shown, 100 + i);
            EXPECT_EQ(item->Index, i);
            indices.push_back(i);
        }
        return indices;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> indices;
        for (int i = first; i <= last; ++i) {
            indices.push_back(i);
        }
        return indices;
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // A member of the derived fixture, so it is destroyed before the base fixture.
    std::unique_ptr<RecyclableListHandler<int>> list;
    std::vector<int> clicked;
};

TEST_F(RecyclableListHandlerTest, OnlyTheEntriesInViewGetItems) {
    Start(50);
    EXPECT_EQ(list->Placeholders().size(), 50u);
    // 50 entries of 100 each. The content has its full height from the start, although only four
    // items exist.
    EXPECT_EQ(content->Size().y, 5000);
    EXPECT_EQ(Attached(), Range(0, 3));
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(list->BottomIndex(), 3);
    EXPECT_EQ(NumberItem::log.initialized, 4);
    EXPECT_EQ(NumberItem::log.setups, 4);
}

TEST_F(RecyclableListHandlerTest, ScrollingParksItemsThatLeaveAndReusesThemForEntriesThatEnter) {
    Start(50);
    ScrollTo(250);
    // The view covers 250 to 650, so entries 2 and 6 are partly visible and five items are needed.
    EXPECT_EQ(Attached(), Range(2, 6));
    EXPECT_EQ(NumberItem::log.removed, 2);
    // Entries 0 and 1 gave back their items, which serve two of the three new entries 4, 5 and 6.
    // One more had to be created: 4 + 1 = 5 initialized, 4 + 3 = 7 set up.
    EXPECT_EQ(NumberItem::log.initialized, 5);
    EXPECT_EQ(NumberItem::log.setups, 7);
    EXPECT_EQ(list->ItemPool().Instances().size(), 5u);
}

TEST_F(RecyclableListHandlerTest, AFastFlingFindsTheFirstVisiblePlaceholderEitherWay) {
    Start(50);
    ScrollTo(250);
    ScrollTo(2000);
    // The view covers 2000 to 2400. Entry 19 ends at 2000 and entry 24 starts at 2400, and
    // touching the edge does not count as visible.
    EXPECT_EQ(Attached(), Range(20, 23));
    EXPECT_EQ(list->TopIndex(), 20);
    EXPECT_EQ(list->BottomIndex(), 23);
    // A jump back past entries that had no items, so the search for the first visible one has to
    // work upwards too.
    ScrollTo(300);
    EXPECT_EQ(Attached(), Range(3, 6));
    EXPECT_EQ(list->TopIndex(), 3);
    EXPECT_EQ(list->BottomIndex(), 6);
    EXPECT_EQ(list->ItemPool().Instances().size(), 5u);
}

TEST_F(RecyclableListHandlerTest, AnEmptyListHasNoItems) {
    Start(0);
    EXPECT_TRUE(Attached().empty());
    // Both indices are 0 for an empty list as well, so they do not tell it from a list with one
    // entry in view.
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(list->BottomIndex(), 0);
    list->Refresh();
    EXPECT_EQ(NumberItem::log.setups, 0);
    EXPECT_TRUE(list->ItemPool().Instances().empty());
}

TEST_F(RecyclableListHandlerTest,
       ShrinkingDeactivatesPlaceholdersAndScrollsToTheTopGrowingReusesThem) {
    Start(50);
    ScrollTo(1000);
    // The offset of 1000 lies at the very end of ten entries of 100, where nothing would be in
    // view; hence the return to the top.
    list->UpdateDataObjects(Numbers(10));
    EXPECT_EQ(content->AnchoredPosition().y, 0);
    int active = 0;
    for (const auto& placeholder : list->Placeholders()) {
        active += placeholder->GetGameObject()->ActiveSelf();
    }
    EXPECT_EQ(active, 10);
    EXPECT_EQ(list->Placeholders().size(), 50u);
    EXPECT_EQ(Attached(), Range(0, 3));

    // The same object must come back when the list grows, which shows that placeholders were only
    // deactivated and not replaced.
    const RectTransform* last = list->Placeholders().back().Get();
    list->UpdateDataObjects(Numbers(50));
    EXPECT_EQ(list->Placeholders().size(), 50u);
    EXPECT_EQ(list->Placeholders().back().Get(), last);
    EXPECT_TRUE(last->GetGameObject()->ActiveSelf());
}

TEST_F(RecyclableListHandlerTest, RefreshSetsUpOnlyTheAttachedItemsAgain) {
    Start(50);
    list->Refresh();
    // Four setups from the start and four from Refresh; the 46 entries without an item add none.
    EXPECT_EQ(NumberItem::log.setups, 8);
    EXPECT_EQ(NumberItem::log.initialized, 4);
}

TEST_F(RecyclableListHandlerTest, ClickingAnItemReportsItsDataObject) {
    Start(50);
    ScrollTo(100);
    // The top of the viewport is at y 400, so this tap is 50 below it. With the scroll offset of
    // 100 that is 150 down the content, inside entry 1, whose data is 101.
    platform.Tap({100, 350});
    platform.RunFrame();
    EXPECT_EQ(clicked, std::vector<int>{101});
}

}  // namespace
}  // namespace tessera::testing
