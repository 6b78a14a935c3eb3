#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// Envelope filter: a resonant band-pass (or low-pass) whose cutoff sweeps
// exponentially between two frequencies as the playing gets louder.
// A plain record held by value.
class FilterModule
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    void setBase (float newBase) noexcept;
    void setSweep (float newSweep) noexcept;
    void setSensitivity (float newSensitivity) noexcept;
    void setResonance (float newResonance) noexcept;
    void setAmount (float newAmount) noexcept;
    void setSweepRange (float newLowHz, float newHighHz) noexcept;
    void setBandPass() noexcept;

    float base = 0.25f;
    float sweep = 0.55f;
    float sensitivity = 4.0f;
    float resonance = 0.45f;
    float amount = 0.0f;
    float lowHz = 90.0f;
    float highHz = 2200.0f;
    int mode = 1;                  // 1 band-pass, 0 low-pass
    juce::dsp::StateVariableTPTFilter<float> filters[2];
    double sampleRate = 44100.0;
    float envelope = 0.0f;
    int countdown = 0;

private:
    // True while the second filter's state equals the first's: then identical
    // channels run through the first filter only, and the second is brought up
    // to date by a copy before it is needed on its own.
    bool secondFilterFollowsFirst = true;
    bool secondFilterBehind = false;
};
