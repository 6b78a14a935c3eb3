/*
 * Loads a preset file into the processor. A read failure is returned unchanged. The bytes must
 * parse as a state block whose root tag equals the processor's state type. Only then are they
 * passed to setStateInformation.
 */
#include "ui/editor/UserPresetLoader.h"

#include "engine/StateBlock.h"
#include "ui/editor/UserPresetReader.h"

#include <limits>

UserPresetOutcome UserPresetLoader::load (KelzorAudioProcessor& processor, const juce::File& file)
{
    const auto read = UserPresetReader::read (file);
    if (read.failure.has_value())
        return *read.failure;

    // Data from another program or another plug-in is refused here, before any state changes.
    if (! isPresetFor (processor, read.bytes))
        return UserPresetOutcome::notAPreset;

    processor.setStateInformation (read.bytes.getData(), (int) read.bytes.getSize());
    return UserPresetOutcome::loaded;
}

bool UserPresetLoader::isPresetFor (const KelzorAudioProcessor& processor, const juce::MemoryBlock& bytes)
{
    // The reader never passes more than a state block's largest size, far below
    // the int the processor takes.
    if (bytes.getSize() > (size_t) std::numeric_limits<int>::max())
        return false;

    // A null result means the bytes are not a readable state block.
    const auto xml = StateBlock::read (bytes.getData(), (int) bytes.getSize());
    return xml != nullptr && xml->hasTagName (processor.apvts.state.getType().toString());
}
