/*
 * Runs the library build from manifest to finished folder, and tests loading the manifest on its
 * own. LibraryManifest::Load comes first and fills the manifest; LibraryBuilder::Build then writes
 * level files, settings and, if asked, a contact sheet, and reports to a log. Each test works in a
 * temporary folder, so the files it expects or misses are its own. The mistakes are tested at both
 * stages: bad entries are refused on loading, and missing art fails the build.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "level_builder/LibraryBuilder.h"
#include "level_builder/LibraryManifest.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

// The shared size is 256 and glass01 overrides it with 320. One source path is relative and the
// other absolute.
const char* kManifest = R"({
  "sources": {"openmoji": "emoji", "openclipart": "/usr/share/openclipart/svg"},
  "size": 256,
  "categories": [
    {"displayName": "Patterns", "pictures": [
      {"id": "mosaic01", "art": "generator:mosaic?seed=1&tiles=5", "coinsToAward": 5},
      {"id": "glass01", "art": "generator:stained-glass?seed=2&panes=30", "coinsToAward": 10,
       "locked": true, "coinsToUnlock": 60, "size": 320}
    ]},
    {"displayName": "Rings", "pictures": [
      {"id": "mandala01", "art": "generator:mandala?seed=3&rings=2&symmetry=6", "coinsToAward": 8}
    ]}
  ]
})";

TEST(LibraryTest, BuildsEveryPictureAndWritesTheLibrarySettings) {
    testing::TempDir dir;
    dir.Write("manifest.json", kManifest);
    LibraryManifest manifest;
    std::string error;
    ASSERT_TRUE(LibraryManifest::Load(dir / "manifest.json", manifest, error)) << error;
    // A relative source path is resolved against the manifest's folder, not the working directory.
    EXPECT_EQ(manifest.locations.openmoji, dir / "emoji");
    // Level files of a picture the manifest dropped go; anything else in the folder stays.
    dir.Write("resources/Pictures/old01.txt", "old01\nPictures/old01");
    dir.Write("resources/Pictures/old01_bytes.bytes", "x");
    // Shares the folder with the level files but isn't one, so the cleanup must pass it by.
    dir.Write("resources/Pictures/notes.md", "kept");
    std::ostringstream log;
    // The 2 is the number of cores to use, which the log repeats further down; the last path asks
    // for the contact sheet.
    ASSERT_TRUE(LibraryBuilder::Build(manifest, {dir / "resources", 2, dir / "sheet.png"}, log))
        << log.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "resources/Pictures/old01.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "resources/Pictures/old01_bytes.bytes"));
    EXPECT_TRUE(std::filesystem::exists(dir / "resources/Pictures/notes.md"));
    EXPECT_NE(log.str().find("removed 2 level file(s) of pictures no longer listed"),
              std::string::npos);

    EXPECT_EQ(dir.Read("resources/Pictures/glass01.txt"), "glass01\nPictures/glass01");
    EXPECT_TRUE(std::filesystem::exists(dir / "resources/Pictures/glass01_bytes.bytes"));
    const nlohmann::json settings =
        nlohmann::json::parse(dir.Read("resources/settings/Library.json"));
    // The unlock price isn't copied from the manifest: glass01 asks for 60 there and 10 is
    // expected here. Region count and difficulty come from the built level. Comparing whole
    // documents makes an extra or missing key fail too, while the order of keys within an object
    // doesn't matter.
    const nlohmann::json expected = nlohmann::json::parse(R"({"categories": [
      {"displayName": "Patterns", "levels": [
        {"levelFile": "Pictures/mosaic01", "coinsToAward": 5, "locked": false, "coinsToUnlock": 0,
         "regions": 25, "difficulty": "easy"},
        {"levelFile": "Pictures/glass01", "coinsToAward": 10, "locked": true, "coinsToUnlock": 10,
         "regions": 25, "difficulty": "easy"}]},
      {"displayName": "Rings", "levels": [
        {"levelFile": "Pictures/mandala01", "coinsToAward": 8, "locked": false, "coinsToUnlock": 0,
         "regions": 26, "difficulty": "easy"}]}
    ]})");
    EXPECT_EQ(settings, expected);
    EXPECT_NE(log.str().find("[  3/3]"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("library_build_seconds: "), std::string::npos);
    EXPECT_NE(log.str().find("\nlibrary_pictures: 3 pictures\n"), std::string::npos);
    EXPECT_NE(log.str().find(" s (2 cores)"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("lowest fidelity"), std::string::npos) << log.str();

    // One heading row per category and one row of tiles for each: two groups of rows.
    cairo_surface_t* sheet = cairo_image_surface_create_from_png((dir / "sheet.png").c_str());
    // cairo returns a surface object even when the file can't be read, so the status, not a null
    // pointer, tells whether it loaded.
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(cairo_image_surface_get_width(sheet), 1000);
    EXPECT_GT(cairo_image_surface_get_height(sheet), 2 * 200);
    cairo_surface_destroy(sheet);
}

TEST(LibraryTest, AFailedPictureFailsTheBuildAndWritesNoSettings) {
    testing::TempDir dir;
    LibraryManifest manifest;
    // The path points into the temporary folder, where nothing has been written, so opening the
    // art must fail.
    LibraryManifest::Picture missing{
        .id = "gone01", .art = (dir / "missing.svg").string(), .size = 256};
    manifest.categories.push_back({"Broken", {missing}});
    std::ostringstream log;
    EXPECT_FALSE(LibraryBuilder::Build(manifest, {dir / "resources", 1}, log));
    EXPECT_NE(log.str().find("gone01         FAILED: cannot open"), std::string::npos) << log.str();
    // Settings written after a failure would list a level that has no files.
    EXPECT_FALSE(std::filesystem::exists(dir / "resources/settings/Library.json"));
}

TEST(LibraryTest, TheManifestShadesEveryPictureUnlessOneOptsOut) {
    testing::TempDir dir;
    dir.Write("manifest.json", R"({"sources": {"openmoji": "e", "openclipart": "c"},
        "shading": true, "categories": [{"displayName": "A", "pictures": [
          {"id": "ball01", "art": "a.svg"},
          {"id": "flat01", "art": "b.svg", "shading": false}]}]})");
    // Loading succeeds though neither the art nor the source folders exist; the manifest alone is
    // read at this stage.
    LibraryManifest manifest;
    std::string error;
    ASSERT_TRUE(LibraryManifest::Load(dir / "manifest.json", manifest, error)) << error;
    EXPECT_TRUE(manifest.categories[0].pictures[0].shading);
    EXPECT_FALSE(manifest.categories[0].pictures[1].shading);

    dir.Write("manifest.json", R"({"sources": {"openmoji": "e", "openclipart": "c"},
        "categories": [{"displayName": "A", "pictures": [{"id": "ball01", "art": "a.svg"}]}]})");
    // A fresh manifest, so the shading loaded above can't carry over and hide a wrong default.
    LibraryManifest unshaded;
    ASSERT_TRUE(LibraryManifest::Load(dir / "manifest.json", unshaded, error)) << error;
    EXPECT_FALSE(unshaded.categories[0].pictures[0].shading);
}

TEST(LibraryTest, ManifestMistakesAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"id": "Cat01", "art": "a.svg"})", "not a plain lowercase id"},
        {R"({"id": "cat01", "art": "a.svg", "locked": true})", "locked for free"},
        {R"({"id": "cat01", "art": "a.svg", "coinsToAward": -1})", "negative award"},
        {R"({"id": "cat01", "art": "a.svg"}, {"id": "cat01", "art": "b.svg"})", "used twice"},
        {R"({"id": "cat01"})", "art"},
    };
    // Each fragment is pasted between the brackets of the pictures array, which is how the "used
    // twice" case can hold two entries. All are well-formed JSON, so it is their content that gets
    // them refused.
    for (const auto& [pictures, message] : cases) {
        testing::TempDir dir;
        dir.Write("manifest.json", R"({"sources": {"openmoji": "e", "openclipart": "c"},
            "categories": [{"displayName": "A", "pictures": [)" +
                                       pictures + "]}]}");
        LibraryManifest manifest;
        std::string error;
        EXPECT_FALSE(LibraryManifest::Load(dir / "manifest.json", manifest, error)) << pictures;
        // Matching part of the message shows that the manifest was refused for the intended reason
        // and not for another.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tessera
