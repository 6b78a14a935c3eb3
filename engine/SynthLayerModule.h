#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// An oscillator that follows the played note and the input's envelope.
// Plain record held by value in the processor.
class SynthLayerModule
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    void setTracking (float newPitchHz, float newConfidence, bool newPitchValid) noexcept;
    void setAmount (float v) noexcept;
    void setRatio (float v) noexcept;
    void setSaw (float v) noexcept;
    void setHarmonic (float v) noexcept;
    void setCutoffHz (float v) noexcept;
    void setReleaseMs (float v) noexcept;

    // Band-limiting correction of a saw at normalised phase t with step dt.
    static float polyBlep (float t, float dt) noexcept;

    float pitchHz = 0.0f;
    float confidence = 0.0f;
    float amount = 0.0f;
    float ratio = 1.0f;
    float saw = 0.2f;
    float harmonic = 0.12f;
    float cutoffHz = 1800.0f;
    float releaseMs = 90.0f;
    bool pitchValid = false;
    double sampleRate = 44100.0;
    double phase = 0.0;
    float frequency = 55.0f;
    float envelope = 0.0f;
    float gate = 0.0f;
    float lowPass = 0.0f;
};
