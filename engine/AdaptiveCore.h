#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/AnalysisValues.h"

// The adaptive core: one action that turns the live band levels into a starting
// point for fourteen parameters, and the switch in the state document that
// records whether it is on. Nothing in the audio path reads the switch.
class AdaptiveCore
{
public:
    // "varnifyEnabled" of the document; a missing key counts as on.
    static bool isEnabled (const juce::ValueTree& state);

    // Off when on (the parameters keep their values); on and applied when off.
    static void toggle (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis);

    // Derives the fourteen values from one reading of the bands, sets them and switches on.
    static void apply (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis);
};
