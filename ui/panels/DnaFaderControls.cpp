/*
 * Sets up one DNA Lab fader. configure styles the slider from a Style and a track colour, adds the
 * slider and its caption to the parent, then binds the slider to its parameter. place later sizes
 * both controls and rescales the caption font. setCaption only swaps the caption text.
 */
#include "ui/panels/DnaFaderControls.h"

#include "ui/panels/DnaCaptionStyle.h"
#include "ui/theme/Palette.h"

void DnaFaderControls::configure (juce::Component& parent, juce::AudioProcessorValueTreeState& apvts,
                                  const juce::String& captionText, const char* parameterId,
                                  juce::Colour trackColour, const Style& style)
{
    slider.setSliderStyle (style.sliderStyle);
    slider.setMouseDragSensitivity (style.dragSensitivity);
    slider.setTextBoxStyle (style.textBoxPosition, false, style.textBoxWidth, style.textBoxHeight);
    slider.setColour (juce::Slider::trackColourId, trackColour);
    slider.setColour (juce::Slider::thumbColourId, Palette::frostWhite);
    slider.setColour (juce::Slider::backgroundColourId, Palette::deepInk);
    slider.setColour (juce::Slider::textBoxTextColourId, Palette::mistGrey);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    parent.addAndMakeVisible (slider);

    DnaCaptionStyle::apply (caption, captionText, style.captionJustification);
    parent.addAndMakeVisible (caption);

    // The attachment is made last, after the slider is styled and parented. Calling configure
    // again replaces the unique_ptr, which destroys the previous attachment first.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, parameterId, slider);
}

void DnaFaderControls::place (const AdvancedDnaLayout::FaderPlace& where, float scale)
{
    caption.setBounds (where.caption);
    slider.setBounds (where.fader);
    // The caption font is rescaled on every placement, so its height follows the panel scale
    // whenever the layout changes.
    DnaCaptionStyle::setScale (caption, scale);
}

void DnaFaderControls::setCaption (const juce::String& captionText)
{
    caption.setText (captionText, juce::dontSendNotification);
}
