#pragma once

#include <filesystem>
#include <string>

#include "../e2e/Player.h"
#include "ScriptedPlay.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/TempDir.h"

namespace tessera::testing {

// The whole game in this process on a data folder, settled on its home screen, with a player
// to tap through it. Drawing is optional: the trials of the save files need none.
class GameRun {
public:
    struct Options {
        bool render = false;
        // Short, so that a trial sees many interval saves.
        float saveInterval = 1;
    };

    explicit GameRun(const std::filesystem::path& dataDir, Options options);
    explicit GameRun(const std::filesystem::path& dataDir) : GameRun(dataDir, Options{}) {}

    // Opens the picture, colours that many of its regions and goes home; false on a failed
    // step.
    bool Visit(const std::string& pictureId, int regions);
    // Runs frames for that long, so the interval saves fall due. Each frame waits for an
    // interval save still writing on its thread, so what the frames show does not hang on how
    // fast the disk of the machine is.
    void Wait(float seconds);
    // What the notice about saving says while it is on the screen; empty when it is not.
    std::string SaveNotice();

    TempDir shots;
    HeadlessPlatform platform;
    Player player;
    ScriptedPlay play;
};

}  // namespace tessera::testing
