#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "ui/panels/AdvancedDnaLayout.h"

// One effect module of the DNA Lab: its on/off switch, its MIX knob and the
// knob's caption, bound to the module's two parameters. The controls are
// children of the panel; this class configures, places and colours them.
class DnaModuleControls
{
public:
    DnaModuleControls() = default;

    // Builds the controls as children of `parent` and binds them; `accent` lights
    // the switch while the module is on and colours the knob. The panel gives
    // them their help texts.
    void configure (juce::Component& parent, juce::AudioProcessorValueTreeState& apvts,
                    const juce::String& caption, const char* onParameterId, const char* mixParameterId,
                    juce::Colour accent);

    // Shows the switch's state: lit in the accent with the knob enabled, or idle
    // with the knob disabled and dimmed. Touches the controls only when the state
    // differs from what they show.
    void showSwitchState();

    void place (const AdvancedDnaLayout::ModulePlace& place, float scale);

    // The caption is the same in both languages; it is set only when it differs.
    void setCaption (const juce::String& caption);

    juce::TextButton& getSwitch() noexcept { return moduleSwitch; }
    juce::Slider& getMixKnob() noexcept { return mixKnob; }
    juce::Label& getMixCaption() noexcept { return mixCaption; }

    // The alpha a knob is drawn with while its module is off.
    static constexpr float dimmedAlpha = 0.46f;

private:
    juce::Colour accent;
    int shownOn = -1;   // -1 until the first showSwitchState

    juce::TextButton moduleSwitch;
    juce::Slider mixKnob;
    juce::Label mixCaption;
    // Declared after the controls, so destroyed before them.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> switchAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DnaModuleControls)
};
