/*
 * Gives each DNA Lab caption label the same text setup, grey colour and bold sans font, and
 * rescales that font with the panel.
 */
#include "ui/panels/DnaCaptionStyle.h"

#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"

void DnaCaptionStyle::apply (juce::Label& label, const juce::String& text, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, Palette::mistGrey);
    label.setFont (Fonts::sans (captionHeight, true));
}

float DnaCaptionStyle::heightAt (float heightAtScaleOne, float scale)
{
    // Scales below 1 are raised to 1: at scale 0.8 a 9-pixel caption stays 9, at 1.5 it becomes
    // 13.5.
    return heightAtScaleOne * juce::jmax (1.0f, scale);
}

void DnaCaptionStyle::setScale (juce::Label& label, float scale)
{
    label.setFont (Fonts::sans (heightAt (captionHeight, scale), true));
}
