// SAVE and LOAD of user presets: the dialogs, the question before replacing a
// file the dialog did not warn about, and the word to the user when a file is refused.
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/editor/UserPresetLoader.h"
#include "ui/editor/UserPresetLocation.h"
#include "ui/editor/UserPresetTexts.h"
#include "ui/editor/UserPresetWriter.h"
#include "ui/theme/UiLanguage.h"

// launchAsync returns before the user answers, so the chooser is kept in a member for the life of
// the dialog. A later SAVE or LOAD replaces it.
void KelzorAudioProcessorEditor::saveUserPreset()
{
    presetChooser = std::make_unique<juce::FileChooser> (UserPresetTexts::saveDialogTitle(), UserPresetLocation::createFolder(),
                                                         UserPresetLocation::filePattern, true);
    const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    // The editor can be closed while the dialog is open. The SafePointer is then null and the
    // chosen file is dropped.
    presetChooser->launchAsync (flags, [safe = SafePointer<KelzorAudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->savePresetTo (chooser.getResult());
    });
}

void KelzorAudioProcessorEditor::loadUserPreset()
{
    presetChooser = std::make_unique<juce::FileChooser> (UserPresetTexts::loadDialogTitle(), UserPresetLocation::createFolder(),
                                                         UserPresetLocation::filePattern, true);
    // Open mode needs no overwrite warning. A cancel hands loadPresetFrom an empty file.
    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    presetChooser->launchAsync (flags, [safe = SafePointer<KelzorAudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->loadPresetFrom (chooser.getResult());
    });
}

// Writes at once unless a confirmation is needed. In that case the write waits for the answer to
// an asynchronous question and this call returns first.
void KelzorAudioProcessorEditor::savePresetTo (const juce::File& chosen)
{
    if (chosen == juce::File())
        return; // the dialog was cancelled

    // The dialog warned only about the name as typed; the extension it gains may
    // name another file that exists.
    if (UserPresetLocation::needsOverwriteConfirmation (chosen))
    {
        // The target is used only for the question's wording; writePreset still receives the file
        // as chosen.
        const auto target = UserPresetLocation::targetFor (chosen);
        auto options = juce::MessageBoxOptions()
                           .withIconType (juce::MessageBoxIconType::QuestionIcon)
                           .withTitle (UserPresetTexts::replaceTitle())
                           .withMessage (UserPresetTexts::replaceQuestion (target))
                           .withButton (UserPresetTexts::replaceButton())
                           .withButton (UserPresetTexts::cancelButton())
                           .withAssociatedComponent (this);
        // For a two-button box the first button (replace) answers 1 and cancel answers 0. chosen
        // is captured by value because the answer arrives after this call has returned.
        juce::AlertWindow::showAsync (options, [safe = SafePointer<KelzorAudioProcessorEditor> (this), chosen] (int button)
        {
            if (safe != nullptr && button == 1)
                safe->writePreset (chosen);
        });
        // Nothing is written until the user answers.
        return;
    }
    writePreset (chosen);
}

void KelzorAudioProcessorEditor::writePreset (const juce::File& chosen)
{
    // Every save outcome, success included, goes through the report, so lastPresetOutcome always
    // reflects the latest save.
    reportPresetOutcome (UserPresetWriter::save (processorRef, chosen));
}

void KelzorAudioProcessorEditor::loadPresetFrom (const juce::File& file)
{
    if (file == juce::File())
        return; // the dialog was cancelled

    // On failure the processor state stays as it was and no panel is refreshed.
    const auto outcome = UserPresetLoader::load (processorRef, file);
    if (isSuccessful (outcome))
    {
        // These two show state the preset has just replaced. They are refreshed now because the
        // tick skips them while the DNA Lab is open.
        engineSelector.refresh();
        cognitiveSnapshots.refresh();
        // The preset's own language waits for the next editor; this one keeps its own.
        applyLanguage (currentUiLanguage, false);
        // The scene box follows the preset's active slot quietly, so loading recalls no scene.
        showActiveScene();
    }
    reportPresetOutcome (outcome);
}

void KelzorAudioProcessorEditor::reportPresetOutcome (UserPresetOutcome outcome)
{
    // Recorded before the success check, so successes are kept as well; only a failure opens a
    // warning.
    lastPresetOutcome = outcome;
    if (isSuccessful (outcome))
        return;
    // The warning has a single OK button, so no callback is needed.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle ("KESTRAMON")
                                      .withMessage (UserPresetTexts::outcomeText (outcome))
                                      .withButton ("OK")
                                      .withAssociatedComponent (this),
                                  nullptr);
}
