/*
 * Runs the viewer program in process and checks its exit code, its two output streams and the
 * image file. The fixture writes one good level and two broken ones into a temporary directory;
 * Run() passes that directory as the resources root and collects the streams as strings. Failures
 * are checked by the code, the message for the user and, where a case names one, the logged error.
 */
#include "viewer/ViewerProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::viewer {
namespace {

using testing::LevelBytesWriter;

struct ProgramRun {
    int code;
    std::string out;
    std::string err;
};

// Sets an environment variable (or unsets it, for an empty optional) for one test.
class ScopedVariable {
public:
    // The old value is copied before Apply() runs, because setenv and unsetenv may invalidate the
    // pointer getenv returned. An unset variable leaves old_ empty, and the destructor then unsets
    // it again.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedVariable() { Apply(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        value ? ::setenv(name_, value->c_str(), 1) : ::unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

class ViewerProgramTest : public ::testing::Test {
protected:
    ViewerProgramTest() {
        LevelBytesWriter square;
        square.Header(40, 40, {{200, 40, 40}}).Regions({LevelBytesWriter::Square(0, 0, 0, 40, 40)});
        dir.Write("Pictures/square.txt", "square\nPictures/square");
        dir.Write("Pictures/square_bytes.bytes", square.String());
        // What inspect refuses: an index beyond the region's three vertices.
        LevelBytesWriter stray;
        stray.Header(40, 40, {{200, 40, 40}})
            .Regions({{0, 0, 0, 40, 40, 20, 20, 10, {0, 0, 40, 0, 40, 40}, {0, 1, 7}}});
        dir.Write("Pictures/stray.txt", "stray\nPictures/stray");
        dir.Write("Pictures/stray_bytes.bytes", stray.String());
        // The directory created below takes the name of the bytes file that belongs to folder.txt,
        // so the path exists but cannot be read as a file.
        dir.Write("loose/folder.txt", "folder\nPictures/folder");
        std::filesystem::create_directories(dir / "loose/folder_bytes.bytes");
    }

    ProgramRun Run(std::vector<std::string> arguments) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = ViewerProgram::Run(arguments, dir.Path(), out, err);
        return {code, out.str(), err.str()};
    }
    std::string Out(const std::string& name) const { return (dir / name).string(); }

    testing::TempDir dir;
    testing::LogCapture log;
};

TEST_F(ViewerProgramTest, HelpPrintsTheUsageAndBadValuesExitWithTwo) {
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = Run({help});
        EXPECT_EQ(run.code, 0);
        // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
        // text after it free to change.
        EXPECT_EQ(run.out.rfind("usage: tessera_viewer LEVEL [options]", 0), 0u) << run.out;
    }
    const ProgramRun nan = Run({"square", "--zoom", "nan", "--headless", Out("out.png")});
    EXPECT_EQ(nan.code, ViewerProgram::kMisuse);
    EXPECT_EQ(nan.err.rfind("tessera_viewer: --zoom expects a number, not \"nan\"\n", 0), 0u)
        << nan.err;
    // The bad value stops the run before an image is written, although an output was named.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

TEST_F(ViewerProgramTest, WithoutADisplayTheWindowIsNotOpenedAndTheRunEnds) {
    // All three are cleared because the machine running the test may have them set; the
    // destructors put them back when the test ends, even after a failed check.
    const ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt);
    const ScopedVariable display("DISPLAY", std::nullopt);
    const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_FALSE(ViewerProgram::HasDisplay());
    const ProgramRun run = Run({"square"});
    EXPECT_EQ(run.code, ViewerProgram::kFailure);
    EXPECT_EQ(run.err,
              "tessera_viewer: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not "
              "set); render an image with --headless OUT.png instead\n");
}

TEST_F(ViewerProgramTest, HeadlessRenderWritesTheImage) {
    const ProgramRun run = Run({"square", "--headless", Out("out.png"), "--size", "90", "160"});
    EXPECT_EQ(run.code, 0) << run.err;
    // file_size throws when the file is missing, so this also checks that the image exists.
    EXPECT_GT(std::filesystem::file_size(dir / "out.png"), 0u);
}

TEST_F(ViewerProgramTest, FailuresExitNonZeroAndWriteNothing) {
    // A case gives the start of the error text and, if not empty, a logged error. The first is
    // refused for its size, the next two for a level that cannot be opened, and the last because
    // the output's directory does not exist.
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string err;
        std::string logged;
    } cases[] = {
        {{"square", "--headless", Out("out.png"), "--size", "20000", "20000"},
         ViewerProgram::kMisuse,
         "tessera_viewer: --size 20000 20000 is larger than the ",
         ""},
        {{"stray", "--headless", Out("out.png"), "--size", "90", "160"},
         ViewerProgram::kFailure,
         "tessera_viewer: cannot open stray",
         "[LevelSource] stray_bytes: Region 0 has a triangle index outside its 3 vertices"},
        {{Out("loose/folder.txt"), "--headless", Out("out.png"), "--size", "90", "160"},
         ViewerProgram::kFailure,
         "tessera_viewer: cannot open " + Out("loose/folder.txt"),
         "[LevelSource] Cannot read level bytes: " + Out("loose/folder_bytes.bytes") +
             " is a directory, not a file"},
        {{"square", "--headless", Out("missing/out.png"), "--size", "90", "160"},
         ViewerProgram::kFailure,
         "tessera_viewer: cannot write " + Out("missing/out.png"),
         "[HeadlessPlatform] Cannot write " + Out("missing/out.png")},
    };
    for (const auto& c : cases) {
        // Drops the messages of the previous case, which could otherwise satisfy the log check.
        log.Clear();
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments.front();
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.logged;
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png")) << c.arguments.front();
    }
}

}  // namespace
}  // namespace tessera::viewer
