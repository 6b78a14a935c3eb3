#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Conditioning of the live bass: DC blocker, soft gate and a saturation that
// keeps the attack clean.
class LivePath
{
public:
    struct Settings
    {
        float gateGain = 0.0f;
        float grit = 0.0f;
        float power = 0.0f;
        float attackKeep = 0.0f;
    };

    // The DC blocker's pole follows the rate so its corner stays where it is at 48 kHz.
    void prepare (double sampleRate) noexcept;

    // Reads `input`, writes the conditioned signal into the first numOutputs channels of `out`.
    void process (const float* input, juce::AudioBuffer<float>& out, int numOutputs, int numSamples, const Settings&) noexcept;

    // A non-finite state would latch silence or NaN for ever: clear it.
    void clearNonFiniteState() noexcept;

    float dcBlockerOutput = 0.0f;
    float dcBlockerInput = 0.0f;
    float liveEnvelope = 0.0f;
    float dcBlockerPole = 0.992f;
};
