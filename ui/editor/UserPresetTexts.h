#pragma once

#include <juce_core/juce_core.h>

#include "ui/editor/UserPresetOutcome.h"

// The texts a user sees around user presets, in the current interface language.
namespace UserPresetTexts
{
// Titles of the save and load dialogs.
juce::String saveDialogTitle();
juce::String loadDialogTitle();

// The message for an outcome of a save or a load.
juce::String outcomeText (UserPresetOutcome outcome);

// The question asked before a save replaces a file the dialog did not warn
// about (the chosen name gained the preset extension and that file exists).
juce::String replaceTitle();
juce::String replaceQuestion (const juce::File& target);
juce::String replaceButton();
juce::String cancelButton();
} // namespace UserPresetTexts
