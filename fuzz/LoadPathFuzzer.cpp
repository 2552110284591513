#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "picture/PictureCreator.h"

// The way the game takes a picture in: its level file, the bytes file that names, the loader's
// read (within the file size limit) and parse on a worker, and the meshes built from the result.
// The input is the level file's text, a zero byte, then the bytes file; seeds name
// Pictures/fuzz, the bytes' own resource path.
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("tessera-fuzz-load-" + std::to_string(::getpid()));
    return folder;
}

void WriteFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Every index that reaches a mesh must be one of the mesh's own vertices.
void CheckMeshes(const tessera::PictureCreator& creator) {
    for (tessera::PictureImage* image : creator.PictureImages()) {
        const tessera::Mesh& mesh = image->GetMesh();
        for (const std::uint32_t index : mesh.Indices()) {
            if (index >= mesh.Vertices().size()) {
                std::abort();
            }
        }
    }
}

void BuildPicture(tessera::Scene& scene, tessera::LevelData& level) {
    const tessera::LevelFileData& data = *level.LevelFileData();
    tessera::GameObject* canvas = scene.CreateObject("canvas");
    canvas->AddComponent<tessera::Canvas>();
    tessera::GameObject* container = canvas->CreateChild("picture");
    container->AddComponent<tessera::RectTransform>()->SetSizeDelta(
        {static_cast<float>(data.width), static_cast<float>(data.height)});
    auto* creator = container->AddComponent<tessera::PictureCreator>();
    creator->Setup(&level, nullptr);
    creator->SetSelectedColor(0);
    CheckMeshes(*creator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Log::SetEcho(false);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);
    const std::string_view bytes =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    fs::remove_all(Folder());
    WriteFile(Folder() / "resources/Pictures/fuzz.txt", text);
    WriteFile(Folder() / "resources/Pictures/fuzz_bytes.bytes", bytes);

    tessera::LevelData level;
    level.levelFile = "Pictures/fuzz";
    tessera::HeadlessPlatform platform{
        {.resourcesRoot = Folder() / "resources", .persistentDataPath = Folder() / "data"}};
    auto* loader = platform.GetScene().CreateObject("load")->AddComponent<tessera::LoadManager>();
    bool answered = false;
    bool loaded = false;
    loader->LoadLevel(level, [&](tessera::LevelData*, bool success) {
        answered = true;
        loaded = success;
    });
    // The read and the parse run on threads of their own.
    platform.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            return answered;
        },
        100000);
    if (!answered) {
        // Every request is answered, loaded or not; one that never is a fault of its own.
        std::abort();
    }
    if (loaded) {
        BuildPicture(platform.GetScene(), level);
    }
    return 0;
}
