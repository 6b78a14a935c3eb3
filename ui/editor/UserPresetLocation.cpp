/*
 * Works out where user presets live and which file a save writes, and spots a save that would
 * replace a file the dialog never warned about.
 */
#include "ui/editor/UserPresetLocation.h"

juce::File UserPresetLocation::folder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (folderName);
}

juce::File UserPresetLocation::createFolder()
{
    auto presets = folder();
    presets.createDirectory();
    return presets;
}

juce::File UserPresetLocation::targetFor (const juce::File& chosen)
{
    return chosen.withFileExtension (extension);
}

bool UserPresetLocation::needsOverwriteConfirmation (const juce::File& chosen)
{
    const auto target = targetFor (chosen);
    // An empty choice gives an empty target and never asks; a target equal to the chosen file was
    // already confirmed by the save dialog.
    return target != juce::File() && target != chosen && target.exists();
}
