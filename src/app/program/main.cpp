// The game: a window on the desktop, or one headless render of the settled screen to a PNG.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/program/GameOptions.h"
#include "app/program/GameScene.h"
#include "app/program/PictureOpener.h"
#include "app/program/QuitSignals.h"
#include "app/program/SettledScreen.h"
#include "app/program/WindowStateFile.h"
#include "debug/GameDebugManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ResourceLocation.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolderLock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"

namespace {
using namespace tessera;

// Enough frames for every picture of a screen to load on a slow machine.
constexpr int kMostHeadlessFrames = 60 * 60;
// The picture is anti-aliased in its own cached layer and the shapes in their textures; a
// multisampled screen would only cost time.
constexpr int kScreenAntiAliasing = 1;
constexpr const char* kNoDisplay =
    "tessera: no display to open a window on; use --headless OUT.png to render the game to an "
    "image instead\n";

// SDL falls back to an invisible offscreen window when there is no display, so ask first: a
// window needs X11 or Wayland, unless SDL_VIDEODRIVER names a driver on purpose.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

std::filesystem::path DataPath(const GameOptions& options) {
    return options.dataDir ? *options.dataDir : Application::ResolvePersistentDataPath({});
}

// Builds the game into the engine's scene and, when asked, queues the picture to start on;
// false (with the reason printed) when that picture is not in the library.
bool BuildGame(Engine& engine, const GameOptions& options, LevelData*& opened) {
    GameScene::Build(engine.GetScene());
    if (options.debugConsole) {
        if (GameDebugManager* console = GameDebugManager::Instance()) {
            console->EnableDebugging();
        }
    }
    if (!options.open) {
        return true;
    }
    std::string error;
    GameManager* game = GameManager::Instance();
    opened = game ? PictureOpener::Find(*game, *options.open, error) : nullptr;
    if (!opened) {
        std::cerr << "tessera: cannot open " << *options.open << ": " << error << "\n";
        return false;
    }
    engine.GetScene().CreateObject("picture_opener")->AddComponent<PictureOpener>()->level = opened;
    return true;
}

// Two games on one data folder would each overwrite the other's progress; the second to start
// says so and leaves the folder to the first. Without a lock file (a read-only folder) the game
// still runs: it could not save there anyway.
bool OwnDataFolder(const GameOptions& options, std::optional<DataFolderLock>& lock) {
    lock = DataFolderLock::Acquire(DataPath(options));
    if (lock->GetState() == DataFolderLock::State::Unavailable) {
        Log::Warning("[DataFolderLock] " + lock->Reason() +
                     "; a second game on this folder would go unnoticed");
    }
    if (lock->GetState() != DataFolderLock::State::HeldElsewhere) {
        return true;
    }
    const std::string message =
        lock->Reason() + ". Close that game first, or start this one with another --data-dir.";
    std::cerr << "tessera: " << message << "\n";
    if (!options.headlessOutput && HasDisplay()) {
        SdlPlatform::ShowError("Tessera is already running", message);
    }
    return false;
}

int RenderHeadless(const GameOptions& options, const std::filesystem::path& resources) {
    QuitSignals::Install();
    HeadlessPlatform platform{{.resourcesRoot = resources,
                               .persistentDataPath = DataPath(options),
                               .render = true,
                               .screenWidth = options.width,
                               .screenHeight = options.height,
                               .antiAliasing = kScreenAntiAliasing}};
    if (!platform.Renders()) {
        std::cerr << "tessera: cannot render without a window: no OpenGL on SDL's offscreen "
                     "driver\n";
        return 1;
    }
    platform.GetEngine().OnInput += [] { QuitSignals::ForwardToApplication(); };
    LevelData* opened = nullptr;
    if (!BuildGame(platform.GetEngine(), options, opened)) {
        return 1;
    }
    if (!SettledScreen::RunUntilSettled(platform, kMostHeadlessFrames)) {
        if (Application::IsQuitRequested()) {
            std::cerr << "tessera: stopped before the screen settled\n";
            return 1;
        }
        std::cerr << "tessera: the screen did not settle; writing it as it is\n";
    }
    if (opened && !opened->LevelFileData()) {
        std::cerr << "tessera: the picture " << *options.open << " could not be loaded\n";
        return 1;
    }
    if (!platform.SaveScreenshot(*options.headlessOutput)) {
        std::cerr << "tessera: cannot write " << options.headlessOutput->string() << "\n";
        return 1;
    }
    return 0;
}

// SDL turns SIGTERM and SIGINT into its quit event, which the platform hands on as a quit
// request, also while the window is minimised and no frame runs; so the window keeps SDL's
// handlers rather than QuitSignals.
int RunWindow(const GameOptions& options, const std::filesystem::path& resources) {
    if (!HasDisplay()) {
        std::cerr << kNoDisplay;
        return 1;
    }
    const std::filesystem::path windowFile = WindowStateFile::In(DataPath(options));
    const WindowState window = options.WindowFor(
        WindowStateFile::Load(windowFile, {.width = options.width, .height = options.height}));
    SdlPlatform platform{{.title = "Tessera",
                          .width = window.width,
                          .height = window.height,
                          .resourcesRoot = resources,
                          .persistentDataPath = DataPath(options),
                          .antiAliasing = kScreenAntiAliasing,
                          .position = window.position,
                          .fullscreen = window.fullscreen}};
    if (!platform.Ready()) {
        std::cerr << kNoDisplay;
        return 1;
    }
    LevelData* opened = nullptr;
    if (!BuildGame(platform.GetEngine(), options, opened)) {
        return 1;
    }
    const int result = platform.Run();
    if (!options.OverridesWindow()) {
        WindowStateFile::Save(windowFile, platform.CurrentWindowState());
    }
    return result;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        tessera::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tessera: " << error << "\nTry 'tessera --help' for the options.\n";
        return 2;
    }
    if (options->help) {
        std::cout << tessera::GameOptions::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "tessera " << TESSERA_VERSION << "\n";
        return 0;
    }
    const std::filesystem::path program = tessera::ResourceLocation::RunningProgram();
    const auto resources = tessera::ResourceLocation::Find(program, TESSERA_ASSETS_DIR);
    if (!resources) {
        std::cerr << "tessera: cannot find the game's resources in "
                  << tessera::ResourceLocation::InstalledFolder(program).string() << " or "
                  << TESSERA_ASSETS_DIR << "\n";
        return 1;
    }
    tessera::Log::Info("Resources folder path: " + resources->string());
    std::optional<tessera::DataFolderLock> lock;
    if (!OwnDataFolder(*options, lock)) {
        return 1;
    }
    return options->headlessOutput ? RenderHeadless(*options, *resources)
                                   : RunWindow(*options, *resources);
}
