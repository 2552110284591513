/*
 * Synthesises the game's five clips from notes. Each clip function fills its own Mixdown with
 * voices placed by start time, pitch and loudness, then normalises it and converts it to PCM;
 * nothing is shared between clips, so they can be built in any order. Normalising has to follow
 * the last voice and any echoes because its scale depends on the largest sample, so the amplitudes
 * given to the voices only set their balance within a clip. AllDesigns gathers the results under
 * their names.
 */
#include "sound_generator/SoundDesigns.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "sound_generator/Mixdown.h"

namespace tessera::sound_generator {

namespace {
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -4.0;

// Equal temperament around A4 = 440 Hz; 60 is middle C.
double Note(int midi) {
    // Dividing by 12.0 keeps the fraction of an octave, which an integer 12 would drop: 81 gives
    // 880 Hz, 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A small fixed-seed generator, so a few notes are a touch louder or softer the same way on
// every build.
class Humaniser {
public:
    // Returns a factor from 1 - spread up to, but not including, 1 + spread, so 0.2 gives 0.8 to
    // 1.2. The top 53 bits of the state fill a double's precision exactly. Each call advances the
    // state, so an added or removed call changes the loudness of every humanised note after it.
    double Next(double spread) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
        return 1.0 + spread * (2 * unit - 1);
    }

private:
    std::uint64_t state_ = 0x7e55e7a;
};

struct Chord {
    int bass;
    std::array<int, 4> tones;
};

// Two bars each: Cmaj7, Am7, Fmaj7, G6, Em7, Am7, Dm7, G7sus4.
constexpr std::array<Chord, 8> kProgression = {{
    {36, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {57, 60, 64, 65}},
    {43, {55, 59, 62, 64}},
    {40, {55, 59, 62, 64}},
    {45, {57, 60, 64, 67}},
    {38, {57, 60, 62, 65}},
    {43, {55, 60, 62, 65}},
}};

// Chord tones by index, climbing into the next octave for 4 to 7.
constexpr std::array<int, 8> kArpeggio = {0, 2, 1, 3, 4, 3, 2, 1};
}  // namespace

PcmSound RegionColored() {
    Mixdown mix(kEffectRate, 0.75, false);
    mix.AddBell(0.0, Note(79), 0.9, 0.11);
    mix.AddBell(0.045, Note(86), 0.4, 0.09);
    mix.Normalize(kEffectPeakDb);
    return mix.ToPcm();
}

PcmSound LevelCompleted() {
    Mixdown mix(kEffectRate, 3.6, false);
    const std::array<int, 5> climb = {72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < climb.size(); ++i) {
        const bool last = i + 1 == climb.size();
        mix.AddBell(0.11 * static_cast<double>(i), Note(climb[i]), last ? 0.8 : 0.6,
                    last ? 0.32 : 0.2);
    }
    for (const int tone : {60, 64, 67, 72}) {
        mix.AddPad(0.3, 0.6, Note(tone), 0.1);
    }
    mix.AddEchoes();
    mix.Normalize(kEffectPeakDb);
    return mix.ToPcm();
}

PcmSound HintUsed() {
    Mixdown mix(kEffectRate, 1.9, false);
    const std::array<int, 6> sparkle = {81, 84, 88, 91, 93, 96};
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        // Falls from 1.0 to 0.45 over the six notes; a seventh or eighth would still be positive,
        // but an eleventh would turn negative.
        const double fade = 1.0 - 0.11 * static_cast<double>(i);
        mix.AddBell(0.05 * static_cast<double>(i), Note(sparkle[i]), 0.5 * fade, 0.09);
    }
    mix.AddBell(0.0, Note(69), 0.35, 0.14);
    mix.AddEchoes();
    mix.Normalize(kEffectPeakDb);
    return mix.ToPcm();
}

PcmSound ButtonClick() {
    Mixdown mix(kEffectRate, 0.06, false);
    mix.AddTick(0.0, 1250, 0.7, 0.0045);
    mix.AddTick(0.0, 620, 0.5, 0.006);
    mix.Normalize(-6.0);
    return mix.ToPcm();
}

PcmSound Music() {
    // At 64 beats a minute a beat is 0.9375 s and a chord 7.5 s, so eight chords fill 60 s.
    constexpr double kBeat = 60.0 / 64.0;
    constexpr double kChordBeats = 8;
    const double length = kBeat * kChordBeats * static_cast<double>(kProgression.size());
    Mixdown mix(kMusicRate, length, true);
    Humaniser humaniser;
    for (std::size_t c = 0; c < kProgression.size(); ++c) {
        const Chord& chord = kProgression[c];
        const double start = kBeat * kChordBeats * static_cast<double>(c);
        for (const int tone : chord.tones) {
            mix.AddPad(start, kBeat * kChordBeats - 0.6, Note(tone), 0.05);
        }
        mix.AddBell(start, Note(chord.bass), 0.28, 1.6);
        mix.AddBell(start + 4 * kBeat, Note(chord.bass + 12), 0.12, 1.2);
        for (int step = 0; step < static_cast<int>(kChordBeats); ++step) {
            // kArpeggio needs an entry for each of the kChordBeats steps. Index 4 wraps to tone 0
            // and rises two octaves instead of one: in the first chord, 60 becomes 84, just above
            // the 83 of index 3.
            const int index = kArpeggio[static_cast<std::size_t>(step)];
            const int tone =
                chord.tones[static_cast<std::size_t>(index % 4)] + 12 * (1 + index / 4);
            // Every other chord leaves the last beat open, so the line breathes.
            if (step == 7 && c % 2 == 1) {
                continue;
            }
            mix.AddBell(start + step * kBeat, Note(tone), 0.1 * humaniser.Next(0.2), 0.7);
        }
        // A quiet answer high up, off the beat, in the second bar of each chord.
        const int high = chord.tones[c % 4] + 24;
        mix.AddBell(start + 5.5 * kBeat, Note(high), 0.045 * humaniser.Next(0.2), 0.9);
    }
    mix.AddEchoes();
    mix.Normalize(kMusicPeakDb);
    return mix.ToPcm();
}

std::vector<Design> AllDesigns() {
    std::vector<Design> designs;
    designs.push_back({"region-colored", RegionColored()});
    designs.push_back({"level-completed", LevelCompleted()});
    designs.push_back({"hint-used", HintUsed()});
    designs.push_back({"button-click", ButtonClick()});
    designs.push_back({"music", Music()});
    return designs;
}

}  // namespace tessera::sound_generator
