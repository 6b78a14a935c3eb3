#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"

// The quick-recall card: slot buttons A to D recall snapshot slots 0 to 3,
// CAPTURE stores the current sound into the selected slot after a confirming
// second click within 2500 ms, ADVANCED asks the editor for the DNA Lab.
class CognitiveSnapshotComponent : public juce::Component,
                                   public juce::Timer
{
public:
    static constexpr int numSlots = 4;
    static constexpr int confirmationMs = 2500;

    explicit CognitiveSnapshotComponent (KelzorAudioProcessor& processor);
    ~CognitiveSnapshotComponent() override;

    // Shows the processor's active slot and the slot names. Called on every
    // editor tick: it only touches the buttons and repaints when the active slot,
    // a slot name or the interface language changed.
    void refresh();

    // Re-texts CAPTURE and ADVANCED and the buttons' help texts, then refreshes.
    void applyLanguage();

    // Ends a pending capture confirmation.
    void disarmCapture();

    // The CAPTURE button's action: arms the selected slot, or stores it when it
    // is the armed slot.
    void captureClicked();

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The confirmation window ran out.
    void timerCallback() override;

    int getSelectedSlot() const noexcept { return selectedSlot; }
    int getArmedSlot() const noexcept { return armedSlot; }
    bool isCaptureArmed() const noexcept { return captureArmed; }
    juce::TextButton& getSlotButton (int slot);
    juce::TextButton& getCaptureButton() noexcept { return captureButton; }
    juce::TextButton& getAdvancedButton() noexcept { return advancedButton; }

    // Texts in the interface language.
    static juce::String slotLetter (int slot);
    static juce::String idleCaptureText();
    static juce::String confirmCaptureText (int slot);
    // The name a slot button shows: the stored name in English, the slot's fixed
    // name in Portuguese.
    static juce::String slotDisplayName (int slot, const juce::String& storedName);
    // Letter and name on two lines, e.g. "A\nSTUDIO SESSION".
    static juce::String slotButtonText (int slot, const juce::String& name);

    struct Layout
    {
        std::array<juce::Rectangle<int>, numSlots> slots;
        juce::Rectangle<int> capture, advanced;
    };
    // Where the buttons go inside the panel's local bounds at scale s.
    static Layout layoutFor (juce::Rectangle<int> localBounds, float scale);

private:
    // Raises a flag whenever the state document changes in a way that can change
    // a slot's name: a record added, removed, reordered or renamed, or the whole
    // document replaced (a state or preset load). Reading the names only then
    // keeps the per-tick refresh free of string building.
    class NameChangeWatcher final : private juce::ValueTree::Listener
    {
    public:
        explicit NameChangeWatcher (juce::ValueTree& stateToWatch);
        ~NameChangeWatcher() override;
        // True once after each change.
        bool consumeChange() noexcept;

    private:
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed = true; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed = true; }
        void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed = true; }
        void valueTreeRedirected (juce::ValueTree&) override { changed = true; }

        juce::ValueTree& state;
        bool changed = true;

        JUCE_DECLARE_NON_COPYABLE (NameChangeWatcher)
    };

    void slotClicked (int slot);
    void advancedClicked();

    KelzorAudioProcessor& processor;
    std::array<juce::TextButton, numSlots> slotButtons;
    juce::TextButton captureButton { "CAPTURE" };
    juce::TextButton advancedButton { "ADVANCED" };
    HelpTextBindings helpTexts;   // after the buttons it names

public:
    // Installed by the editor; an unset callback is skipped. Each is called after
    // the panel has finished its own work, and the panel refreshes after it returns.
    std::function<void()> onAdvanced;
    std::function<void (int)> onSnapshotRecalled; // the slot a slot button recalled
    std::function<void (int)> onSnapshotCaptured; // the slot a confirmed CAPTURE stored

private:
    int selectedSlot = 0;
    int armedSlot = -1;
    bool captureArmed = false;

    NameChangeWatcher nameWatcher;
    int shownActive = -1;   // what the slot buttons show; -1 forces the next refresh
    int shownLanguage = -1;
    CachedLayer staticLayer; // card and header: they change only with the language

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CognitiveSnapshotComponent)
};
