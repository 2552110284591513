/*
 * Reads the JSON manifest into memory and checks it, so that the build can rely on unique,
 * well-formed ids and consistent prices. The manifest-wide defaults are read before the
 * categories, because each picture falls back on them. The first problem ends the load with a
 * message, and the output may then be partly filled.
 */
#include "level_builder/LibraryManifest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

namespace tessera {
namespace {

using nlohmann::json;

// Built once, on the first call. The whole id has to match, so "cat_2" passes while "2cat" and
// "Cat" do not. Ids become part of file names, and the pattern keeps slashes and dots out.
const std::regex& IdPattern() {
    static const std::regex pattern("[a-z][a-z0-9_]*");
    return pattern;
}

// Relative source folders count from the manifest's folder and not from the working directory:
// "art" in /lib/m.json becomes /lib/art.
std::filesystem::path Resolve(const std::filesystem::path& base, const std::string& path) {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : base / p;
}

// A missing id or art, or a value of the wrong type, throws a JSON exception that Load turns into
// its message. Other missing keys take their defaults.
bool ReadPicture(const json& node, const LibraryManifest& manifest,
                 LibraryManifest::Picture& picture, std::string& error) {
    picture.id = node.at("id").get<std::string>();
    picture.art = node.at("art").get<std::string>();
    picture.coinsToAward = node.value("coinsToAward", 0);
    picture.locked = node.value("locked", false);
    picture.coinsToUnlock = node.value("coinsToUnlock", 0);
    picture.size = node.value("size", manifest.size);
    picture.minArea = node.value("minArea", 0);
    picture.facets = node.value("facets", 0);
    picture.facetSeed = node.value("facetSeed", 1);
    picture.shading = node.value("shading", manifest.shading);
    if (!std::regex_match(picture.id, IdPattern())) {
        error = "picture id '" + picture.id + "' is not a plain lowercase id";
        return false;
    }
    if (picture.facets < 0 || picture.facetSeed < 0) {
        error = "picture " + picture.id + " has a negative facet count or seed";
        return false;
    }
    // A locked picture that leaves out coinsToUnlock gets the default 0 and is refused here.
    if (picture.coinsToAward < 0 || picture.coinsToUnlock < 0 ||
        (picture.locked && picture.coinsToUnlock == 0)) {
        error = "picture " + picture.id + " has a negative award or price, or is locked for free";
        return false;
    }
    return true;
}

}  // namespace

bool LibraryManifest::Load(const std::filesystem::path& path, LibraryManifest& out,
                           std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open the manifest " + path.string();
        return false;
    }
    try {
        const json root = json::parse(file);
        const std::filesystem::path base = path.parent_path();
        const json& sources = root.at("sources");
        out.locations.openmoji = Resolve(base, sources.at("openmoji").get<std::string>());
        out.locations.openclipart = Resolve(base, sources.at("openclipart").get<std::string>());
        out.size = root.value("size", 1024);
        out.shading = root.value("shading", false);
        std::set<std::string> ids;
        for (const json& categoryNode : root.at("categories")) {
            Category category;
            category.displayName = categoryNode.at("displayName").get<std::string>();
            for (const json& pictureNode : categoryNode.at("pictures")) {
                Picture picture;
                if (!ReadPicture(pictureNode, out, picture, error)) {
                    return false;
                }
                // The set spans all categories. Ids name the level files and key the facts, so a
                // repeated one would have two jobs writing the same files.
                if (!ids.insert(picture.id).second) {
                    error = "picture id " + picture.id + " is used twice";
                    return false;
                }
                category.pictures.push_back(std::move(picture));
            }
            out.categories.push_back(std::move(category));
        }
    } catch (const json::exception& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace tessera
