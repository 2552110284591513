/*
 * Tests the sound path from bytes to voices: WAV files are encoded, decoded or measured from their
 * headers, loaded as clips, started by sources in a scene, and played by a headless or an
 * SDL_mixer backend. A clip carries decoded samples or, for a long file, only the path it streams
 * from. The headless backend moves on with the platform's fake frame time, so its positions can be
 * worked out by hand. The mixer runs on SDL's dummy driver in real time and is checked partly
 * through SDL_mixer's own queries. Both backends hand out voice ids, through which a playing sound
 * is stopped or asked for its position.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <ostream>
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
    // Six samples over two channels make three frames. The values take in both ends of the 16-bit
    // range and small negatives, so a swapped byte order or a lost sign would show.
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
    // Offset 12 lies just behind "RIFF", the size and "WAVE". The decoder has to step over 8 bytes
    // of chunk header, 3 of content and 1 of padding; going by the stated size alone would leave
    // it one byte short of the fmt chunk.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    std::string error;
    const auto decoded = WavCodec::Decode(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{7, 8}));
}

// One file the decoder must refuse, with the exact message it must give. The name ends up in the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct BrokenWav {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// GoogleTest finds this through argument-dependent lookup and prints the name instead of the
// struct's raw bytes, so it has to stay in the namespace of BrokenWav.
void PrintTo(const BrokenWav& c, std::ostream* out) {
    *out << c.name;
}

class WavCodecRefusesTest : public ::testing::TestWithParam<BrokenWav> {};

TEST_P(WavCodecRefusesTest, SaysWhy) {
    std::string error;
    EXPECT_FALSE(WavCodec::Decode(GetParam().bytes, error));
    EXPECT_EQ(error, GetParam().error);
}

// Starts from a valid mono file, so the changed byte is the one reason to refuse it. The index is
// not checked and has to lie inside the encoded file.
std::vector<std::uint8_t> WithByte(std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 1, {1, 2, 3}});
    bytes[at] = value;
    return bytes;
}

// Cuts a valid file down to its first bytes. A size above the encoded length would pad it with
// zeros instead.
std::vector<std::uint8_t> Truncated(std::size_t size) {
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 1, {1, 2, 3}});
    bytes.resize(size);
    return bytes;
}

// The offsets point into the plain header: 20 is the format tag, 22 the channel count and 34 the
// bits per sample. These are little-endian 16-bit fields with small values, so replacing the low
// byte changes the whole number, as from 16 to 8 bits. Cutting at 36 keeps the 12-byte RIFF header
// and the 24-byte fmt chunk and drops the data chunk that follows.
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
    // 250 frames at 1000 Hz last 0.25 s, a value a double holds exactly.
    const std::vector<std::uint8_t> wav =
        WavCodec::Encode({1000, 1, std::vector<std::int16_t>(250)});
    dir.Write("Sounds/good.wav", std::string(wav.begin(), wav.end()));
    // The RIFF and WAVE marks are in place, so the file gets past the first check. The seven bytes
    // after them are too few for an 8-byte chunk header, which leaves the decoder without a data
    // chunk.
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

// Builds the string from a range rather than a C string, so the zero bytes inside a WAV file
// survive on their way to TempDir::Write.
std::string WavText(const PcmSound& sound) {
    const std::vector<std::uint8_t> wav = WavCodec::Encode(sound);
    return {wav.begin(), wav.end()};
}

// Just above the size that streams: 24 s of 22050 Hz mono.
PcmSound LongSound() {
    // 24 * 22050 gives 529,200 samples, or 1,058,400 bytes of 16-bit data. Tests that need a
    // streamed clip rely on this staying above the limit.
    return {22050, 1, std::vector<std::int16_t>(24 * 22050, 500)};
}

TEST(WavCodecTest, TheLayoutFromTheHeadersMatchesTheDecodedFile) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = WavCodec::Encode({8000, 2, {1, 2, 3, 4, 5, 6}});
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    // The data chunk claims 100 bytes where the file holds 13: three frames and a stray byte.
    const std::size_t dataSizeAt = 12 + list.size() + 24 + 4;
    // The size field sits at 12 + 12 + 24 + 4 = 52: RIFF header, LIST chunk, fmt chunk and the
    // "data" mark. Its low byte goes from 12 to 100, while the samples still start four bytes
    // later, at 56.
    bytes[dataSizeAt] = 100;
    bytes.push_back(9);
    dir.Write("a.wav", std::string(bytes.begin(), bytes.end()));
    std::string error;
    const auto layout = WavCodec::ReadLayout(dir / "a.wav", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->sampleRate, 8000);
    EXPECT_EQ(layout->channels, 2);
    EXPECT_EQ(layout->dataOffset, dataSizeAt + 4);
    // The size is held to the 13 bytes present and then rounded down to whole frames of 4 bytes,
    // two channels of 16 bits, which leaves 12.
    EXPECT_EQ(layout->dataBytes, 12u);
    EXPECT_EQ(layout->Frames(), 3u);
}

TEST(WavCodecTest, ALayoutIsRefusedForWhatDecodeRefuses) {
    TempDir dir;
    std::vector<std::uint8_t> eightBit = WavCodec::Encode({8000, 1, {1, 2, 3}});
    eightBit[34] = 8;
    dir.Write("eight.wav", std::string(eightBit.begin(), eightBit.end()));
    dir.Write("text.wav", "hello, this is no sound");
    // One string serves all three calls, so each refusal has to replace the text of the one
    // before, not add to it.
    std::string error;
    EXPECT_FALSE(WavCodec::ReadLayout(dir / "eight.wav", error));
    EXPECT_EQ(error, "only 16-bit PCM is supported");
    EXPECT_FALSE(WavCodec::ReadLayout(dir / "text.wav", error));
    EXPECT_EQ(error, "not a RIFF WAVE file");
    // A file that cannot be opened has no bytes to judge, so its message names the path and the
    // system's reason instead of a format problem.
    EXPECT_FALSE(WavCodec::ReadLayout(dir / "missing.wav", error));
    EXPECT_EQ(error,
              "Cannot open " + (dir / "missing.wav").string() + ": No such file or directory");
}

TEST(AudioClipTest, ALongFileStreamsWithoutItsSamplesAndAShortOneIsDecoded) {
    TempDir dir;
    HeadlessPlatform platform{{.resourcesRoot = dir.Path()}};
    dir.Write("Sounds/long.wav", WavText(LongSound()));
    dir.Write("Sounds/short.wav", WavText({22050, 1, std::vector<std::int16_t>(22050)}));

    const auto longClip = Resources::Load<AudioClip>("Sounds/long");
    ASSERT_TRUE(longClip);
    EXPECT_TRUE(longClip->IsStreamed());
    EXPECT_EQ(longClip->StreamFile(), dir / "Sounds/long.wav");
    // The length of a streamed clip cannot come from its samples, as there are none; 24 s has to
    // follow from the layout in the headers.
    EXPECT_TRUE(longClip->Sound().samples.empty());
    EXPECT_DOUBLE_EQ(longClip->Length(), 24.0);

    const auto shortClip = Resources::Load<AudioClip>("Sounds/short");
    ASSERT_TRUE(shortClip);
    EXPECT_FALSE(shortClip->IsStreamed());
    EXPECT_EQ(shortClip->Sound().samples.size(), 22050u);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Adds an object with a silent clip to the platform's scene. At 1000 Hz one sample is one
    // millisecond, so 0.25 s becomes 250 samples. The scene's object owns the source, and the
    // returned pointer is good only while that object lives.
    AudioSource* NewSource(double seconds, bool loop) {
        auto* source = platform.GetScene().CreateObject("source")->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>(
            "clip",
            PcmSound{1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000))});
        source->loop = loop;
        return source;
    }
    // Counts what the backend is playing, not what the sources believe, so a voice left behind by
    // a source would show here.
    static std::size_t Voices() { return HeadlessAudioBackend::Current()->Playing().size(); }

    HeadlessPlatform platform{{.frameTime = 0.1f}};
};

TEST_F(AudioSourceTest, PlaysInFrameTimeAndALoopWrapsAround) {
    AudioSource* once = NewSource(0.25, false);
    AudioSource* looped = NewSource(0.25, true);
    once->Play();
    looped->Play();
    // Two frames of 0.1 s reach 0.2 s of the 0.25 s clip. The third reaches 0.3 s: the single play
    // is over, and the loop carries the extra 0.05 s into its next round.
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
    // The third frame brings the wait to 0.3 s and starts the voice. That frame's time went into
    // the delay, so the position is still exactly 0.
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
    // The delayed source has no voice yet, so only two of the three count.
    EXPECT_EQ(Voices(), 2u);
    first->Stop();
    second->GetGameObject()->Destroy();
    delayed->Stop();
    // The clips loop, so none could fall silent by reaching its end. Three frames also run well
    // past the 0.1 s delay, which would have started the third source had Stop left it waiting.
    platform.RunFrames(3);
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowedWhilePlaying) {
    AudioSource* source = NewSource(1, false);
    source->SetVolume(1.5f);
    source->Play();
    // A change after Play has to reach the voice already running, so the volume is read from the
    // backend and not from the source.
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(HeadlessAudioBackend::Current()->Playing().at(0).volume, 0.25f);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAClipItStaysSilent) {
    auto* source = platform.GetScene().CreateObject("source")->AddComponent<AudioSource>();
    // A new source has no clip. Play must then return without asking the backend for a voice.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voices(), 0u);
}

// A streamed clip, as the resources give one out for a long file.
std::shared_ptr<AudioClip> StreamedClip(const TempDir& dir, const std::string& name) {
    dir.Write(name + ".wav", WavText(LongSound()));
    // The clip keeps the path and not the samples, so the file has to stay in place until a
    // backend has opened it.
    auto clip = AudioClip::LoadFile(dir / (name + ".wav"), name);
    // ASSERT_TRUE cannot be used in a function that returns a value. The test for null comes first
    // so that a failed load is reported without being dereferenced.
    EXPECT_TRUE(clip && clip->IsStreamed());
    return clip;
}

class HeadlessStreamTest : public ::testing::Test {
protected:
    static std::vector<HeadlessAudioBackend::PlayingVoice> Voices() {
        return HeadlessAudioBackend::Current()->Playing();
    }

    TempDir dir;
    HeadlessPlatform platform{{.frameTime = 0.5f}};
};

TEST_F(HeadlessStreamTest, AStreamLoopsFromItsStartAndASecondStreamReplacesIt) {
    HeadlessAudioBackend& backend = *HeadlessAudioBackend::Current();
    const VoiceId first = backend.Start(StreamedClip(dir, "first"), true, 0.4f);
    const VoiceId effect = backend.Start(
        std::make_shared<AudioClip>("effect", PcmSound{1000, 1, std::vector<std::int16_t>(30000)}),
        false, 1);
    // 50 frames of 0.5 s make 25 s: the 24 s stream has wrapped and stands at 1 s, while the 30 s
    // effect is still in its first round.
    platform.RunFrames(50);
    EXPECT_NEAR(backend.Position(first), 1.0, 1e-6);
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_TRUE(Voices()[0].streamed);
    EXPECT_FLOAT_EQ(Voices()[0].volume, 0.4f);
    EXPECT_FALSE(Voices()[1].streamed);

    // There is room for one stream at a time, so starting this one ends the first even though it
    // loops. Effects are not touched.
    const VoiceId second = backend.Start(StreamedClip(dir, "second"), false, 1);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
    EXPECT_TRUE(backend.IsPlaying(effect));
    // 48 frames of 0.5 s are exactly the 24 s of the stream, and a voice without a loop is over
    // once it reaches its end.
    platform.RunFrames(48);
    EXPECT_FALSE(backend.IsPlaying(second));
}

TEST_F(HeadlessStreamTest, APauseHoldsEveryVoiceWhereItIsAndAStartWaitsForTheResume) {
    HeadlessAudioBackend& backend = *HeadlessAudioBackend::Current();
    const VoiceId stream = backend.Start(StreamedClip(dir, "music"), true, 1);
    const VoiceId effect = backend.Start(
        std::make_shared<AudioClip>("effect", PcmSound{1000, 1, std::vector<std::int16_t>(800)}),
        false, 1);
    platform.RunFrame();
    platform.Pause(true);
    EXPECT_TRUE(backend.IsPaused());
    const VoiceId during = backend.Start(
        std::make_shared<AudioClip>("during", PcmSound{1000, 1, std::vector<std::int16_t>(1000)}),
        false, 1);
    // Five seconds of frames would finish the 0.8 s and the 1 s effect if the pause let time
    // through. Positions have to stay where the single frame before it left them, and the voice
    // started during the pause stays at 0 but counts as playing.
    platform.RunFrames(10);
    EXPECT_TRUE(backend.IsPlaying(effect));
    EXPECT_NEAR(backend.Position(effect), 0.5, 1e-6);
    EXPECT_NEAR(backend.Position(stream), 0.5, 1e-6);
    EXPECT_EQ(backend.Position(during), 0.0);
    EXPECT_TRUE(backend.IsPlaying(during));

    platform.Pause(false);
    // One frame after the resume, the effect would be at 1.0 s, past its 0.8 s, so it ends, while
    // the voice started in the pause moves for the first time.
    platform.RunFrame();
    EXPECT_NEAR(backend.Position(stream), 1.0, 1e-6);
    EXPECT_NEAR(backend.Position(during), 0.5, 1e-6);
    EXPECT_FALSE(backend.IsPlaying(effect));
}

TEST(AudioDeviceTest, ABackendInstalledDuringAPauseStartsPaused) {
    HeadlessPlatform platform{{}};
    platform.Pause(true);
    // The new backend was not there when the pause was called, so it has to be given the current
    // state as it is installed. Later changes must reach it as well.
    AudioDevice::Install(std::make_unique<HeadlessAudioBackend>());
    EXPECT_TRUE(HeadlessAudioBackend::Current()->IsPaused());
    platform.Pause(false);
    EXPECT_FALSE(HeadlessAudioBackend::Current()->IsPaused());
}

// The real mixer on SDL's dummy driver: no device, but the same calls as on a phone.
TEST(MixerAudioBackendTest, PlaysLoopsAndStopsOnTheDummyDriver) {
    // SDL picks its driver when audio is opened, so the variable has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    const auto clip = std::make_shared<AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050, 1000)});
    const VoiceId once = mixer->Start(clip, false, 0.5f);
    const VoiceId looped = mixer->Start(clip, true, 1.0f);
    // 0 is the id for no voice. Two starts of one clip must give different ids, or stopping one
    // would stop the other.
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, once);
    EXPECT_TRUE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    mixer->Stop(once);
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    // An id that was not handed out is simply not playing.
    EXPECT_FALSE(mixer->IsPlaying(looped + 100));
    EXPECT_EQ(mixer->Start(nullptr, false, 1), 0u);
}

// One mixer for the tests below; the dummy driver runs its thread in real time.
class MixerTest : public ::testing::Test {
protected:
    // Runs before each test, so every one opens a mixer of its own with its channels free. A fatal
    // failure here keeps the test body from running with a null mixer.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = MixerAudioBackend::Open();
        ASSERT_TRUE(mixer);
    }

    // Members are destroyed in reverse order, so the mixer goes before the directory its streams
    // are read from.
    TempDir dir;
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerTest, AStreamPlaysOnTheMusicStreamAndASecondOneReplacesIt) {
    const VoiceId first = mixer->Start(StreamedClip(dir, "first"), true, 0.5f);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mixer->IsPlaying(first));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 asks for the volume without changing it. 0.5 maps to half of MIX_MAX_VOLUME, and
    // 1 to all of it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer->SetVolume(first, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    const VoiceId second = mixer->Start(StreamedClip(dir, "second"), false, 1);
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(mixer->IsPlaying(first));
    EXPECT_TRUE(mixer->IsPlaying(second));
    // The first voice has already been replaced on the one music stream. Stopping it by its old id
    // must not halt the stream that now belongs to the second.
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(second));
    mixer->Stop(second);
    EXPECT_FALSE(mixer->IsPlaying(second));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerTest, AStreamThatCannotBeOpenedIsLoggedAndSilent) {
    const auto clip = StreamedClip(dir, "gone");
    // The clip needed the file to read its layout. Removing it afterwards makes the failure happen
    // in Start, where the mixer opens the stream.
    std::filesystem::remove(dir / "gone.wav");
    LogCapture log;
    EXPECT_EQ(mixer->Start(clip, true, 1), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("[Audio] The mixer could not open the stream gone: "),
              std::string::npos);
}

TEST_F(MixerTest, AnEffectKeepsOneCopyInTheDeviceFormatThatTheMixerReads) {
    const auto clip = std::make_shared<AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050, 1000)});
    const VoiceId voice = mixer->Start(clip, false, 1);
    ASSERT_NE(voice, 0u);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Start has brought the clip's samples to the format the device really opened with, which need
    // not be 22050 Hz mono, so the expected values are asked from SDL_mixer.
    Mix_QuerySpec(&rate, &format, &channels);
    EXPECT_EQ(clip->Sound().sampleRate, rate);
    EXPECT_EQ(clip->Sound().channels, channels);
    // Resampling may round the number of frames, hence the tolerance. Length() must still give the
    // clip's exact 1 s.
    EXPECT_NEAR(clip->Sound().Seconds(), 1.0, 0.01);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    // The first free channel is the first one.
    EXPECT_EQ(Mix_GetChunk(0)->abuf, reinterpret_cast<const Uint8*>(clip->Sound().samples.data()));
    // The chunk points straight into the clip's own sample buffer, and its length is in bytes. The
    // samples must therefore not be moved or freed while a channel plays them.
    EXPECT_EQ(Mix_GetChunk(0)->alen, clip->Sound().samples.size() * sizeof(std::int16_t));

    // A second start plays the same copy.
    const std::int16_t* samples = clip->Sound().samples.data();
    ASSERT_NE(mixer->Start(clip, false, 1), 0u);
    EXPECT_EQ(clip->Sound().samples.data(), samples);
}

TEST_F(MixerTest, APauseHoldsChannelsAndTheStreamWhichStillCountAsPlaying) {
    const auto effect = std::make_shared<AudioClip>(
        "tone", PcmSound{22050, 1, std::vector<std::int16_t>(22050, 1000)});
    const VoiceId stream = mixer->Start(StreamedClip(dir, "music"), true, 1);
    const VoiceId before = mixer->Start(effect, false, 1);
    mixer->SetPaused(true);
    // Started while paused, so it has to be held from the beginning, not just at the next call of
    // SetPaused.
    const VoiceId during = mixer->Start(effect, false, 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // -1 counts the paused channels: the two effects. The stream is not a channel and is asked for
    // separately above.
    EXPECT_EQ(Mix_Paused(-1), 2);
    for (const VoiceId voice : {stream, before, during}) {
        EXPECT_TRUE(mixer->IsPlaying(voice)) << voice;
    }
    const double held = mixer->Position(stream);
    // The driver's thread keeps running in real time, so a position that went on despite the pause
    // would have moved by now.
    SDL_Delay(50);
    EXPECT_DOUBLE_EQ(mixer->Position(stream), held);
    EXPECT_EQ(mixer->Position(during), 0.0);

    mixer->SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    SDL_Delay(50);
    EXPECT_GT(mixer->Position(during), 0.0);
}

}  // namespace
}  // namespace tessera::testing
