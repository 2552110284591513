#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "sound/SoundManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// A clip of silence `seconds` long.
inline std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    return std::make_shared<AudioClip>(
        name,
        PcmSound{kRate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate))});
}

// Frames of 40 ms; a looping 10 s "music", and the effects "tap" and "chime", 0.1 s each.
// Saves go to plain files in a fresh folder.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        saves = platform.GetScene().CreateObject("saves")->AddComponent<SaveManager>();
        saves->saveInterval = 0;
        saves->enableEncryption = false;
    }

    // Runs the first frame too, which starts the start-up music.
    void CreateManager() {
        sounds = platform.GetScene().CreateObject("sounds")->AddComponent<SoundManager>();
        sounds->soundInfos = {
            {"music", SilentClip("music", 10), SoundType::Music, true, 0.4f},
            {"tap", SilentClip("tap", 0.1), SoundType::SoundEffect, false, 0.7f},
            {"chime", SilentClip("chime", 0.1), SoundType::SoundEffect, false, 1.0f},
        };
        platform.RunFrame();
    }

    void RestartManager() {
        saves->Save(sounds);
        sounds->GetGameObject()->Destroy();
        platform.RunFrame();
        CreateManager();
    }

    // The names of the manager's children that are still there.
    std::vector<std::string> Elements() const {
        std::vector<std::string> names;
        for (const auto& child : sounds->GetGameObject()->Children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    // The clips the backend is playing, in the order they started.
    static std::vector<std::string> Playing() {
        std::vector<std::string> clips;
        for (const auto& voice : HeadlessAudioBackend::Current()->Playing()) {
            clips.push_back(voice.clip + (voice.loop ? " (loop)" : ""));
        }
        return clips;
    }

    TempDir data;
    HeadlessPlatform platform{{.frameTime = 0.04f, .persistentDataPath = data.Path()}};
    LogCapture log;
    SaveManager* saves = nullptr;
    SoundManager* sounds = nullptr;
};

}  // namespace tessera::testing
