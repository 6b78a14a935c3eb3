/*
 * Builds the plug-in window and keeps it in step with the processor. The constructor applies the
 * size limits and reads the interface language from a state property. It then adds the panels,
 * builds the top bar, mode buttons and macro knobs, wires the panel callbacks, and applies the
 * language before starting a timer. Controls reach the processor through parameter attachments,
 * setValueNotifyingHost, or direct processor calls. Each resize checks the window shape, redraws a
 * cached background image, and places every child from EditorLayout.
 */
#include "ui/editor/KelzorAudioProcessorEditor.h"

#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorShape.h"
#include "ui/editor/EditorTexts.h"
#include "ui/editor/StandaloneInputUnmute.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

namespace
{
// Timer period in milliseconds, about 30 ticks per second.
constexpr int tickMs = 33;

// Knob text: the value as a whole percentage ("50%").
juce::String percentText (double value)
{
    // 0.504 → 50.4 → 50 → "50%"; 0.256 → 25.6 → 26 → "26%".
    return juce::String (juce::roundToInt (value * 100.0)) + "%";
}

// The help text of an editor control that has a fixed bilingual text.
HelpTextBindings::Source bilingualText (EditorTexts::Bilingual text)
{
    // Captures the text pair by value, so each call reads whichever language is current at that
    // moment.
    return [text] { return EditorTexts::pick (text); };
}

// Typed text back to a value: the digits, point and minus sign read as a percentage.
double valueFromPercentText (const juce::String& text)
{
    // All characters other than digits, point and minus are dropped before parsing: "42%" → "42" →
    // 0.42, and "-5 dB" → "-5" → -0.05.
    return text.retainCharacters ("0123456789.-").getDoubleValue() / 100.0;
}
} // namespace

KelzorAudioProcessorEditor::KelzorAudioProcessorEditor (KelzorAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      soundControlsSection ("SOUND CONTROLS / PERSONALITY", Palette::mintGlow)
{
    // Children that set no look-and-feel of their own draw with this one.
    setLookAndFeel (&lookAndFeel);
    // paint covers every pixel, with either the image or a fill, which is what opaque promises.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setSize (EditorShape::initialWidth, EditorShape::initialHeight);
    setResizable (true, true);
    // Re-applies the initial size through the constrainer now that the limits and ratio are set.
    EditorShape::applyTo (*this);

    // The language is a string property on the state, not a parameter. Any value starting with
    // "pt" selects Portuguese (1); anything else, including a missing property (default "en"),
    // gives English (0).
    currentUiLanguage = processorRef.apvts.state.getProperty ("uiLanguage", "en").toString().startsWith ("pt") ? 1 : 0;

    for (auto* panel : std::initializer_list<juce::Component*> { &topNavigation, &bassVision, &varnifyCore, &instrumentProfile,
                                                                 &tuner, &soundControlsSection, &engineSelector,
                                                                 &cognitiveSnapshots, &footer })
        addAndMakeVisible (panel);
    // Added but not made visible; setAdvancedVisible, called with false below, decides when this
    // panel shows.
    addChildComponent (advancedDna);
    addChildComponent (tooltipOverlay);

    // Keeps a pointer to the parameter's live atomic value, so it can be read later without a
    // lookup by ID.
    modeValue = processorRef.apvts.getRawParameterValue ("mode");
    buildTopBarControls();
    buildModeButtons();
    buildMacroKnobs();

    learnToneButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    learnToneButton.setColour (juce::TextButton::textColourOffId, Palette::mintGlow);
    helpTexts.bind (helpTextForLearnTone, { &learnToneButton });
    learnToneButton.onClick = [this] { processorRef.startLearnTone(); };
    addAndMakeVisible (learnToneButton);

    wirePanelCallbacks();
    setAdvancedVisible (false);
    // Runs after every control exists. The second argument is false here and true where the user
    // changes the language, just as with setTooltipsEnabled.
    applyLanguage (currentUiLanguage, false);

    lastTickMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (tickMs);

    // The standalone wrapper starts with its input muted; undo that once per user.
    if (processorRef.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        juce::MessageManager::callAsync ([safe = SafePointer<KelzorAudioProcessorEditor> (this)]
        {
            // Runs after construction on the message loop; if the editor was deleted first, the
            // SafePointer is null and nothing happens.
            if (safe != nullptr)
                safe->unmuteStandaloneInputOnce();
        });
}

// The processor's window is built here, with the rest of the editor, so that
// the engine compiles and runs without the interface (the state fuzzer does).
juce::AudioProcessorEditor* KelzorAudioProcessor::createEditor()
{
    // Ownership of the new editor passes to the caller.
    return new KelzorAudioProcessorEditor (*this);
}

KelzorAudioProcessorEditor::~KelzorAudioProcessorEditor()
{
    // Clears the look-and-feel before the member it points to is destroyed with the rest of the
    // editor, as JUCE expects.
    setLookAndFeel (nullptr);
}

void KelzorAudioProcessorEditor::buildTopBarControls()
{
    // IDs start at 1, so LIVE, SYNTH, HYBRID line up with the mode parameter's choices 0, 1, 2
    // through the attachment. The box is added hidden.
    modeBox.addItemList ({ "LIVE", "SYNTH", "HYBRID" }, 1);
    addChildComponent (modeBox);
    modeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (processorRef.apvts, "mode", modeBox);

    for (int i = 0; i < EditorTexts::numScenes; ++i)
        snapshotPresetBox.addItem (EditorTexts::sceneNames[(size_t) i].english, i + 1);
    snapshotPresetBox.setColour (juce::ComboBox::textColourId, Palette::frostWhite);
    helpTexts.bind (helpTextForSnapshotPreset, { &snapshotPresetBox });
    // Shows the processor's active scene before onChange is set, so filling the box recalls
    // nothing.
    selectSceneIndexQuietly (processorRef.getActiveCognitiveSnapshot());
    snapshotPresetBox.onChange = [this]
    {
        const int index = snapshotPresetBox.getSelectedItemIndex();
        // -1 means nothing is selected, so nothing is recalled.
        if (index < 0)
            return;
        processorRef.recallCognitiveSnapshot (index);
        // After a recall, the engine selector and snapshot panel refresh to show the recalled
        // state.
        engineSelector.refresh();
        cognitiveSnapshots.refresh();
    };
    addAndMakeVisible (snapshotPresetBox);

    for (auto* button : { &saveButton, &loadButton })
    {
        button->setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
        button->setColour (juce::TextButton::textColourOffId, Palette::mintGlow);
        addAndMakeVisible (button);
    }
    saveButton.onClick = [this] { saveUserPreset(); };
    loadButton.onClick = [this] { loadUserPreset(); };
    helpTexts.bind (bilingualText (EditorTexts::saveTooltip), { &saveButton });
    helpTexts.bind (bilingualText (EditorTexts::loadTooltip), { &loadButton });

    languageBox.addItem ("EN", 1);
    languageBox.addItem ("PT-BR", 2);
    helpTexts.bind (bilingualText (EditorTexts::languageTooltip), { &languageBox });
    // ID 2 (PT-BR) selects Portuguese (1); every other ID, including 0 for no selection, selects
    // English.
    languageBox.onChange = [this] { applyLanguage (languageBox.getSelectedId() == 2 ? 1 : 0, true); };
    addAndMakeVisible (languageBox);

    // The button flips its own toggle state on each click, and onClick then reads the new state.
    tipsButton.setClickingTogglesState (true);
    helpTexts.bind (helpTextForTips, { &tipsButton });
    tipsButton.onClick = [this] { setTooltipsEnabled (tipsButton.getToggleState(), true); };
    addAndMakeVisible (tipsButton);
    // The property defaults to true, so tips start on when the state has none. false is passed
    // here, and true is passed from the button click.
    setTooltipsEnabled (processorRef.apvts.state.getProperty ("uiTooltipsEnabled", true), false);
}

void KelzorAudioProcessorEditor::buildModeButtons()
{
    for (int i = 0; i < numModes; ++i)
    {
        auto& button = modeButtons[(size_t) i];
        helpTexts.bind ([i] { return helpTextForMode ((size_t) i); }, { &button });
        button.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
        button.setColour (juce::TextButton::textColourOffId, Palette::steelGrey);
        // Choices 0, 1, 2 map to normalised 0, 0.5, 1, the three steps of the three choices the
        // mode box lists; HYBRID (choice 2) writes 1.0.
        const float normalised = 0.5f * (float) EditorTexts::modeButtons[(size_t) i].modeChoice;
        button.onClick = [this, normalised]
        {
            if (auto* mode = processorRef.apvts.getParameter ("mode"))
                mode->setValueNotifyingHost (normalised);
        };
        // The SYNTH entry has shown set to false, so its button is added hidden and is not made
        // visible here.
        if (EditorTexts::modeButtons[(size_t) i].shown)
            addAndMakeVisible (button);
        else
            addChildComponent (button);
    }
}

void KelzorAudioProcessorEditor::buildMacroKnobs()
{
    for (int i = 0; i < numMacros; ++i)
    {
        const auto& macro = EditorTexts::macros[(size_t) i];
        auto& knob = macroSliders[(size_t) i];
        knob.setComponentID ("macroKnob" + juce::String (i));
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setMouseDragSensitivity (145);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 19);
        knob.setColour (juce::Slider::rotarySliderFillColourId, macro.accentIsPink ? Palette::hotPink : Palette::mintGlow);
        knob.setColour (juce::Slider::textBoxTextColourId, Palette::mistGrey);
        knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (knob);

        auto& label = macroLabels[(size_t) i];
        label.setText (macro.english, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (Fonts::sans (9.5f, true));
        label.setColour (juce::Label::textColourId, Palette::mistGrey);
        addAndMakeVisible (label);
        // One help text is bound to both the knob and its label.
        helpTexts.bind ([i] { return helpTextForMacro ((size_t) i); }, { &knob, &label });

        // The attachment replaces a slider's text functions when it is made, so
        // the percent texts go in after it.
        macroAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processorRef.apvts, macro.parameterId, knob));
        knob.textFromValueFunction = percentText;
        // percentText multiplies by 100 and valueFromPercentText divides by 100, so text and value
        // convert both ways: "42%" ↔ 0.42.
        knob.valueFromTextFunction = valueFromPercentText;
        // Refreshes the text box with the new function, since the attachment had already set its
        // text.
        knob.updateText();
    }
}

void KelzorAudioProcessorEditor::wirePanelCallbacks()
{
    cognitiveSnapshots.onAdvanced = [this] { setAdvancedVisible (true); };
    cognitiveSnapshots.onSnapshotRecalled = [this] (int slot)
    {
        // Updated quietly, because a change notification would run the box's onChange and recall
        // the same slot a second time.
        selectSceneIndexQuietly (slot);
        engineSelector.refresh();
    };
    cognitiveSnapshots.onSnapshotCaptured = [this] (int slot) { selectSceneIndexQuietly (slot); };
    advancedDna.onClose = [this] { setAdvancedVisible (false); };
}

void KelzorAudioProcessorEditor::selectSceneIndexQuietly (int index)
{
    // An index outside the box's items (negative, or 10 and above) clears the selection with ID 0;
    // otherwise slot 3 selects ID 4.
    const int id = juce::isPositiveAndBelow (index, snapshotPresetBox.getNumItems()) ? snapshotPresetBox.getItemId (index) : 0;
    snapshotPresetBox.setSelectedId (id, juce::dontSendNotification);
}

void KelzorAudioProcessorEditor::unmuteStandaloneInputOnce()
{
    StandaloneInputUnmute::applyToStandaloneWrapper();
}

void KelzorAudioProcessorEditor::notifyHostOfInterfaceChange()
{
    // Tells the host that state outside the parameters has changed.
    processorRef.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
}

//==============================================================================
void KelzorAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Falls back to a flat fill until a resize with a non-empty size has built the image.
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);
    else
        g.fillAll (Palette::voidTop);
}

void KelzorAudioProcessorEditor::rebuildBackgroundImage()
{
    const int w = getWidth(), h = getHeight();
    // An empty size leaves the current image as it is.
    if (w <= 0 || h <= 0)
        return;

    // Opaque: the gradient covers every pixel, and an opaque image copies faster
    // under the panels' every repaint.
    backgroundImage = juce::Image (juce::Image::RGB, w, h, true);
    juce::Graphics g (backgroundImage);
    // A diagonal gradient from the top-left corner to the bottom-right, with an extra stop at 34%
    // of the way.
    juce::ColourGradient gradient (juce::Colour (0xff151b22), 0.0f, 0.0f, Palette::voidTop, (float) w, (float) h, false);
    gradient.addColour (0.34, juce::Colour (0xff0d1218));
    g.setGradientFill (gradient);
    g.fillAll();

    const juce::Rectangle<float> all (0.0f, 0.0f, (float) w, (float) h);
    drawScanlineTexture (g, all, 0.42f);
    // Uses the same scale as the layout, so the frame insets keep pace with the panels.
    const float s = makeEditorMetrics (getLocalBounds()).scale;
    drawFramedPanel (g, all.reduced (4.0f * s), 14.0f * s, 2.0f * s, Palette::dimGrey, Palette::voidBottom);
    g.setColour (withAlphaByte (Palette::black, 115));
    g.drawRoundedRectangle (all.reduced (8.0f * s), 11.0f * s, 2.0f * s);
}

void KelzorAudioProcessorEditor::resized()
{
    // The shape check runs first; any correction happens later on the message loop, and resized
    // runs again then.
    shapeKeeper.sizeChanged();
    // Rebuilt on every resize because the image has the editor's exact size.
    rebuildBackgroundImage();
    const auto l = EditorLayout::forSize (getWidth(), getHeight());

    topNavigation.setBounds (l.topNavigation);
    tipsButton.setBounds (l.tipsButton);
    languageBox.setBounds (l.languageBox);
    loadButton.setBounds (l.loadButton);
    saveButton.setBounds (l.saveButton);
    snapshotPresetBox.setBounds (l.snapshotPresetBox);
    for (int i = 0; i < numModes; ++i)
        modeButtons[(size_t) i].setBounds (l.modeButtons[(size_t) i]);
    footer.setBounds (l.footer);
    bassVision.setBounds (l.bassVision);
    varnifyCore.setBounds (l.varnifyCore);
    instrumentProfile.setBounds (l.instrumentProfile);
    tuner.setBounds (l.tuner);
    learnToneButton.setBounds (l.learnToneButton);
    soundControlsSection.setBounds (l.soundControlsSection);
    cognitiveSnapshots.setBounds (l.cognitiveSnapshots);
    engineSelector.setBounds (l.engineSelector);
    for (int i = 0; i < numMacros; ++i)
    {
        macroLabels[(size_t) i].setBounds (l.macroLabels[(size_t) i]);
        macroSliders[(size_t) i].setBounds (l.macroSliders[(size_t) i]);
    }
    advancedDna.setBounds (l.advancedDna);

    if (advancedVisible)
        advancedDna.toFront (true);
    // The tooltip overlay is raised last so it sits above everything; false means it does not take
    // keyboard focus.
    tooltipOverlay.toFront (false);
}
