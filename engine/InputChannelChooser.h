#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Picks the live channel of a stereo input: the other channel takes over after
// it has been clearly louder (4x in smoothed mean square) for 0.15 s.
class InputChannelChooser
{
public:
    void reset() noexcept;

    // Works on channels 0 and 1 of the work buffer; channel 0 receives the live channel.
    void process (juce::AudioBuffer<float>& work, int numSamples, double sampleRate) noexcept;

    int activeInputChannel = 0;
    float channelMeanSquare[2] = { 0.0f, 0.0f };
    int channelSwitchCounter = 0;
};
