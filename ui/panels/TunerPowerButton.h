#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small round power switch of the tuner display: a toggle that flips on
// every click and never takes the keyboard focus. The tuner gives it its help
// text, with its own, so that both follow the interface language.
class TunerPowerButton : public juce::Button
{
public:
    TunerPowerButton();

    // Side of the button in pixels for a panel scale: 25 s kept within 22..28.
    static int sideFor (float scale);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerPowerButton)
};
