/*
 * Starts the rendered game for the end-to-end tests. StartShippedGame drops the old player and
 * platform, makes a new platform, builds the scene on it and only then makes the player that
 * drives it.
 */
#include "GameStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/program/GameScene.h"

namespace tessera::testing {

std::unique_ptr<HeadlessPlatform> NewGamePlatform(const std::filesystem::path& data) {
    // The library's picture of the day follows the local date: one zone for every machine keeps
    // the shots alike.
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    return std::make_unique<HeadlessPlatform>(
        HeadlessPlatform::Options{.resourcesRoot = TESSERA_ASSETS_DIR,
                                  .persistentDataPath = data,
                                  .render = true,
                                  .screenWidth = kGameWidth,
                                  .screenHeight = kGameHeight,
                                  .antiAliasing = 1});
}

void StartShippedGame(std::unique_ptr<HeadlessPlatform>& platform, std::unique_ptr<Player>& player,
                      const std::filesystem::path& data, const std::filesystem::path& shots) {
    // The player goes first because it was made on the platform, and both go before a new platform
    // is given the data folder.
    player.reset();
    platform.reset();
    platform = NewGamePlatform(data);
    ASSERT_TRUE(platform->Renders());
    GameScene::Build(platform->GetScene());
    player = std::make_unique<Player>(*platform, shots);
    ASSERT_TRUE(player->Settle());
}

}  // namespace tessera::testing
