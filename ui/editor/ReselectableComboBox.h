#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A combo box that reports every choice the user makes, the item it already
// shows included: the framework's box tells its listeners only about a change of
// item, so choosing the shown item again would do nothing. Choices from the popup
// and from the arrow keys are reported at once (synchronously), so nothing that
// sets the box quietly in the meantime can overtake them. Setting the box from
// code behaves as in the framework.
class ReselectableComboBox : public juce::ComboBox
{
public:
    ReselectableComboBox() = default;

    // The framework's popup (ticked item, look and feel's options); its result is
    // reported even when it is the item already shown.
    void showPopup() override;

    // Up and left choose the previous enabled item, down and right the next one;
    // Return opens the popup.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void choose (int itemId);
    void chooseNeighbour (int delta);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReselectableComboBox)
};
