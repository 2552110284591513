#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

TEST(SoundManagerTest, PlayingOnlyNotesTheSoundAtDebugLevel) {
    HeadlessPlatform platform{{}};
    LogCapture log;
    auto* sounds = platform.GetScene().CreateObject("sounds")->AddComponent<SoundManager>();
    sounds->Play("region-colored");
    sounds->Play("level-completed", false, 0.5f);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Messages(LogType::Debug),
              (std::vector<std::string>{"[SoundManager] Play region-colored",
                                        "[SoundManager] Play level-completed"}));
}

}  // namespace
}  // namespace tessera::testing
