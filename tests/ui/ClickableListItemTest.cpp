/*
 * Tests the list item's link between its button and its callback: a click passes on the index and
 * data stored on the item, while a missing callback or button is reported in the log. Each test
 * runs a frame after setting up the item and before judging the outcome.
 */
#include "ui/ClickableListItem.h"

#include <gtest/gtest.h>

#include <string>

#include "UiKitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

class ClickableListItemTest : public UiKitFixture {
protected:
    ClickableListItem* Item(const std::string& name, bool withButton) {
        GameObject* object = Box(name)->GetGameObject();
        if (withButton) {
            object->AddComponent<Button>();
        }
        return object->AddComponent<ClickableListItem>();
    }
};

TEST_F(ClickableListItemTest, ClickReportsTheIndexAndTheData) {
    ClickableListItem* item = Item("entry", true);
    item->Index = 4;
    // The data is wrapped in a std::string because any_cast wants the exact type; a bare literal
    // would be held as a const char* and the cast would throw.
    item->Data = std::string("cat01");
    int index = -1;
    std::string data;
    item->OnListItemClicked = [&](int clickedIndex, const std::any& clickedData) {
        index = clickedIndex;
        data = std::any_cast<std::string>(clickedData);
    };
    platform.RunFrame();
    item->GetButton()->OnClick();
    EXPECT_EQ(index, 4);
    EXPECT_EQ(data, "cat01");
}

TEST_F(ClickableListItemTest, ClickWithoutAListenerWarnsEveryTime) {
    ClickableListItem* item = Item("entry", true);
    platform.RunFrame();
    LogCapture log;
    item->GetButton()->OnClick();
    item->GetButton()->OnClick();
    // Two clicks give two warnings, so the message is not limited to the first one.
    EXPECT_EQ(log.Count("[ClickableListItem] OnListItemClicked has not been set on object entry"),
              2u);
}

TEST_F(ClickableListItemTest, ItemWithoutAButtonLogsAnError) {
    // Capturing starts before the item exists, so an error logged while it is being added counts
    // as well.
    LogCapture log;
    Item("bare", false);
    platform.RunFrame();
    EXPECT_EQ(
        log.Messages(LogType::Error),
        std::vector<std::string>{"[ClickableListItem] The object bare has no Button component."});
}

}  // namespace
}  // namespace tessera::testing
