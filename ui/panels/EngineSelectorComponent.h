#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"

// The engine matrix: one button per engine of the parameter "engine", the
// current engine's button lit in the panel's accent. While JOKER plays the whole
// card turns pink and the header names the gesture engine.
class EngineSelectorComponent : public juce::Component
{
public:
    static constexpr int numEngines = 5;

    explicit EngineSelectorComponent (KelzorAudioProcessor& processor);
    ~EngineSelectorComponent() override = default;

    // Shows the current engine. Called on every editor tick: it only touches the
    // buttons and repaints when the engine or the interface language changed.
    void refresh();

    // Re-texts the hidden box and the buttons and their help texts, then refreshes.
    void applyLanguage();

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The button of engine `index` (clamped to 0..4).
    juce::TextButton& getEngineButton (int index);
    // The hidden box that carries the parameter attachment.
    const juce::ComboBox& getEngineBox() const noexcept { return engineBox; }

    // The header line in the interface language.
    static juce::String headerText (bool joker);
    // The header line's area inside the panel's bounds at scale s.
    static juce::Rectangle<float> headerArea (juce::Rectangle<float> bounds, float scale);
    // The five buttons' places inside the panel's local bounds at scale s.
    static std::array<juce::Rectangle<int>, numEngines> buttonLayout (juce::Rectangle<int> localBounds, float scale);

private:
    void engineClicked (int index);
    int currentEngine() const;
    void paintStaticLayer (juce::Graphics& g, bool joker) const;

    KelzorAudioProcessor& processor;
    juce::ComboBox engineBox;
    std::array<juce::TextButton, numEngines> engineButtons;
    HelpTextBindings helpTexts;   // after the buttons it names
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> engineAttachment;

    std::atomic<float>* engineValue = nullptr; // cached once; null when the parameter is missing
    int shownEngine = -1;                      // what the buttons show; -1 forces the next refresh
    int shownLanguage = -1;
    CachedLayer staticLayer;                   // card, header and rule: they change only with JOKER and language

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngineSelectorComponent)
};
