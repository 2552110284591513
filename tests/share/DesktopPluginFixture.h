#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// The desktop plug-in in a sandbox: the pictures folder, the data folder and a fake default
// opener on PATH that writes its process id to `opener.pid` and each argument it is given on a
// line of `opened`, then ends.
class DesktopPluginFixture : public ::testing::Test {
protected:
    DesktopPluginFixture()
        : platform({.persistentDataPath = data.Path(),
                    .startTime = UtcTime{std::chrono::seconds(1718454600)}}) {
        Keep("XDG_PICTURES_DIR", pictures.Path().string());
        Keep("HOME", (home.Path()).string());
        Keep("PATH", bin.Path().string() + ":/usr/bin:/bin");
        bin.Write("xdg-open", "#!/bin/sh\necho $$ > \"" + (bin / "opener.pid").string() +
                                  "\"\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                  (bin / "opened.part").string() + "\"\nmv \"" +
                                  (bin / "opened.part").string() + "\" \"" +
                                  (bin / "opened").string() + "\"\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
    }

    ~DesktopPluginFixture() override {
        // Latest first, so a variable set twice gets its value from before the test.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            const auto& [name, value] = *it;
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // Sets a variable for this test only.
    void Keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // What the fake opener was given, once it has run; empty if it never ran.
    std::string Opened(std::chrono::seconds patience = std::chrono::seconds(5)) const {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!std::filesystem::exists(bin / "opened") &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(bin / "opened") ? bin.Read("opened") : std::string();
    }

    // A small opaque image of one colour.
    static Texture2D Image(Color32 color, int width = 6, int height = 4) {
        Texture2D image(width, height, TextureFormat::RGB24);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.SetPixel(x, y, color);
            }
        }
        return image;
    }

    std::filesystem::path Gallery() const { return pictures / "Tessera"; }

    TempDir data;
    TempDir pictures;
    TempDir home;
    TempDir bin;
    HeadlessPlatform platform;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

}  // namespace tessera::testing
