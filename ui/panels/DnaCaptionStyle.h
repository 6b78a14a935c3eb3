#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look every caption of the DNA Lab shares: small bold grey text over the
// dark cards. Its font follows the panel scale.
namespace DnaCaptionStyle
{
// Caption font height at scale 1.
inline constexpr float captionHeight = 9.0f;

// Sets the text (without notification), the justification, the grey text
// colour and the caption font at scale 1.
void apply (juce::Label& label, const juce::String& text, juce::Justification justification);

// A caption height at panel scale s: it grows with a larger panel but does not
// shrink below its height at scale 1, where it is already as small as it reads.
float heightAt (float heightAtScaleOne, float scale);

// The caption font at panel scale s.
void setScale (juce::Label& label, float scale);
} // namespace DnaCaptionStyle
