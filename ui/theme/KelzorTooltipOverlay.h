#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's help balloon: a passive child that shows one help text, drawn by
// the look and feel's drawTooltip. It has no timer and takes no input: the
// pointer passes through it to the controls below, and the editor decides when
// it shows, what and where.
class KelzorTooltipOverlay : public juce::Component
{
public:
    // Starts hidden, opaque (the balloon fills its bounds) and transparent to the mouse.
    KelzorTooltipOverlay();

    void paint (juce::Graphics& g) override;

    // Shows `text` where the look and feel places a balloon for the pointer at
    // `mousePosition` inside `parentArea` (both in the parent's coordinates),
    // in front of its siblings, without taking keyboard focus.
    void showTip (const juce::String& text, juce::Point<int> mousePosition, juce::Rectangle<int> parentArea);

    // Hides the balloon and forgets its text.
    void hideTip();

    juce::String tipText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelzorTooltipOverlay)
};
