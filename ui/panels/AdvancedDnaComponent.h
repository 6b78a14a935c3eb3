#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/AdvancedDnaLayout.h"
#include "ui/panels/DnaFaderControls.h"
#include "ui/panels/DnaModuleControls.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/UiMetrics.h"

// The DNA Lab: the expert panel the editor lays over its content area. It
// exposes what the macro knobs do not: the character material, the cabinet and
// a user's impulse-response file, the switch and mix of each effect module, the
// input and output conditioning, the sub-octave and the five EQ bands. Every
// control is bound to its parameter through an attachment, so the panel holds
// no sound state of its own. CLOSE and Escape ask the editor to hide it.
class AdvancedDnaComponent : public juce::Component
{
public:
    static constexpr int numModules = AdvancedDnaLayout::numModules;
    static constexpr int numConditioning = AdvancedDnaLayout::numConditioning;
    static constexpr int numEqBands = AdvancedDnaLayout::numEqBands;
    static constexpr int customCabinetIndex = 5;   // "CUSTOM WAV" in the cabinet choices

    // What the LOAD WAV button says: its own name (idle, and while a file is
    // being decoded), that the user's response is in use, or that the chosen or
    // stored file could not be loaded.
    enum class LoadState { idle, decoding, loaded, failed };

    // The processor must outlive the panel.
    explicit AdvancedDnaComponent (KelzorAudioProcessor& processor);
    ~AdvancedDnaComponent() override;

    // Called by CLOSE and by Escape; unset means nothing happens.
    std::function<void()> onClose;

    // Brings the shown state up to date: the character material's help text,
    // the module switches' colours and knobs, the LOAD WAV text. Called on every
    // editor tick while the panel shows; touches a control only when what it
    // shows changed.
    void refresh();

    // Repaints every fader and knob of the panel: they draw the look and feel's
    // signal glow, and the editor calls this when that glow changes.
    void repaintSliders();

    // Re-texts the panel and its help texts for the interface language without
    // changing a parameter.
    void applyLanguage();

    // The file chooser's result: the chosen file, or nothing when the dialog was
    // cancelled. The engine checks and decodes the file in the background; the
    // panel shows whether it was accepted once it knows. Public so that it can be
    // driven without a dialog.
    void handleChosenImpulseFile (std::optional<juce::File> chosen);

    // What LOAD WAV shows now.
    LoadState getLoadState() const noexcept { return shownLoadState; }
    bool isChooserOpen() const noexcept { return irChooser != nullptr; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    // The scale comes from the editor the panel sits in: placed before it was
    // added, it lays itself out again once it has its parent.
    void parentHierarchyChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;

    // Texts and settings the panel shows, in the interface language.
    static juce::String loadButtonText (LoadState state);
    static juce::String chooserTitle();
    // The file patterns the chooser offers, in lower and upper case (file
    // dialogs on Linux filter case-sensitively).
    static juce::String impulseFilePatterns();

    // Controls, for the editor's tests and the picture program.
    juce::ComboBox& getDnaTypeBox() noexcept { return dnaTypeBox; }
    juce::Label& getDnaTypeLabel() noexcept { return dnaTypeLabel; }
    juce::ComboBox& getCabTypeBox() noexcept { return cabTypeBox; }
    juce::Label& getCabTypeLabel() noexcept { return cabTypeLabel; }
    juce::TextButton& getLoadWavButton() noexcept { return loadWavButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::ComboBox& getOctaveBox() noexcept { return octaveBox; }
    juce::Label& getOctaveLabel() noexcept { return octaveLabel; }
    DnaModuleControls& getModule (int index) { return modules[(size_t) juce::jlimit (0, numModules - 1, index)]; }
    DnaFaderControls& getConditioningFader (int index) { return conditioning[(size_t) juce::jlimit (0, numConditioning - 1, index)]; }
    DnaFaderControls& getEqFader (int index) { return eq[(size_t) juce::jlimit (0, numEqBands - 1, index)]; }

    // The three section cards of the last layout.
    juce::Rectangle<float> getModulesArea() const noexcept { return modulesArea; }
    juce::Rectangle<float> getConditioningArea() const noexcept { return conditioningArea; }
    juce::Rectangle<float> getEqArea() const noexcept { return eqArea; }

private:
    void configureModule (size_t index, const juce::String& caption, const char* onParameterId, const char* mixParameterId);
    void configureConditioningSlider (size_t index, const juce::String& caption, const char* parameterId);
    void configureEqSlider (size_t index, const juce::String& caption, const char* parameterId);
    static void styleBarLabel (juce::Label& label, const juce::String& text);

    void openImpulseChooser();
    int currentCabinet() const;
    LoadState storedResponseState() const;
    void chosenFileFinished (int choice, CustomCabinetPick outcome);
    void showLoadState (int language);
    void showDnaTypeHelp (int language);
    void paintCards (juce::Graphics& g) const;

    KelzorAudioProcessor& processor;

    juce::ComboBox dnaTypeBox;
    juce::Label dnaTypeLabel;
    juce::ComboBox cabTypeBox;
    juce::Label cabTypeLabel;
    juce::TextButton loadWavButton;
    std::unique_ptr<juce::FileChooser> irChooser;   // held while the dialog is open
    juce::TextButton closeButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> dnaTypeAttachment, cabTypeAttachment;

    std::array<DnaModuleControls, numModules> modules;
    std::array<DnaFaderControls, numConditioning> conditioning;

    juce::ComboBox octaveBox;
    juce::Label octaveLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> octaveAttachment;

    std::array<DnaFaderControls, numEqBands> eq;
    // The help texts of the controls above; the character material's follows its
    // selection in refresh.
    HelpTextBindings helpTexts;

    juce::Rectangle<float> modulesArea, conditioningArea, eqArea;
    juce::Rectangle<int> closeButtonArea;
    UiMetrics metrics = makeUiMetrics (1.0f);

    // What refresh compares against, so that an unchanged tick does nothing.
    std::atomic<float>* cabTypeValue = nullptr;   // cached once; null when the parameter is missing
    bool loadFailed = false;
    int choiceNumber = 0;            // the newest chosen file; older answers are ignored
    bool awaitingChoice = false;     // the newest chosen file is still being decoded
    int cabinetAtFailure = 0;
    LoadState shownLoadState = LoadState::idle;
    int shownLoadLanguage = -1;
    int shownDnaHelpRow = -1, shownDnaHelpLanguage = -1;
    int paintedLanguage = -1;
    CachedLayer cardLayer;   // background, cards and headers: they change with size, scale and language

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedDnaComponent)
};
