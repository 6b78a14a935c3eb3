#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// Split-band drive: saturates the whole signal and the band above the split,
// optionally keeps the clean lows, adds a harder second stage, and blocks the
// DC the asymmetry leaves. A plain record held by value.
class DriveModule
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    void setGain (float newGain) noexcept;
    void setBite (float newBite) noexcept;
    void setAmount (float newAmount) noexcept;
    void setLowKeep (float newLowKeep) noexcept;
    void setSplitHz (float newSplitHz) noexcept;
    void setMakeup (float newMakeup) noexcept;

    float gain = 2.0f;
    float bite = 0.0f;
    float amount = 0.0f;
    float lowKeep = 1.0f;
    float splitHz = 140.0f;
    float makeup = 1.0f;
    float lowState[2] {};
    float dcInput[2] {};
    float dcOutput[2] {};
    double sampleRate = 44100.0;
};
