#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/AnalysisValues.h"

// Keys of the state document that the processor itself reads and writes.
namespace StateDocument
{
// Reads a root property as float; missing or non-finite gives the default, then clamps.
float readClamped (const juce::ValueTree& state, const juce::Identifier& key, float defaultValue, float min, float max);

// Writes the version keys and the learned profile onto the live document.
void storeLearnedProfile (juce::ValueTree& state, const AnalysisValues& analysis);

// Reads the learned profile back into the published atomics, clamped.
void loadLearnedProfile (const juce::ValueTree& state, AnalysisValues& analysis);

// A stored parameter value that is not a finite number loads as the parameter's default.
void replaceNonFiniteParameterValues (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& apvts);
} // namespace StateDocument
