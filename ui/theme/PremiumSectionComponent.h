#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/theme/CachedLayer.h"

// A passive backdrop: a panel card with a title strip, drawn behind a group of
// controls that are not its children. The owner changes the title by assigning
// `title` and repainting.
class PremiumSectionComponent : public juce::Component
{
public:
    PremiumSectionComponent (juce::String sectionTitle, juce::Colour accent);

    void paint (juce::Graphics& g) override;

    // Text of the title strip, drawn in upper case.
    juce::String title;
    // Accent of the card's top rule and of the strip's dot and rule.
    juce::Colour accentColour;

private:
    // The card does not move: drawn once per size, title, accent and scale.
    CachedLayer card;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PremiumSectionComponent)
};
