#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The two ways the system itself writes a parameter so that the host hears of it.
class ParameterWriter
{
public:
    // One host gesture: begin, the plain value snapped to the parameter's
    // steps and normalised, set with notification, end. An unknown ID does nothing.
    static void setInGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterId, float plainValue);

    // A normalised value set with host notification and no gesture. An unknown ID does nothing.
    static void setNormalisedWithoutGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterId,
                                             float normalisedValue);
};
