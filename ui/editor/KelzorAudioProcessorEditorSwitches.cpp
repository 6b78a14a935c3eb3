// Language, tips and DNA Lab switching, and the keys that drive them.
#include "ui/editor/EditorTexts.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

using EditorTexts::pick;

// currentUiLanguage is set first, so every text below and each panel's applyLanguage is built in
// the new language.
void KelzorAudioProcessorEditor::applyLanguage (int portuguese, bool persist)
{
    currentUiLanguage = portuguese;
    auto& state = processorRef.apvts.state;
    if (persist && state.isValid())
        state.setProperty ("uiLanguage", portuguese == 1 ? "pt-BR" : "en", nullptr);

    // Box id 2 is Portuguese and id 1 English. The box is set quietly so this is not reported as a
    // user choice.
    languageBox.setSelectedId (portuguese == 1 ? 2 : 1, juce::dontSendNotification);
    helpTexts.renew();
    saveButton.setButtonText (pick (EditorTexts::saveText));
    loadButton.setButtonText (pick (EditorTexts::loadText));
    for (size_t i = 0; i < modeButtons.size(); ++i)
        modeButtons[i].setButtonText (textForLanguage (EditorTexts::modeButtons[i].english, EditorTexts::modeButtons[i].portuguese));
    learnToneButton.setButtonText (pick (EditorTexts::learnToneIdle));
    // -1 is never a key refreshLearnToneButton computes (its keys are 0, 1 or at least 1000), so
    // its next call rebuilds the button text.
    learnToneKey = -1;
    for (size_t i = 0; i < macroLabels.size(); ++i)
        macroLabels[i].setText (textForLanguage (EditorTexts::macros[i].english, EditorTexts::macros[i].portuguese),
                                juce::dontSendNotification);
    soundControlsSection.title = pick (EditorTexts::soundControlsTitle);
    soundControlsSection.repaint();

    // The scene list is rebuilt in the new language with ids i + 1, and the shown scene is kept by
    // index. For example, a box showing index 2 is put back on index 2; a box showing nothing (-1)
    // lands on index 0. Setting it quietly keeps the reselectable box from recalling the scene.
    const int remembered = snapshotPresetBox.getSelectedItemIndex();
    snapshotPresetBox.clear (juce::dontSendNotification);
    for (int i = 0; i < EditorTexts::numScenes; ++i)
        snapshotPresetBox.addItem (pick (EditorTexts::sceneNames[(size_t) i]), i + 1);
    selectSceneIndexQuietly (remembered < 1 ? 0 : remembered);

    // The per-row help of these two is built on request in the language of the moment.
    bassVision.repaint();
    instrumentProfile.repaint();
    topNavigation.applyLanguage();
    varnifyCore.applyLanguage();
    tuner.applyLanguage();
    engineSelector.applyLanguage();
    cognitiveSnapshots.applyLanguage();
    advancedDna.applyLanguage();
    footer.applyLanguage();

    // A call with persist false, as after a preset load, leaves the host untouched.
    if (persist)
        notifyHostOfInterfaceChange();
}

// Switching off clears the balloon's state, so switching back on starts a fresh delay from the
// next target found.
void KelzorAudioProcessorEditor::setTooltipsEnabled (bool enabled, bool persist)
{
    tooltipsEnabled = enabled;
    if (! enabled)
    {
        tooltipOverlay.hideTip();
        tooltipClient = nullptr;
        tooltipText = {};
        tooltipChangeTime = 0;
    }

    tipsButton.setToggleState (enabled, juce::dontSendNotification);
    const juce::String text (enabled ? EditorTexts::tipsOn : EditorTexts::tipsOff);
    if (tipsButton.getButtonText() != text)
        tipsButton.setButtonText (text);
    // The on state gets a faint mint fill (alpha byte 36) with mint text; off is slate with grey
    // text.
    tipsButton.setColour (juce::TextButton::buttonColourId, enabled ? withAlphaByte (Palette::mintGlow, 36) : Palette::panelSlate);
    tipsButton.setColour (juce::TextButton::textColourOffId, enabled ? Palette::mintGlow : Palette::steelGrey);
    tipsButton.repaint();

    // The tick compares the stored "uiTooltipsEnabled" with its own flag and follows it with
    // persist false. A stored change therefore reaches every editor on this state without writing
    // back.
    if (persist)
    {
        auto& state = processorRef.apvts.state;
        if (state.isValid())
            state.setProperty ("uiTooltipsEnabled", enabled, nullptr);
        notifyHostOfInterfaceChange();
    }
}

void KelzorAudioProcessorEditor::setAdvancedVisible (bool visible)
{
    // The control under the balloon may be about to be covered or uncovered, so the balloon is
    // dropped first.
    tooltipOverlay.hideTip();
    tooltipClient = nullptr;
    tooltipText = {};

    advancedVisible = visible;
    advancedDna.setVisible (visible);
    if (visible)
    {
        // The lab comes forward without taking focus, and the overlay is then raised above it so
        // balloons stay on top.
        advancedDna.toFront (false);
        advancedDna.refresh();
        tooltipOverlay.toFront (false);
    }
    // Focus can only go to a component on screen (the editor may still be under construction).
    auto& focusTarget = visible ? static_cast<juce::Component&> (advancedDna) : static_cast<juce::Component&> (cognitiveSnapshots);
    if (focusTarget.isShowing())
        focusTarget.grabKeyboardFocus();
}

bool KelzorAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+D does not match; both letter cases are
    // accepted.
    const bool ctrlD = key.getModifiers() == juce::ModifierKeys (juce::ModifierKeys::ctrlModifier)
                       && (key.getKeyCode() == 'd' || key.getKeyCode() == 'D');
    if (ctrlD)
    {
        setAdvancedVisible (! advancedVisible);
        return true;
    }
    // Escape is taken only while the lab is open. Otherwise it returns false and passes on like
    // any other unhandled key.
    if (advancedVisible && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        setAdvancedVisible (false);
        return true;
    }
    return false;
}
