/*
 * Builds the console's ads page over a MobileAdsManager that has not been initialized, then checks
 * the tab name, the six status lines in order and the colours of two values.
 */
#include "debug/AdsConsoleItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MobileAdsManager.h"
#include "debug/StatusLine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

namespace tessera::testing {
namespace {

// The value starts in the unusual colour (1, 2, 3), so a test can tell a value that the page
// coloured from one it left alone.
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
    auto* ads = platform.GetScene().CreateObject("ads")->AddComponent<MobileAdsManager>();
    GameObject* page = platform.GetScene().CreateObject("page");
    auto* item = page->AddComponent<AdsConsoleItem>();
    item->textTemplate = LineTemplate();
    // The page is its own container, so its children are exactly the lines it creates.
    item->textContainer = page;
    item->Initialize();
    platform.RunFrame();

    EXPECT_EQ(item->GetTabName(), "Ads");
    std::vector<std::string> shown;
    for (const auto& child : page->Children()) {
        shown.push_back(child->GetComponent<StatusLine>()->Shown());
    }
    // The test sets up no ad settings, so the first line is compared with the manager's own answer
    // and not with a fixed word.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  std::string("Ads Enabled: ") + (ads->AreAdsEnabled() ? "True" : "False"),
                  "Ads Initialized: False", "Consent Status: Unknown", "Banner Ad State: None",
                  "Interstitial Ad State: None", "Reward Ad State: None"}));
    const auto* initialized = page->Children()[1]->GetComponent<StatusLine>();
    EXPECT_EQ(initialized->value->GetColor(), Color::FromBytes(0xff, 0, 0));
    const auto* reward = page->Children()[5]->GetComponent<StatusLine>();
    EXPECT_EQ(reward->value->GetColor(), Color::FromBytes(1, 2, 3));
}

}  // namespace
}  // namespace tessera::testing
