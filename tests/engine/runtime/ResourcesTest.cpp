#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Pictures/cat.txt", "cat\nPictures/cat");
        dir.Write("Pictures/cat_bytes.bytes", std::string("\x01\x00\x00\x00", 4));
        dir.Write("settings/Good.json", R"({"value": 3})");
        dir.Write("settings/Bad.json", "{oops");
    }
    testing::TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
};

TEST_F(ResourcesTest, ResolvesByPathWithoutExtensionAndCaches) {
    auto text = Resources::Load<TextAsset>("Pictures/cat");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "cat\nPictures/cat");
    EXPECT_EQ(text->Name(), "cat");
    EXPECT_EQ(Resources::Load<TextAsset>("Pictures/cat"), text);
    EXPECT_EQ(Resources::Load<TextAsset>("Pictures/cat_bytes")->Bytes().size(), 4u);
    EXPECT_EQ(Resources::Load("Pictures/dog"), nullptr);
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
}

TEST_F(ResourcesTest, ReleasingDropsFromTheCache) {
    auto text = Resources::Load("Pictures/cat");
    Resources::Load("Pictures/cat_bytes");
    EXPECT_EQ(Resources::CachedCount(), 2u);
    Resources::ReleaseUnused();
    EXPECT_EQ(Resources::CachedCount(), 1u);
    Resources::Release(text);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteInALaterFrame) {
    auto request = Resources::LoadAsync("Pictures/cat_bytes");
    auto missing = Resources::LoadAsync("Pictures/none");
    EXPECT_FALSE(request->IsDone());
    // The read runs on a thread of its own, so frames may pass before it ends.
    EXPECT_TRUE(platform.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return request->IsDone() && missing->IsDone();
        },
        5000));
    EXPECT_TRUE(request->GetAsset());
    EXPECT_FALSE(missing->GetAsset());
}

TEST_F(ResourcesTest, SettingsParseOrLogAndComeBackEmpty) {
    testing::LogCapture log;
    EXPECT_EQ((*Resources::LoadSettings("settings/Good"))["value"], 3);
    EXPECT_FALSE(Resources::LoadSettings("settings/Bad"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "The settings file settings/Bad is not valid JSON; using defaults"));
    EXPECT_FALSE(Resources::LoadSettings("settings/Missing"));
}

}  // namespace
}  // namespace tessera
