#include "GameRun.h"

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/SaveManager.h"

namespace tessera::testing {

namespace {
HeadlessPlatform::Options OptionsFor(const std::filesystem::path& dataDir, bool render) {
    return {.resourcesRoot = TESSERA_ASSETS_DIR,
            .persistentDataPath = dataDir,
            .render = render,
            .screenWidth = 540,
            .screenHeight = 960,
            .antiAliasing = 1};
}
}  // namespace

GameRun::GameRun(const std::filesystem::path& dataDir, Options options)
    : platform(OptionsFor(dataDir, options.render)),
      player(platform, shots.Path()),
      play(player, platform) {
    GameScene::Build(platform.GetScene());
    SaveManager::Instance()->saveInterval = options.saveInterval;
    EXPECT_TRUE(player.Settle()) << "the home screen did not settle";
}

bool GameRun::Visit(const std::string& pictureId, int regions) {
    LevelData* level = ScriptedPlay::Picture(pictureId);
    return level && play.Play({.level = level, .regions = regions});
}

}  // namespace tessera::testing
