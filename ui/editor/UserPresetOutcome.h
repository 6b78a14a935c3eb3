#pragma once

// What came of saving or loading a user preset. The editor shows the text of
// any outcome (userPresetOutcomeText in UserPresetTexts.h); every failure has
// left the processor and the files as they were.
enum class UserPresetOutcome
{
    saved,          // the block was written to the target file
    loaded,         // the file was a preset and the processor now holds its state
    nothingToSave,  // the processor gave an empty block: nothing was written
    notWritten,     // the target could not be written (or is a folder, a device...)
    missing,        // no file by that name
    notAFile,       // a folder, a pipe, a device or anything else that is not a regular file
    unreadable,     // the file could not be opened or read
    empty,          // the file holds no bytes
    tooLarge,       // longer than the largest state block the processor accepts
    notAPreset      // the bytes are not a state block of this program
};

inline bool isSuccessful (UserPresetOutcome outcome)
{
    return outcome == UserPresetOutcome::saved || outcome == UserPresetOutcome::loaded;
}
