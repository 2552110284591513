/*
 * Runs level_builder commands inside the test process and checks the exit code and the text of
 * both output streams. Tests that need files write them to a TempDir of their own, so no test
 * depends on another's output. Several chain commands: build writes a level, then inspect or
 * render reads it back, which is why a failed build ends the test at once.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <sstream>

#include "ToolFixtures.h"
#include "builder/LevelBytesWriter.h"
#include "level_builder/LevelBuilderCli.h"
#include "support/LevelBytesWriter.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

// What one command leaves behind: its exit code, its normal output and its error output, kept
// apart so a test can tell which stream a message went to.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Takes the arguments without a program name; the command comes first, and an empty list means no
// command was given.
CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = LevelBuilderCli::Run(args, out, err);
    return CliRun{code, out.str(), err.str()};
}

// A blue square inside a yellow disc, both outlined in black. The outlines are not colourable, so
// this art gives two regions and two colours.
const std::string kArt = testing::Svg(
    60,
    "<circle cx='30' cy='30' r='24' fill='#f0c020' stroke='#000' stroke-width='3'/>"
    "<rect x='20' y='20' width='20' height='20' fill='#2080e0' stroke='#000' stroke-width='3'/>");

TEST(LevelBuilderCliTest, BuildWritesTheTwoLevelFilesAndInspectPassesThem) {
    testing::TempDir dir;
    dir.Write("sun.svg", kArt);
    const CliRun build = Cli({"build", (dir / "sun.svg").string(), "--out", dir.Path().string(),
                              "--id", "sun01", "--size", "300"});
    ASSERT_EQ(build.code, 0) << build.err;
    // The text file holds the id and a resources path without an extension, with no newline at the
    // end. The level data sits at that path plus "_bytes.bytes".
    EXPECT_EQ(dir.Read("Pictures/sun01.txt"), "sun01\nPictures/sun01");
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures/sun01_bytes.bytes"));

    const CliRun inspect = Cli(
        {"inspect", (dir / "Pictures/sun01.txt").string(), "--art", (dir / "sun.svg").string()});
    EXPECT_EQ(inspect.code, 0) << inspect.out << inspect.err;
    EXPECT_NE(inspect.out.find("size: 300 x 300"), std::string::npos) << inspect.out;
    // The palette's order is not the drawing order: the disc comes first in the art, yet the
    // square's blue is listed first.
    EXPECT_NE(inspect.out.find("palette: 2 colours #2080e0 #f0c020"), std::string::npos);
    EXPECT_NE(inspect.out.find("regions: 2 colourable"), std::string::npos);
    EXPECT_NE(inspect.out.find("all checks passed"), std::string::npos);

    const CliRun quality = Cli({"inspect", (dir / "Pictures/sun01.txt").string(), "--quality"});
    EXPECT_EQ(quality.code, 0) << quality.err;
    EXPECT_NE(quality.out.find("largest zoom: 2.00 screen pixels per picture pixel"),
              std::string::npos)
        << quality.out;
    EXPECT_NE(quality.out.find("closest colours: 1 and 2, dE2000 "), std::string::npos);
    EXPECT_NE(quality.out.find("smallest tap circle: region "), std::string::npos);
}

// The art's check has to cut the same bands the build did, so inspect takes the flag too.
TEST(LevelBuilderCliTest, ShadingCutsALargeFillIntoBandsThatInspectChecksAgainstTheArt) {
    testing::TempDir dir;
    dir.Write("ball.svg", testing::Svg(100,
                                       "<circle cx='50' cy='50' r='46' fill='#3070c0' "
                                       "stroke='#000' stroke-width='2'/>"));
    const std::string ball = (dir / "ball.svg").string();
    const std::string level = (dir / "Pictures/ball.txt").string();
    const CliRun build = Cli({"build", ball, "--out", dir.Path().string(), "--id", "ball", "--size",
                              "800", "--shading"});
    ASSERT_EQ(build.code, 0) << build.err;
    // The art has a single fill, so a build that ignored the flag would report ", 1 colours".
    EXPECT_EQ(build.out.find(", 1 colours"), std::string::npos) << build.out;

    const CliRun shaded = Cli({"inspect", level, "--art", ball, "--shading"});
    EXPECT_EQ(shaded.code, 0) << shaded.out << shaded.err;
    const CliRun flat = Cli({"inspect", level, "--art", ball});
    EXPECT_NE(flat.code, 0) << "the flat art's classes do not match a shaded level";
    EXPECT_NE(flat.out.find("fidelity"), std::string::npos) << flat.out;

    // The flag is refused when build is given --regions, and the message has to name it.
    const CliRun create = Cli({"build", ball, "--regions", "small", "--shading"});
    EXPECT_NE(create.code, 0);
    EXPECT_NE(create.err.find("takes no --shading"), std::string::npos) << create.err;
}

TEST(LevelBuilderCliTest, InspectHoldsALevelToTheQualityGate) {
    testing::TempDir dir;
    Level level;
    level.width = 100;
    level.height = 100;
    // The channels differ by only 4, 2 and 1, which is too close for the gate. The rest of the
    // level is kept acceptable so that this is the one check that fails.
    level.colors = {Rgb{200, 30, 30}, Rgb{204, 32, 31}};
    // Gives two 40 by 40 squares with a gap between them: x = 0 uses colour 0 and spans 0 to 39, x
    // = 50 uses colour 1 and spans 50 to 89. The maximum is inclusive, hence 39 and not 40, while
    // the vertices run from 0 to 40 relative to the region's corner.
    for (const int x : {0, 50}) {
        LevelRegion region;
        region.colorIndex = x / 50;
        region.minX = x;
        region.maxX = x + 39;
        region.maxY = 39;
        region.numberX = x + 20;
        region.numberY = 20;
        region.numberSize = 20;
        region.vertices = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        region.triangles = {0, 1, 2, 0, 2, 3};
        level.regions.push_back(region);
    }
    // This is the builder's own writer, which takes a whole Level. The one in the testing
    // namespace, used further down, writes loose fields and so can produce a broken file.
    const std::vector<std::uint8_t> bytes = LevelBytesWriter::Write(level);
    dir.Write("close.bytes", std::string(bytes.begin(), bytes.end()));
    const CliRun inspect = Cli({"inspect", (dir / "close.bytes").string()});
    EXPECT_EQ(inspect.code, 1);
    // Messages number colours from 1, so indices 0 and 1 appear as colours 1 and 2.
    EXPECT_NE(inspect.out.find("problem: colours 1 and 2 are only"), std::string::npos)
        << inspect.out;
    EXPECT_NE(inspect.err.find("failed 1 check(s)"), std::string::npos) << inspect.err;
}

TEST(LevelBuilderCliTest, RenderDrawsRegionsInTheirColoursOnBlack) {
    testing::TempDir dir;
    dir.Write("sun.svg", kArt);
    ASSERT_EQ(Cli({"build", (dir / "sun.svg").string(), "--out", dir.Path().string(), "--id",
                   "sun01", "--size", "300"})
                  .code,
              0);
    const std::string png = (dir / "sun.png").string();
    const CliRun render =
        Cli({"render", (dir / "Pictures/sun01.txt").string(), "--out", png, "--style", "colored"});
    ASSERT_EQ(render.code, 0) << render.err;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        // The stride is in bytes and may exceed the visible row, so the row is found on the byte
        // pointer before the cast to 32-bit pixels. The mask drops the top byte, which is not
        // colour, and leaves 0xRRGGBB.
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
    };
    // The first three probes go up the middle column, from the square at y = 150 through its
    // outline at 93 to the disc at 70. The last one, near the corner, lies outside the disc.
    EXPECT_EQ(pixel(150, 150), 0x2080e0u) << "the square in its colour";
    EXPECT_EQ(pixel(150, 70), 0xf0c020u) << "the disc around it";
    EXPECT_EQ(pixel(150, 93), 0x000000u) << "the outline between them";
    EXPECT_EQ(pixel(2, 2), 0xffffffu) << "blank paper";
    cairo_surface_destroy(surface);
}

TEST(LevelBuilderCliTest, BadInputGivesOneErrorLineAndAFailingExit) {
    testing::TempDir dir;
    dir.Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    dir.Write("broken.png", "not a png at all");
    // The length is given because the text contains zero bytes and would otherwise end after the
    // first byte. Six bytes hold one whole value, 16, and half of the next, so reading stops
    // inside the header.
    dir.Write("short_bytes.bytes", std::string("\x10\x00\x00\x00\x10\x00", 6));
    dir.Write("Pictures/absolute.txt", "absolute\n/etc/hostname");
    // Climbs three folders after entering one, so it ends two levels above where it started.
    dir.Write("Pictures/climbing.txt", "climbing\nPictures/../../../outside");
    // The game's parser refuses it, so inspect reports the same reason as the game and viewer.
    dir.Write("stray_bytes.bytes",
              testing::LevelBytesWriter()
                  .Header(40, 40, {{200, 40, 40}})
                  .Regions({{0, 0, 0, 40, 40, 20, 20, 10, {0, 0, 40, 0, 40, 40}, {0, 1, 7}}})
                  .String());
    // Both names look like level data but neither is an ordinary file. The link leads to a device
    // that never ends, so it has to be turned down before its content is read.
    std::filesystem::create_directories(dir / "folder_bytes.bytes");
    std::filesystem::create_symlink("/dev/zero", dir / "zero_bytes.bytes");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 marks a mistake in the command line and 1 an input that cannot be used. The cases
    // with a bad option also name a broken file, so getting 2 shows that options are checked
    // before the file is read. The words "nan" and "inf" are there because common number parsers
    // accept them.
    const std::vector<Case> cases{
        {{"build", (dir / "broken.svg").string()}, 1, "not a readable SVG"},
        {{"build", (dir / "broken.png").string()}, 1, "not a PNG or JPEG image"},
        {{"build", (dir / "missing.svg").string()}, 1, "cannot open"},
        {{"build", "generator:spiral"}, 1, "unknown generator"},
        {{"build", (dir / "broken.svg").string(), "--size", "big"}, 2, "needs a whole number"},
        {{"build", (dir / "broken.svg").string(), "--colour", "3"}, 2, "unknown option --colour"},
        {{"inspect", (dir / "short_bytes.bytes").string()}, 1, "Unexpected end"},
        {{"inspect", (dir / "stray_bytes.bytes").string()},
         1,
         "Region 0 has a triangle index outside its 3 vertices"},
        {{"inspect", (dir / "folder_bytes.bytes").string()}, 1, "is a directory, not a file"},
        {{"inspect", (dir / "zero_bytes.bytes").string()}, 1, "is not a regular file"},
        {{"inspect", (dir / "Pictures/absolute.txt").string()},
         1,
         "the resources path \"/etc/hostname\" is absolute or leaves the resources folder"},
        {{"inspect", (dir / "Pictures/climbing.txt").string()},
         1,
         "the resources path \"Pictures/../../../outside\" is absolute or leaves the resources "
         "folder"},
        {{"render", (dir / "short_bytes.bytes").string()}, 2, "--out"},
        {{"paint"}, 2, "unknown command 'paint'"},
        {{"render", (dir / "short_bytes.bytes").string(), "--out", "x.png", "--scale", "nan"},
         2,
         "option --scale needs a number, not 'nan'"},
        {{"render", (dir / "short_bytes.bytes").string(), "--out", "x.png", "--scale", "inf"},
         2,
         "option --scale needs a number, not 'inf'"},
        {{}, 2, "no command given"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(run.err.rfind("level_builder: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(LevelBuilderCliTest, HelpPrintsTheUsageAndSucceeds) {
    // The first entry spells out its type because bare braces would leave the loop nothing to
    // deduce it from. Help also works after a command, without the file or --out that the command
    // otherwise needs.
    for (const std::vector<std::string> args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"inspect", "-h"}, {"render", "--help"}}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, 0) << args.back();
        EXPECT_EQ(run.out.rfind("usage: level_builder <command>", 0), 0u) << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

}  // namespace
}  // namespace tessera
