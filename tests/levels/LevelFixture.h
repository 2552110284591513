/*
 * Gives level tests a temporary resources folder, a headless platform that reads from it and a
 * captured log. MakeLevel writes the files and returns a level that has loaded nothing yet, while
 * Parsed skips the files and turns written bytes directly into picture data.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// A resources folder of tiny levels and a headless platform reading from it.
class LevelFixture : public ::testing::Test {
protected:
    // Writes Pictures/<id>.txt pointing at Pictures/<id>, and its bytes when given.
    std::unique_ptr<LevelData> MakeLevel(const std::string& id, const LevelBytesWriter* bytes) {
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        // Passing null leaves the bytes file out, which is how tests get a level whose load fails.
        if (bytes) {
            dir.Write("Pictures/" + id + "_bytes.bytes", bytes->String());
        }
        auto level = std::make_unique<LevelData>();
        level->levelFile = "Pictures/" + id;
        return level;
    }

    static LevelBytesWriter TwoSquares() {
        LevelBytesWriter file;
        file.Header(8, 4, {{255, 0, 0}, {0, 255, 0}});
        file.Regions(
            {LevelBytesWriter::Square(0, 0, 0, 4, 4), LevelBytesWriter::Square(1, 4, 0, 4, 4)});
        return file;
    }

    static std::unique_ptr<LevelFileData> Parsed(const LevelBytesWriter& file) {
        auto data = std::make_unique<LevelFileData>();
        std::string error;
        // EXPECT is used because ASSERT returns without a value and would not compile here; after
        // a failure the caller still gets a data object.
        EXPECT_TRUE(LevelBytesParser::Parse(file.Bytes(), *data, error)) << error;
        return data;
    }

    // The folders are declared before the platform because its initialiser reads their paths, and
    // members are destroyed in reverse order, so the platform goes first.
    TempDir dir;
    TempDir data;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path(), .persistentDataPath = data.Path()}};
    LogCapture log;
};

}  // namespace tessera::testing
