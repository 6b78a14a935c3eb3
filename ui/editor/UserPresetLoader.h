#pragma once

#include "engine/KelzorAudioProcessor.h"
#include "ui/editor/UserPresetOutcome.h"

// Loads a user preset into the processor: reads the file (UserPresetReader),
// checks that it is a state block of this program and only then hands it to
// setStateInformation. Anything else leaves the processor as it was.
class UserPresetLoader
{
public:
    static UserPresetOutcome load (KelzorAudioProcessor& processor, const juce::File& file);

    // True when the bytes are a state block the processor would take: a readable
    // block whose document is of the processor's own type.
    static bool isPresetFor (const KelzorAudioProcessor& processor, const juce::MemoryBlock& bytes);
};
