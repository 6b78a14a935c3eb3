#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Writes a factory scene onto the parameters as 33 host gestures.
class SceneApplier
{
public:
    // The slot is clamped to 0..9. The state document is not touched.
    static void apply (juce::AudioProcessorValueTreeState& apvts, int slot);
};
