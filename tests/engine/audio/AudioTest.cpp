#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/WavCodec.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(WavCodecTest, WhatItWritesItReadsBack) {
    const PcmSound sound{22050, 2, {0, -1, 32767, -32768, 1234, -4321}};
    std::string error;
    const auto decoded = WavCodec::Decode(WavCodec::Encode(sound), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->sampleRate, 22050);
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->samples, sound.samples);
    EXPECT_EQ(decoded->Frames(), 3u);
}

TEST(WavCodecTest, SkipsChunksItDoesNotKnow) {
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 1, {7, 8}});
    // An odd-sized "LIST" chunk with its pad byte, between the header and the fmt chunk.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    std::string error;
    const auto decoded = WavCodec::Decode(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{7, 8}));
}

struct BrokenWav {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

class WavCodecRefusesTest : public ::testing::TestWithParam<BrokenWav> {};

TEST_P(WavCodecRefusesTest, SaysWhy) {
    std::string error;
    EXPECT_FALSE(WavCodec::Decode(GetParam().bytes, error));
    EXPECT_EQ(error, GetParam().error);
}

std::vector<std::uint8_t> WithByte(std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 1, {1, 2, 3}});
    bytes[at] = value;
    return bytes;
}

std::vector<std::uint8_t> Truncated(std::size_t size) {
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 1, {1, 2, 3}});
    bytes.resize(size);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavCodecRefusesTest,
    ::testing::Values(BrokenWav{"Empty", {}, "not a RIFF WAVE file"},
                      BrokenWav{"Text", Bytes("hello, this is no sound"), "not a RIFF WAVE file"},
                      BrokenWav{"EightBit", WithByte(34, 8), "only 16-bit PCM is supported"},
                      BrokenWav{"Float", WithByte(20, 3), "only 16-bit PCM is supported"},
                      BrokenWav{"NoChannels", WithByte(22, 0),
                                "the channel count or sample rate is out of range"},
                      BrokenWav{"HeaderOnly", Truncated(36), "the file has no data chunk"}),
    [](const ::testing::TestParamInfo<BrokenWav>& info) { return info.param.name; });

TEST(AudioClipTest, LoadsThroughTheResourcesAndReportsABrokenFile) {
    TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
    const std::vector<std::uint8_t> wav =
        WavCodec::Encode({1000, 1, std::vector<std::int16_t>(250)});
    dir.Write("Sounds/good.wav", std::string(wav.begin(), wav.end()));
    dir.Write("Sounds/bad.wav", "RIFF????WAVEnothing");
    LogCapture log;

    const auto clip = Resources::Load<AudioClip>("Sounds/good");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/bad"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[AudioClip] Could not decode " +
                                                 (dir / "Sounds/bad.wav").string() +
                                                 ": the file has no data chunk"));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* NewSource(double seconds, bool loop) {
        auto* source = platform.GetScene().CreateObject("source")->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>(
            "clip",
            PcmSound{1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000))});
        source->loop = loop;
        return source;
    }
    static std::size_t Voices() { return HeadlessAudioBackend::Current()->Playing().size(); }

    HeadlessPlatform platform{{.frameTime = 0.1f}};
};

TEST_F(AudioSourceTest, PlaysInFrameTimeAndALoopWrapsAround) {
    AudioSource* once = NewSource(0.25, false);
    AudioSource* looped = NewSource(0.25, true);
    once->Play();
    looped->Play();
    platform.RunFrames(2);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->PlaybackPosition(), 0.2, 1e-6);
    platform.RunFrame();
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->PlaybackPosition(), 0.05, 1e-6);
}

TEST_F(AudioSourceTest, ADelayedStartWaitsWithoutPlaying) {
    AudioSource* source = NewSource(1, false);
    source->PlayDelayed(0.3f);
    platform.RunFrames(2);
    EXPECT_TRUE(source->IsWaitingToStart());
    EXPECT_FALSE(source->IsPlaying());
    platform.RunFrame();
    EXPECT_FALSE(source->IsWaitingToStart());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackPosition(), 0.0);
}

TEST_F(AudioSourceTest, StoppingOrDestroyingSilencesItAndAStoppedDelayNeverStarts) {
    AudioSource* first = NewSource(1, true);
    AudioSource* second = NewSource(1, true);
    AudioSource* delayed = NewSource(1, true);
    first->Play();
    second->Play();
    delayed->PlayDelayed(0.1f);
    EXPECT_EQ(Voices(), 2u);
    first->Stop();
    second->GetGameObject()->Destroy();
    delayed->Stop();
    platform.RunFrames(3);
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowedWhilePlaying) {
    AudioSource* source = NewSource(1, false);
    source->SetVolume(1.5f);
    source->Play();
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(HeadlessAudioBackend::Current()->Playing().at(0).volume, 0.25f);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAClipItStaysSilent) {
    auto* source = platform.GetScene().CreateObject("source")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voices(), 0u);
}

// The real mixer on SDL's dummy driver: no device, but the same calls as on a phone.
TEST(MixerAudioBackendTest, PlaysLoopsAndStopsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    const auto clip = std::make_shared<const AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050, 1000)});
    const VoiceId once = mixer->Start(clip, false, 0.5f);
    const VoiceId looped = mixer->Start(clip, true, 1.0f);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, once);
    EXPECT_TRUE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    mixer->Stop(once);
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    EXPECT_FALSE(mixer->IsPlaying(looped + 100));
    EXPECT_EQ(mixer->Start(nullptr, false, 1), 0u);
}

}  // namespace
}  // namespace tessera::testing
