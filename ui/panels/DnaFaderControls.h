#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "ui/panels/AdvancedDnaLayout.h"

// One fader of the DNA Lab (a conditioning fader or an EQ band): the slider,
// its caption and the attachment binding it to its parameter. The controls are
// children of the panel; this class configures and places them.
class DnaFaderControls
{
public:
    // How a fader looks and handles.
    struct Style
    {
        juce::Slider::SliderStyle sliderStyle;
        int dragSensitivity;                       // pixels for the full range
        juce::Slider::TextEntryBoxPosition textBoxPosition;
        int textBoxWidth, textBoxHeight;
        juce::Justification captionJustification;
    };

    DnaFaderControls() = default;

    // Builds the controls as children of `parent` and binds the slider to the
    // parameter. The panel gives them their help text.
    void configure (juce::Component& parent, juce::AudioProcessorValueTreeState& apvts, const juce::String& caption,
                    const char* parameterId, juce::Colour trackColour, const Style& style);

    void place (const AdvancedDnaLayout::FaderPlace& place, float scale);

    void setCaption (const juce::String& caption);

    juce::Slider& getSlider() noexcept { return slider; }
    juce::Label& getCaption() noexcept { return caption; }

private:
    juce::Slider slider;
    juce::Label caption;
    // Declared after the slider, so destroyed before it.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DnaFaderControls)
};
