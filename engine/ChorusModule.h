#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// Chorus on the band above a split; its amount also pulls the lows of both
// channels towards mono. Plain record held by value in the processor.
class ChorusModule
{
public:
    static constexpr double maxDelayMs = 50.0;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    void setRateHz (float v) noexcept;
    void setDepthMs (float v) noexcept;
    void setBaseDelayMs (float v) noexcept;
    void setAmount (float v) noexcept;
    void setSpread (float v) noexcept;
    void setSplitHz (float v) noexcept;

    float rateHz = 0.32f;
    float depthMs = 3.8f;
    float baseDelayMs = 11.0f;
    float amount = 0.0f;
    float spread = 0.75f;
    float splitHz = 150.0f;
    juce::AudioBuffer<float> delayBuffer;
    float lowState[2] {};
    double sampleRate = 44100.0;
    double lfoPhase = 0.0;
    int writeIndex = 0;

private:
    // Set while the module is skipped: its delay line then holds audio from
    // before the pause, which must not be replayed when it runs again.
    bool delayLineStale = false;
};
