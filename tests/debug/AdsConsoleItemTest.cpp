#include "debug/AdsConsoleItem.h"

#include <gtest/gtest.h>

#include "ads/MobileAdsManager.h"
#include "debug/StatusLine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

namespace tessera::testing {
namespace {

ObjectTemplate LineTemplate() {
    return ObjectTemplate("line", {100, 20}, [](GameObject& root) {
        auto* line = root.AddComponent<StatusLine>();
        line->label = root.CreateChild("label")->AddComponent<Text>();
        line->value = root.CreateChild("value")->AddComponent<Text>();
        line->value->SetColor(Color::FromBytes(1, 2, 3));
    });
}

TEST(AdsConsoleItemTest, ShowsTheManagersStateWithYesAndNoInColour) {
    HeadlessPlatform platform{{}};
    platform.GetScene().CreateObject("ads")->AddComponent<MobileAdsManager>();
    GameObject* page = platform.GetScene().CreateObject("page");
    auto* item = page->AddComponent<AdsConsoleItem>();
    item->textTemplate = LineTemplate();
    item->textContainer = page;
    item->Initialize();
    platform.RunFrame();

    EXPECT_EQ(item->GetTabName(), "Ads");
    ASSERT_EQ(page->Children().size(), 2u);
    const auto* initialized = page->Children()[0]->GetComponent<StatusLine>();
    const auto* reward = page->Children()[1]->GetComponent<StatusLine>();
    EXPECT_EQ(initialized->Shown(), "Ads Initialized: False");
    EXPECT_EQ(initialized->value->GetColor(), Color::FromBytes(0xff, 0, 0));
    EXPECT_EQ(reward->Shown(), "Reward Ad State: None");
    EXPECT_EQ(reward->value->GetColor(), Color::FromBytes(1, 2, 3));
}

}  // namespace
}  // namespace tessera::testing
