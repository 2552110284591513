#pragma once

#include <filesystem>
#include <memory>

#include "Player.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera::testing {

// The window the end-to-end tests play in, a phone's in portrait.
constexpr int kGameWidth = 540;
constexpr int kGameHeight = 960;

// A headless platform that renders the game at that size on the data folder, single-sampled so
// that screens compare exactly; the game is not built on it yet.
std::unique_ptr<HeadlessPlatform> NewGamePlatform(const std::filesystem::path& data);

// Ends the game that runs, if any, so that it writes its saves, then starts the shipped game on
// the data folder with a player that writes its shots into `shots`, and lets it settle. A game
// that cannot render or does not settle is a fatal failure.
void StartShippedGame(std::unique_ptr<HeadlessPlatform>& platform, std::unique_ptr<Player>& player,
                      const std::filesystem::path& data, const std::filesystem::path& shots);

}  // namespace tessera::testing
