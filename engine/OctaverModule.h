#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// Adds a sine that follows the played note at a fixed frequency ratio (one or
// two octaves down, or one up), shaped by the input's envelope and opened only
// while the tracked pitch is trusted. A plain record held by value.
class OctaverModule
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    void setTracking (float newPitchHz, float newConfidence, bool newPitchValid) noexcept;
    void setAmount (float newAmount) noexcept;
    void setLevel (float newLevel) noexcept;
    void setRatio (float newRatio) noexcept;
    void setReleaseMs (float newReleaseMs) noexcept;

    float pitchHz = 0.0f;
    float confidence = 0.0f;
    float amount = 0.0f;
    float level = 0.8f;
    float ratio = 0.5f;
    float releaseMs = 110.0f;
    bool pitchValid = false;
    double sampleRate = 44100.0;
    double phase = 0.0;
    float frequency = 55.0f;
    float envelope = 0.0f;
    float gate = 0.0f;
};
