#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Five peaking bands per output channel, redesigned every block.
// Each band is the framework's IIR filter (transposed direct form II, the
// state snapped to zero below 1e-8 at the end of every block) with the same
// arithmetic; the five bands of both channels run in one pass per sample, so
// the processor overlaps their independent recursions instead of waiting on
// one band's chain at a time.
class FiveBandEq
{
public:
    static constexpr int numBands = 5;
    static constexpr float centreHz[numBands] = { 55.0f, 120.0f, 350.0f, 1200.0f, 4500.0f };
    static constexpr float bandQ[numBands] = { 0.72f, 1.0f, 1.0f, 1.0f, 0.72f };

    void reset() noexcept;

    // A band whose centre reaches 0.45 x the rate is left flat: the peaking
    // design is unstable above Nyquist.
    void updateCoefficients (double sampleRate, const float (&gainsDb)[numBands]) noexcept;

    void process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;

    struct Band
    {
        float c[5] {};   // the framework's normalised b0, b1, b2, a1, a2
        float v1 = 0.0f, v2 = 0.0f;
    };
    Band eqFilters[2][numBands];
    bool active = false;   // no coefficients yet: the framework's filter passes the signal unchanged
};
