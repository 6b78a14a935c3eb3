#include "ui/editor/UserPresetWriter.h"

#include "ui/editor/FileKind.h"
#include "ui/editor/UserPresetLocation.h"

UserPresetOutcome UserPresetWriter::save (juce::AudioProcessor& processor, const juce::File& chosen)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return write (block, chosen);
}

UserPresetOutcome UserPresetWriter::write (const juce::MemoryBlock& block, const juce::File& chosen)
{
    if (block.isEmpty())
        return UserPresetOutcome::nothingToSave;

    const auto target = UserPresetLocation::targetFor (chosen);
    if (target == juce::File())
        return UserPresetOutcome::notWritten;

    // The file is replaced by moving a finished temporary file over it, which
    // would also remove an empty folder or a pipe of that name.
    const auto kind = fileKindOf (target);
    if (kind != FileKind::missing && kind != FileKind::regular)
        return UserPresetOutcome::notWritten;

    return target.replaceWithData (block.getData(), block.getSize()) ? UserPresetOutcome::saved
                                                                     : UserPresetOutcome::notWritten;
}
