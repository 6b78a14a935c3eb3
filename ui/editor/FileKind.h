#pragma once

#include <juce_core/juce_core.h>

// What a path names, looked up without opening it (opening a pipe waits for a
// writer; a device may never end). Symbolic links are followed.
enum class FileKind
{
    missing,   // nothing by that name
    regular,   // an ordinary file
    other,     // a folder, a pipe, a device, a socket
    unknown    // it could not be looked at (no permission on a parent folder, ...)
};

FileKind fileKindOf (const juce::File& file);
