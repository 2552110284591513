/*
 * Checks how the window's size, position and fullscreen state are kept between runs and how
 * command line options change them for one run. Saving and loading must round-trip, and anything
 * unusable in the file's place must give back the caller's defaults with one warning, while a
 * missing file does so silently. Most cases load first and then save over the same path, which
 * shows that a bad file does not block later saves. The last tests parse options and lay them over
 * a remembered state without touching the disk.
 */
#include "app/program/WindowStateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <string>
#include <vector>

#include "app/program/GameOptions.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// Differs from every size saved or written below, so a fallback cannot pass for a loaded state.
const WindowState kDefaults{.width = 540, .height = 960};

TEST(WindowStateFileTest, WhatIsSavedIsWhatTheNextRunOpens) {
    TempDir data;
    // Nothing here creates this folder, so saving has to work without it.
    const auto file = WindowStateFile::In(data.Path() / "fresh");
    // The second state has no position and is not fullscreen. It is saved over the first, so a
    // leftover from the earlier save would show up in the comparison. The negative x stands for a
    // window left of the main screen.
    for (const WindowState& state :
         {WindowState{.width = 800, .height = 600, .position = {{-1200, 35}}, .fullscreen = true},
          WindowState{.width = 640, .height = 1000}}) {
        ASSERT_TRUE(WindowStateFile::Save(file, state));
        EXPECT_EQ(WindowStateFile::Load(file, kDefaults), state);
    }
    // Nothing but the file itself is left beside it.
    std::vector<std::filesystem::path> left;
    // A temporary file left over from saving would be found here.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        left.push_back(entry.path());
    }
    EXPECT_EQ(left, std::vector<std::filesystem::path>{file});
}

// Whatever stands in the file's place, the start neither hangs nor writes through it.
TEST(WindowStateFileTest, WhatIsNotAFileOpensTheDefaultWindowAndIsReplacedByTheNextSave) {
    TempDir data;
    data.Write("outside.txt", "kept");
    const std::string outside = (data / "outside.txt").string();
    // Each maker puts something at the path that a plain read handles badly: opening a pipe can
    // block until a writer comes, and /dev/zero never ends.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const std::string& at) { std::filesystem::create_directories(at); }},
        {"device", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); }},
        {"link outside",
         [&](const std::string& at) { std::filesystem::create_symlink(outside, at); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        const auto file = WindowStateFile::In(data / what);
        // The makers need the parent folder to exist; each case gets its own.
        std::filesystem::create_directories(file.parent_path());
        make(file.string());
        LogCapture log;
        EXPECT_EQ(WindowStateFile::Load(file, kDefaults), kDefaults);
        EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
        // Taken before the save, which may replace what is there. A folder is the one case where
        // saving is expected to fail; the pipe and both links give way to a file.
        const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(file));
        EXPECT_EQ(WindowStateFile::Save(file, {.width = 700, .height = 900}), !folder);
        if (!folder) {
            EXPECT_EQ(WindowStateFile::Load(file, kDefaults),
                      (WindowState{.width = 700, .height = 900}));
            // symlink_status does not follow links, so this fails if the save wrote through the
            // link and left it standing.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        }
    }
    EXPECT_EQ(data.Read("outside.txt"), "kept");
}

TEST(WindowStateFileTest, NoFileOpensTheDefaultWindowQuietly) {
    TempDir data;
    LogCapture log;
    EXPECT_EQ(WindowStateFile::Load(WindowStateFile::In(data.Path()), kDefaults), kDefaults);
    // A first run has no file yet, so that is not worth a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WindowStateFileTest, AnUnreadableFileOpensTheDefaultWindowWithALogLine) {
    // One bad value discards the whole file. The entry with x but no y still has a valid 800 by
    // 600, yet the default size is expected, and the one without a size does not get to keep its
    // fullscreen flag either.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"width\": 800, "},
        {"not an object", "[800, 600]"},
        {"empty", ""},
        {"size as text", R"({"width": "800", "height": 600, "fullscreen": false})"},
        {"no size", R"({"fullscreen": true})"},
        {"too small", R"({"width": 3, "height": 600, "fullscreen": false})"},
        {"too large", R"({"width": 800, "height": 90000, "fullscreen": false})"},
        {"half a position", R"({"width": 800, "height": 600, "x": 10, "fullscreen": false})"},
        {"fullscreen as a number", R"({"width": 800, "height": 600, "fullscreen": 1})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempDir data;
        // Written by name into the folder that In() is given below, so the two must agree on where
        // the file lives.
        data.Write(WindowStateFile::FileName, text);
        LogCapture log;
        const auto file = WindowStateFile::In(data.Path());
        EXPECT_EQ(WindowStateFile::Load(file, kDefaults), kDefaults);
        EXPECT_TRUE(log.Contains(LogType::Warning,
                                 "[WindowStateFile] The window settings in " + file.string() +
                                     " could not be read; the window opens at its default size."));
        // The next save mends it.
        ASSERT_TRUE(WindowStateFile::Save(file, {.width = 700, .height = 900}));
        EXPECT_EQ(WindowStateFile::Load(file, kDefaults),
                  (WindowState{.width = 700, .height = 900}));
    }
}

TEST(WindowStateFileTest, TheCommandLineOverridesTheRememberedWindowForTheRun) {
    const WindowState remembered{
        .width = 800, .height = 600, .position = {{5, 6}}, .fullscreen = true};
    struct Case {
        std::vector<std::string> args;
        WindowState window;
        bool overrides;
    };
    // Each option changes only its own part. A windowed size turns fullscreen off but keeps the
    // position at 5, 6, while a plain size leaves fullscreen on. The fullscreen option counts as
    // an override even though the remembered window was fullscreen already: what matters is that
    // it was given, not that it changed anything.
    const std::vector<Case> cases = {
        {{}, remembered, false},
        {{"--fullscreen"}, remembered, true},
        {{"--windowed", "1024x768"},
         {.width = 1024, .height = 768, .position = {{5, 6}}, .fullscreen = false},
         true},
        {{"--size", "300", "400"},
         {.width = 300, .height = 400, .position = {{5, 6}}, .fullscreen = true},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        const auto options = GameOptions::Parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->WindowFor(remembered), c.window);
        EXPECT_EQ(options->OverridesWindow(), c.overrides);
    }
}

TEST(WindowStateFileTest, AWindowedSizeMustBeWidthByHeight) {
    // Covers a missing half, a third number, a capital X, and values just outside or beyond the
    // range, such as 0 and 9000 against 1 to 8192.
    for (const char* size :
         {"1024", "1024x", "x768", "1024x768x2", "0x768", "1024X768", "9000x10"}) {
        SCOPED_TRACE(size);
        std::string error;
        EXPECT_FALSE(GameOptions::Parse({"--windowed", size}, error));
        EXPECT_EQ(error, std::string("--windowed expects WIDTHxHEIGHT in points, each from 1 to "
                                     "8192, not \"") +
                             size + "\"");
    }
    std::string error;
    EXPECT_FALSE(GameOptions::Parse({"--fullscreen=yes"}, error));
    EXPECT_EQ(error, "--fullscreen takes no value");
}

}  // namespace
}  // namespace tessera::testing
