#pragma once

#include <juce_core/juce_core.h>

// Where user presets go: the folder the dialogs open in, and the file a chosen
// name really becomes.
class UserPresetLocation
{
public:
    static constexpr const char* folderName = "KESTRAMON Presets";
    static constexpr const char* extension = ".kelzorpreset";
    static constexpr const char* filePattern = "*.kelzorpreset";

    // "KESTRAMON Presets" in the user's Documents folder (not created).
    static juce::File folder();

    // The same folder, created when missing; a failure to create it is left
    // for the dialog to live with (it then opens wherever it can).
    static juce::File createFolder();

    // The file a save really writes for the chosen one: the chosen name with its
    // last extension replaced by the preset extension ("bass" and "bass.txt"
    // both give "bass.kelzorpreset"). Empty for an empty choice.
    static juce::File targetFor (const juce::File& chosen);

    // True when the save would replace a file that the save dialog did not warn
    // about: the target differs from the chosen file and already exists. The
    // editor then asks before writing.
    static bool needsOverwriteConfirmation (const juce::File& chosen);
};
