/*
 * Registers one loader per file extension with Resources, each turning a path and a name into a
 * shared asset.
 */
#include "engine/render/RenderAssetLoaders.h"

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Resources.h"

namespace tessera {

void RenderAssetLoaders::Register() {
    Resources::RegisterLoader(
        ".png",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            return Texture2D::LoadFile(file, name);
        });
    Resources::RegisterLoader(
        ".ttf",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            auto font = Font::LoadFile(file, name);
            // A default font loaded through here must not become its own fallback, and a failed
            // load passes through as null.
            if (font && font != Font::Default()) {
                font->SetFallback(Font::Default());
            }
            return font;
        });
}

}  // namespace tessera
