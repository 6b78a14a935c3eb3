#pragma once

#include <optional>

#include <juce_core/juce_core.h>

#include "engine/StateBlock.h"
#include "ui/editor/UserPresetOutcome.h"

// Reads a chosen preset file into memory, and nothing that could not be one: only
// a regular file is opened (a pipe or a device is refused before it is opened, so
// reading never waits or runs without end), and no more is read than the largest
// state block the processor accepts plus one byte.
class UserPresetReader
{
public:
    // Header (magic and length), the longest text the state accepts, the final zero.
    static constexpr juce::int64 largestBlockBytes = 8 + (juce::int64) StateBlock::maxTextBytes + 1;

    struct Result
    {
        juce::MemoryBlock bytes;                    // the whole file when there is no failure
        std::optional<UserPresetOutcome> failure;   // missing, notAFile, unreadable, empty or tooLarge
    };

    static Result read (const juce::File& file);
};
