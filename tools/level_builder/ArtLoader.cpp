/*
 * Turns an art reference into pixels of the wanted size. Load checks the size, then tries the
 * source prefixes, then the file extension. Generated SVG text goes straight to the rasterizer,
 * SVG files pass through LoadSvgFile, which also widens their lines, and PNG or JPEG files go to
 * the raster loader. Failures return false with the reason in `error`.
 */
#include "level_builder/ArtLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "art/generators/ArtGenerator.h"
#include "builder/RasterImageLoader.h"
#include "level_builder/LineWeight.h"
#include "level_builder/SvgRasterizer.h"

namespace tessera {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool ArtLoader::Load(const std::string& reference, const Locations& locations, int longSide,
                     RgbImage& art, std::string& error) {
    if (longSide < 16 || longSide > 8192) {
        error = "the picture size must be between 16 and 8192 pixels";
        return false;
    }
    // Prefixes are tested before extensions, because "openclipart:animals/cat.svg" also ends in
    // .svg and would otherwise be opened as a plain path.
    if (StartsWith(reference, "generator:")) {
        std::string svg;
        // The offset is the length of the prefix, so "generator:mandala?seed=2" passes on
        // "mandala?seed=2". The offsets in the branches below must match their prefixes too.
        if (!art::ArtGenerator::Generate(reference.substr(10), svg, error)) {
            return false;
        }
        return SvgRasterizer::Rasterize(svg, longSide, art, error);
    }
    if (StartsWith(reference, "openmoji:")) {
        return LoadSvgFile(locations.openmoji / (reference.substr(9) + ".svg"), longSide, art,
                           error);
    }
    // Unlike the emoji names above, these references carry their own extension, so none is added.
    if (StartsWith(reference, "openclipart:")) {
        return LoadSvgFile(locations.openclipart / reference.substr(12), longSide, art, error);
    }
    const std::filesystem::path path(reference);
    const std::string extension = LowerExtension(path);
    if (extension == ".svg") {
        return LoadSvgFile(path, longSide, art, error);
    }
    if (IsRasterFile(reference)) {
        if (!RasterImageLoader::Load(path.string(), longSide, art, error)) {
            error = path.string() + ": " + error;
            return false;
        }
        return true;
    }
    error =
        "unknown kind of art '" + reference + "' (expected .svg, .png, .jpg or a source prefix)";
    return false;
}

bool ArtLoader::IsRasterFile(const std::string& reference) {
    const std::string extension = LowerExtension(std::filesystem::path(reference));
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

bool ArtLoader::LoadSvgFile(const std::filesystem::path& path, int longSide, RgbImage& art,
                            std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!SvgRasterizer::Rasterize(text.str(), longSide, art, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    // Works on the finished pixels, so it has to follow a successful Rasterize. Generated art does
    // not take this step and keeps the outlines its SVG asks for.
    LineWeight::Widen(art);
    return true;
}

}  // namespace tessera
