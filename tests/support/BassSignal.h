#pragma once

#include <cmath>
#include <cstdint>

namespace testsupport
{
// A synthetic played bass: plucked notes between 41 Hz (low E) and 196 Hz (G on
// the third string), each a few decaying harmonics, retriggered every 180 to
// 420 ms. Deterministic for a given seed, so two instances fed by it see the
// same signal.
class BassSignal
{
public:
    explicit BassSignal (double sampleRate, float peak = 0.25f, std::uint32_t seed = 1)
        : rate (sampleRate), peakLevel (peak), state (seed == 0 ? 1u : seed)
    {
        startNote();
    }

    float next() noexcept
    {
        if (--samplesLeft <= 0)
            startNote();

        const double t = (double) age++ / rate;
        double y = 0.0;
        for (int h = 0; h < numHarmonics; ++h)
        {
            const double f = frequency * (h + 1);
            if (f >= 0.45 * rate)
                break;
            y += harmonicLevel[h] * std::sin (2.0 * pi * f * t + h) * std::exp (-t * (1.6 + 1.8 * h));
        }
        const double attack = t < 0.002 ? t / 0.002 : 1.0;
        return (float) (peakLevel * attack * y / 1.6);
    }

    // The MIDI note of the note now sounding, for feeding a synthesiser the same line.
    int midiNote() const noexcept { return note; }

    // True for the one sample at which a new note began.
    bool noteStartedAtLastSample() const noexcept { return age == 1; }

private:
    static constexpr double pi = 3.14159265358979323846;
    static constexpr int numHarmonics = 4;
    static constexpr double harmonicLevel[numHarmonics] = { 1.0, 0.45, 0.25, 0.12 };

    std::uint32_t nextRandom() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    void startNote() noexcept
    {
        // E1 (MIDI 28, 41.2 Hz) to G3 (MIDI 55, 196 Hz).
        note = 28 + (int) (nextRandom() % 28);
        frequency = 440.0 * std::pow (2.0, (note - 69) / 12.0);
        samplesLeft = (int) (rate * (0.18 + 0.24 * (nextRandom() % 1000) / 1000.0));
        if (samplesLeft < 1)
            samplesLeft = 1;
        age = 0;
    }

    double rate;
    float peakLevel;
    std::uint32_t state;
    int note = 28;
    double frequency = 41.2;
    int samplesLeft = 0;
    long age = 0;
};
} // namespace testsupport
