#pragma once

#include <array>
#include <optional>
#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/KelzorAudioProcessor.h"
#include "ui/editor/EditorShapeKeeper.h"
#include "ui/editor/ReselectableComboBox.h"
#include "ui/editor/UserPresetOutcome.h"
#include "ui/panels/AdvancedDnaComponent.h"
#include "ui/panels/BassVisionComponent.h"
#include "ui/panels/ChromaticTunerComponent.h"
#include "ui/panels/CognitiveSnapshotComponent.h"
#include "ui/panels/EngineSelectorComponent.h"
#include "ui/panels/FooterStatusComponent.h"
#include "ui/panels/InstrumentProfileComponent.h"
#include "ui/panels/TopNavigationComponent.h"
#include "ui/panels/VarnifyCoreComponent.h"
#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/KelzorLookAndFeel.h"
#include "ui/theme/KelzorTooltipOverlay.h"
#include "ui/theme/PremiumSectionComponent.h"

// The plug-in's window: the panels around a row of six macro knobs, a top bar
// with the mode buttons, scene box, presets, language and tips, and the help
// balloon over everything. One 33 ms timer drives every display.
class KelzorAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit KelzorAudioProcessorEditor (KelzorAudioProcessor&);
    ~KelzorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    // Language (1 Portuguese, 0 English): re-texts the window and its panels,
    // help texts included; with persist the choice is stored and the host told.
    void applyLanguage (int portuguese, bool persist);
    // Help balloons on or off; with persist the choice is stored and the host told.
    void setTooltipsEnabled (bool enabled, bool persist);
    // Opens or closes the DNA Lab over the middle and bottom rows.
    void setAdvancedVisible (bool visible);

    // One tick of the interface clock: the timer runs it while the editor is on
    // screen; tests and the benchmark run it directly.
    void tick();

    // True once the help balloon's delay has passed since `since` on the 32-bit
    // millisecond counter; compared as elapsed time, so it holds across the wrap.
    static bool balloonDelayHasPassed (juce::uint32 now, juce::uint32 since) noexcept;

    // The file side of SAVE and LOAD, as the dialogs hand it over (an empty file:
    // the dialog was cancelled). A save whose extension names another existing
    // file asks first; a refused file is reported to the user.
    void savePresetTo (const juce::File& chosen);
    void loadPresetFrom (const juce::File& file);

    // In the standalone program: undoes the wrapper's input mute, once per user
    // (per settings file). Posted by the constructor; elsewhere it does nothing.
    void unmuteStandaloneInputOnce();
    // What came of the last save or load.
    std::optional<UserPresetOutcome> lastPresetOutcome;

    static constexpr int numMacros = 6;
    static constexpr int numModes = 3;

private:
    friend struct EditorTestAccess;

    void timerCallback() override;

    void buildTopBarControls();
    void buildModeButtons();
    void buildMacroKnobs();
    void wirePanelCallbacks();
    void rebuildBackgroundImage();
    void updateTooltipOverlay();
    void refreshModeButtons();
    void refreshLearnToneButton();
    void selectSceneIndexQuietly (int index);
    void showActiveScene();
    void updateSignalGlow();
    void saveUserPreset();
    void loadUserPreset();
    void writePreset (const juce::File& chosen);
    void reportPresetOutcome (UserPresetOutcome outcome);
    void notifyHostOfInterfaceChange();

    KelzorAudioProcessor& processorRef;
    KelzorLookAndFeel lookAndFeel;
    KelzorTooltipOverlay tooltipOverlay;
    TopNavigationComponent topNavigation { processorRef };
    BassVisionComponent bassVision { processorRef };
    VarnifyCoreComponent varnifyCore { processorRef };
    InstrumentProfileComponent instrumentProfile { processorRef };
    ChromaticTunerComponent tuner { processorRef };
    PremiumSectionComponent soundControlsSection;
    EngineSelectorComponent engineSelector { processorRef };
    CognitiveSnapshotComponent cognitiveSnapshots { processorRef };
    AdvancedDnaComponent advancedDna { processorRef };
    FooterStatusComponent footer { processorRef };
    juce::ComboBox modeBox;
    ReselectableComboBox snapshotPresetBox;   // choosing the shown scene recalls it too
    juce::ComboBox languageBox;
    juce::TextButton saveButton { "SAVE" }, loadButton { "LOAD" }, tipsButton { "TIPS ON" };
    std::array<juce::TextButton, numModes> modeButtons;
    juce::TextButton learnToneButton { "LEARN TONE - 30s" };
    std::array<juce::Slider, numMacros> macroSliders;
    std::array<juce::Label, numMacros> macroLabels;
    HelpTextBindings helpTexts;   // of the controls above; the panels keep their own
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> macroAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> modeAttachment;
    juce::Image backgroundImage;
    std::unique_ptr<juce::FileChooser> presetChooser;
    bool advancedVisible = false;
    bool tooltipsEnabled = true;
    double lastTickMs = 0.0;
    juce::WeakReference<juce::Component> tooltipClient;
    juce::String tooltipText;
    juce::Point<float> tooltipMousePos;
    juce::uint32 tooltipChangeTime = 0;

    // Cached at construction: the tick reads them without a lookup.
    std::atomic<float>* modeValue = nullptr;
    int learnToneKey = -1;   // what the LEARN TONE button shows, so an unchanged tick builds no text

    EditorShapeKeeper shapeKeeper { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelzorAudioProcessorEditor)
};
