/*
 * Checks the SoundManager's life of a sound: Play makes a child element with its own source,
 * one-shots are removed by a later frame once they have ended, and loops stay until stopped. It
 * also covers the on/off setting of each sound type and its way through the save file. What is
 * heard is read from the headless audio backend. Timing rests on the fixture's 40 ms frames and
 * 100 ms effects, so a one-shot is over in its third frame.
 */
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "SoundFixture.h"
#include "engine/audio/AudioSource.h"

namespace tessera::testing {
namespace {

using Strings = std::vector<std::string>;

class SoundManagerTest : public SoundFixture {};

TEST_F(SoundManagerTest, TheFirstFrameStartsTheStartUpMusicLooping) {
    CreateManager();
    EXPECT_TRUE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    // Starting without a save file is normal and gives no warning, unlike a save with missing or
    // mistyped settings.
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    EXPECT_EQ(sounds->LoopingSounds().size(), 1u);
    const auto voices = HeadlessAudioBackend::Current()->Playing();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "music");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
}

TEST_F(SoundManagerTest, PlayStartsTheClipFromItsStartOnANewElement) {
    CreateManager();
    sounds->Play("tap");
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_tap"}));
    ASSERT_EQ(sounds->OneShotSounds().size(), 1u);
    const AudioSource* source = sounds->OneShotSounds()[0].source.Get();
    ASSERT_TRUE(source);
    // Entry 1 of the fixture's list is "tap". No frame has run since Play, so the position is
    // still exactly zero.
    EXPECT_EQ(source->clip, sounds->soundInfos[1].audioClip);
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackPosition(), 0.0);
    EXPECT_EQ(Playing(), (Strings{"music (loop)", "tap"}));
}

TEST_F(SoundManagerTest, AOneShotElementGoesInTheFirstFrameAfterTheSoundEndsAndLoopsStay) {
    CreateManager();
    sounds->Play("tap");
    platform.RunFrames(2);  // 80 ms of 100
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_tap"}));
    // The third frame brings the time to 120 ms, past the end of the 100 ms clip.
    platform.RunFrame();
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    EXPECT_TRUE(sounds->OneShotSounds().empty());

    platform.RunFor(12);  // past the end of the 10 s music
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    EXPECT_EQ(Playing(), Strings{"music (loop)"});
}

TEST_F(SoundManagerTest, WhileTheGameIsPausedAnEffectHoldsAndIsNotCleanedUp) {
    CreateManager();
    sounds->Play("tap");
    platform.RunFrame();  // 40 ms of 100
    platform.Pause(true);
    // A second of pause is ten times the clip's length, so an effect that kept counting would be
    // gone. The held voices still count as playing in the backend.
    platform.RunFor(1);
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_tap"}));
    EXPECT_EQ(Playing(), (Strings{"music (loop)", "tap"}));

    platform.Pause(false);
    // Brings the played time to 80 ms of 100, so the element has to be there still. The next frame
    // reaches 120 ms.
    platform.RunFrame();
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_tap"}));
    platform.RunFrames(2);
    EXPECT_EQ(Elements(), Strings{"sound_music"});
}

TEST_F(SoundManagerTest, ADelayedOneShotLastsUntilItHasStartedAndPlayed) {
    CreateManager();
    // The sound starts at 0.5 s and ends at 0.6 s. The checks fall at about 0.2 s, before the
    // start, at 0.56 s, while it plays, and at 0.72 s, after the end. A cleanup that asked only
    // whether the source is playing would remove it at the first check.
    sounds->Play("tap", false, 0.5f);
    const AudioSource* source = sounds->OneShotSounds().at(0).source.Get();
    platform.RunFor(0.2f);
    // Not playing yet, and still kept: its start has not come.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_tap"}));
    EXPECT_EQ(Playing(), Strings{"music (loop)"});

    platform.RunFor(0.36f);
    EXPECT_EQ(Playing(), (Strings{"music (loop)", "tap"}));
    platform.RunFor(0.16f);
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    EXPECT_TRUE(sounds->OneShotSounds().empty());
}

TEST_F(SoundManagerTest, AnUnknownIdIsLoggedAndPlaysNothing) {
    CreateManager();
    // Clears earlier lines, so the count of one at the end proves that Stop with an unknown id
    // logs nothing, while Play logs an error.
    log.Clear();
    sounds->Play("missing");
    EXPECT_EQ(log.Messages(LogType::Error),
              Strings{"[SoundManager] There is no Sound Info with the given id: missing"});
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    sounds->Stop("missing");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The setting is checked before anything is made: an effect that is switched off is not played
// silently, it leaves no element at all.
TEST_F(SoundManagerTest, WithEffectsOffAnEffectMakesNoElementAndNoSource) {
    CreateManager();
    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    sounds->Play("tap");
    EXPECT_EQ(Elements(), Strings{"sound_music"});
    EXPECT_TRUE(sounds->OneShotSounds().empty());
    EXPECT_EQ(Playing(), Strings{"music (loop)"});
}

TEST_F(SoundManagerTest, StopOfAnIdStopsEveryCopyLoopingOrNot) {
    CreateManager();
    sounds->Play("tap");
    sounds->Play("tap");
    // The third copy loops, so Stop has to go through the looping sounds as well as the one-shots.
    sounds->Play("tap", true, 0);
    sounds->Play("chime");
    sounds->Stop("tap");
    EXPECT_EQ(Playing(), (Strings{"music (loop)", "chime"}));
    // Stop silences the copies at once; their elements are checked a frame later. The one looping
    // sound left is the music.
    platform.RunFrame();
    EXPECT_EQ(Elements(), (Strings{"sound_music", "sound_chime"}));
    EXPECT_EQ(sounds->LoopingSounds().size(), 1u);
}

TEST_F(SoundManagerTest, StopOfATypeLeavesTheOtherType) {
    CreateManager();
    sounds->Play("tap");
    sounds->Play("chime", true, 0);
    sounds->Stop(SoundType::SoundEffect);
    EXPECT_EQ(Playing(), Strings{"music (loop)"});
    sounds->Stop(SoundType::Music);
    EXPECT_TRUE(Playing().empty());
    // Stopping a type ends what is playing but leaves its setting on, unlike SetSoundTypeOnOff.
    EXPECT_TRUE(sounds->IsMusicOn());
}

TEST_F(SoundManagerTest, SwitchingMusicStopsItAtOnceAndRestartsItFromTheBeginningOnce) {
    CreateManager();
    // Two seconds in, so that position zero below means a restart and not a resumed track.
    platform.RunFor(2);
    sounds->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_TRUE(Playing().empty());

    sounds->SetSoundTypeOnOff(SoundType::Music, true);
    // Switching on what is already on must do nothing; otherwise a second copy of the music would
    // play over the first.
    sounds->SetSoundTypeOnOff(SoundType::Music, true);
    const auto voices = HeadlessAudioBackend::Current()->Playing();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].position, 0.0);
    EXPECT_EQ(sounds->LoopingSounds().size(), 1u);
}

TEST_F(SoundManagerTest, SettingsAreKeptThroughTheSaveAndMusicOffStaysSilentOnStart) {
    CreateManager();
    sounds->SetSoundTypeOnOff(SoundType::Music, false);
    // Saves, destroys the manager and builds a new one, which has to read the setting before it
    // starts the start-up music.
    RestartManager();
    EXPECT_EQ(data.Read("SaveFiles/sound_manager.json"),
              R"({"is_music_on":false,"is_sound_effects_on":true})");
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
    EXPECT_TRUE(Playing().empty());
}

// A save file's text with the settings expected from it, and whether reading it should log a
// warning.
struct SavedSettings {
    std::string name;
    std::string file;
    bool musicOn;
    bool effectsOn;
    bool warned;
};

void PrintTo(const SavedSettings& c, std::ostream* out) {
    *out << c.name;
}

// SoundFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SoundManagerRestoreTest : public SoundFixture,
                                public ::testing::WithParamInterface<SavedSettings> {};

TEST_P(SoundManagerRestoreTest, ReadsBothSettingsAndTurnsAMissingOrMistypedOneOn) {
    // Written before the manager exists, because the settings are restored by the time
    // CreateManager returns.
    data.Write("SaveFiles/sound_manager.json", GetParam().file);
    CreateManager();
    EXPECT_EQ(sounds->IsMusicOn(), GetParam().musicOn);
    EXPECT_EQ(sounds->IsSoundEffectsOn(), GetParam().effectsOn);
    EXPECT_EQ(!log.Messages(LogType::Warning).empty(), GetParam().warned);
}

// Each setting is read by itself: with only the effects key present, effects stay off as saved and
// music falls back to on. Values of another type are not converted, so the text "false" and the
// number 0 both count as on, with a warning.
INSTANTIATE_TEST_SUITE_P(
    Saves, SoundManagerRestoreTest,
    ::testing::Values(
        SavedSettings{"BothOff", R"({"is_music_on":false,"is_sound_effects_on":false})", false,
                      false, false},
        SavedSettings{"MusicOff", R"({"is_music_on":false,"is_sound_effects_on":true})", false,
                      true, false},
        SavedSettings{"EmptyObject", "{}", true, true, true},
        SavedSettings{"TextInsteadOfFlag", R"({"is_music_on":"false","is_sound_effects_on":0})",
                      true, true, true},
        SavedSettings{"OneKeyMissing", R"({"is_sound_effects_on":false})", true, false, true}),
    [](const ::testing::TestParamInfo<SavedSettings>& info) { return info.param.name; });

}  // namespace
}  // namespace tessera::testing
