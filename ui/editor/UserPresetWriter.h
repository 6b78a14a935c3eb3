#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/editor/UserPresetOutcome.h"

// Writes a user preset: the processor's state block as the whole content of the
// target file of the chosen one (UserPresetLocation::targetFor). It replaces an
// existing file without asking; asking first is the editor's job.
class UserPresetWriter
{
public:
    // The processor's current state block, written for the chosen file.
    static UserPresetOutcome save (juce::AudioProcessor& processor, const juce::File& chosen);

    // Writes the block for the chosen file. An empty block writes nothing (a file
    // replaced by zero bytes would be deleted); a target that exists as anything
    // but a regular file (a folder, a pipe, a device) is left alone.
    static UserPresetOutcome write (const juce::MemoryBlock& block, const juce::File& chosen);
};
