/*
 * Starts the whole game on a headless platform and drives it for the trials. The constructor
 * builds the scene, sets the save interval and lets the home screen settle; after that Visit plays
 * through the scripted player, Wait runs frames and SaveNotice reads the text from the scene.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/program/GameScene.h"
#include "core/SaveManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "replay/ReplayNotice.h"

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
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(player.Settle()) << "the home screen did not settle";
}

void GameRun::Wait(float seconds) {
    // The added half rounds to the nearest frame instead of cutting off: a quotient of 89.99 from
    // the float division still gives 90 frames.
    const int frames = static_cast<int>(seconds / HeadlessPlatform::Options{}.frameTime + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
        while (SaveManager::Instance()->IsWritingInBackground()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        platform.RunFrame();
    }
}

std::string GameRun::SaveNotice() {
    for (const ReplayNotice* notice : platform.GetScene().FindObjectsOfType<ReplayNotice>()) {
        if (notice->GetGameObject()->Name() == "save_notice") {
            // A faded-out notice gives an empty text; a scene without the notice fails the trial.
            return notice->container->Alpha() > 0 ? notice->message->GetText() : "";
        }
    }
    ADD_FAILURE() << "the game has no save notice";
    return {};
}

bool GameRun::Visit(const std::string& pictureId, int regions) {
    LevelData* level = ScriptedPlay::Picture(pictureId);
    return level && play.Play({.level = level, .regions = regions});
}

}  // namespace tessera::testing
