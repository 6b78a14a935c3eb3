#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// A stereo four-tap feedback delay with a low-passed feedback path and a
// high-passed return. Plain record held by value in the processor.
class SpaceModule
{
public:
    static constexpr double maxDelayMs = 750.0;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    void setAmount (float v) noexcept;
    void setTimeMs (float v) noexcept;
    void setFeedback (float v) noexcept;
    void setWidth (float v) noexcept;
    void setLowPassHz (float v) noexcept;
    void setHighPassHz (float v) noexcept;

    float amount = 0.0f;
    float timeMs = 92.0f;
    float feedback = 0.28f;
    float width = 0.8f;
    float lowPassHz = 4200.0f;
    float highPassHz = 130.0f;
    juce::AudioBuffer<float> delayBuffer;
    float feedbackState[2] {};
    float highPassState[2] {};
    double sampleRate = 44100.0;
    int writeIndex = 0;

private:
    // Set while the module is skipped: its delay line then holds audio from
    // before the pause, which must not be replayed when it runs again.
    bool delayLineStale = false;
};
