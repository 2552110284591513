/*
 * Checks that a tap on an object with an Image, a Button and an OpenLinkButton passes its url once
 * to the opener set in Application.
 */
#include "ui/OpenLinkButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitFixture.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tessera::testing {
namespace {

class OpenLinkButtonTest : public UiKitFixture {};

TEST_F(OpenLinkButtonTest, ClickOpensTheUrl) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    GameObject* object = Box(canvasObject, "privacy", 200, 200, 100, 100)->GetGameObject();
    object->AddComponent<Image>();
    object->AddComponent<Button>();
    object->AddComponent<OpenLinkButton>()->url = "https://example.org/privacy";
    platform.RunFrame();
    platform.Tap({200, 200});
    platform.RunFrame();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    // The opener refers to the local vector, so it has to be replaced before that vector goes out
    // of scope. A failed EXPECT_EQ does not return, so this line still runs.
    Application::SetUrlOpener({});
}

}  // namespace
}  // namespace tessera::testing
