#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/AnalysisValues.h"

// The ten snapshot slots kept in the state document under "CognitiveSnapshots":
// one "Snapshot" child per captured slot, holding every parameter's plain value.
class CognitiveSnapshots
{
public:
    // Stores the slot (clamped to 0..9) in the document. No parameter changes;
    // telling the host that the state changed is left to the processor.
    static void capture (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis, int slot,
                         const juce::String& capturedAt, bool varnifyEnabled, float varnifyBlendBeforeBypass);

    // Restores the slot (clamped to 0..9), each stored value as its own host
    // gesture; an empty slot applies the factory scene of the same index.
    static void recall (juce::AudioProcessorValueTreeState& apvts, int slot);

    // The slot last captured or recalled, 0..9.
    static int activeSlot (const juce::ValueTree& state);

    // The stored name of the slot (clamped to 0..9), or its factory scene name.
    static juce::String name (const juce::ValueTree& state, int slot);

    // The first record of the slot, or an invalid tree when the slot is empty.
    static juce::ValueTree find (const juce::ValueTree& state, int slot);
};
