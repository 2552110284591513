#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings/PlayAidSettings.h"
#include "app/settings/PopupAnimationSettings.h"
#include "app/settings/ScreenTransitionSettings.h"
#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Scene.h"
#include "levels/GameManagerSettings.h"
#include "picture/PictureArea.h"

// The game's settings files are authored JSON that ships with it; whatever one holds must load
// as defaults and log lines, never crash. Each input becomes every settings file the game reads
// at start-up, which its readers then load: the game flow and library, the currencies, and the
// scene's tuned values.
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tessera-fuzz-settings-" + std::to_string(::getpid()));
    return folder;
}

// As the scene reads its settings objects.
template <class Settings>
void ReadSettings(const std::string& path) {
    if (auto json = tessera::Resources::LoadSettings(path)) {
        Settings settings;
        settings.Read(*json);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Log::SetEcho(false);
    const fs::path settings = Folder() / "resources/settings";
    fs::create_directories(settings);
    for (const char* name :
         {"GameManager", "Library", "CurrencyManager", "PictureAreaSettings", "PlayAidSettings",
          "PopupAnimationSettings", "ScreenTransitionSettings"}) {
        std::ofstream(settings / (std::string(name) + ".json"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tessera::HeadlessPlatform platform{
        {.resourcesRoot = Folder() / "resources", .persistentDataPath = Folder() / "data"}};
    const tessera::GameManagerSettings flow = tessera::GameManagerSettings::Load();
    for (const tessera::CategoryData& category : flow.categories) {
        for (const auto& level : category.levels) {
            level->ParseLevelFile();
        }
    }
    tessera::Scene& scene = platform.GetScene();
    scene.CreateObject("saves")->AddComponent<tessera::SaveManager>()->saveInterval = 0;
    auto* currencies = scene.CreateObject("currencies")->AddComponent<tessera::CurrencyManager>();
    for (const auto& info : currencies->currencyInfos) {
        currencies->GetAmount(info.id);
    }
    platform.RunFrame();
    ReadSettings<tessera::PictureArea::Settings>(tessera::PictureArea::Settings::kSettingsFile);
    ReadSettings<tessera::PlayAidSettings>("settings/PlayAidSettings");
    ReadSettings<tessera::PopupAnimationSettings>("settings/PopupAnimationSettings");
    ReadSettings<tessera::ScreenTransitionSettings>("settings/ScreenTransitionSettings");
    return 0;
}
