#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Five peaking bands per output channel, redesigned every block.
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

    juce::IIRFilter eqFilters[2][numBands];
};
