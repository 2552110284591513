#pragma once

#include <vector>

#include "engine/audio/PcmSound.h"

namespace tessera::sound_generator {

// A mono float track that voices are added into. A looping track wraps what runs past its end
// back to its start, so the seam of the loop sounds like any other moment of it.
class Mixdown {
public:
    Mixdown(int sampleRate, double seconds, bool loops);

    // A struck tone: partials 1, 2 and 3 that fade at 1, 2 and 3 times the rate of `decay`
    // (seconds to fall by 1/e), after a short rise that keeps the onset soft.
    void AddBell(double start, double frequency, double amplitude, double decay);
    // A held tone of two slightly detuned sines and an octave, swelling in and out.
    void AddPad(double start, double duration, double frequency, double amplitude);
    // A short rounded tick: a sine that falls away within a few milliseconds.
    void AddTick(double start, double frequency, double amplitude, double decay);
    // Soft repeats of the whole track, for room around the notes.
    void AddEchoes();
    // Scales the track so that its largest sample sits at `peakDb` below full scale.
    void Normalize(double peakDb);

    PcmSound ToPcm() const;

private:
    void Add(long index, double value);
    long Index(double seconds) const;

    int sampleRate_;
    bool loops_;
    std::vector<double> samples_;
};

}  // namespace tessera::sound_generator
