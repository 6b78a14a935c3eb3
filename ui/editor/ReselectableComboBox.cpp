/*
 * Routes every popup pick and arrow-key step through choose, which makes the box notify its
 * listeners even when the pick is the item already shown. The popup is a copy of the box's root
 * menu with the selected id ticked; its asynchronous result goes to choose. The arrow keys go
 * through chooseNeighbour, which skips disabled items. Both notify synchronously.
 */
#include "ui/editor/ReselectableComboBox.h"

namespace
{
// The box's own text label, which the look and feel sizes the popup's items by.
juce::Label* textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}
} // namespace

void ReselectableComboBox::showPopup()
{
    // A copy, so ticking items here leaves the box's own menu untouched.
    auto menu = *getRootMenu();
    if (menu.getNumItems() > 0)
    {
        const int selectedId = getSelectedId();
        // The true flag walks into submenus as well; entries with id 0, such as separators and
        // headers, keep their tick state.
        for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
        {
            auto& item = iterator.getItem();
            if (item.itemID != 0)
                item.isTicked = item.itemID == selectedId;
        }
    }
    else
    {
        // An empty box shows one disabled line with the no-choices text, so the popup still opens.
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);
    }

    auto& lf = getLookAndFeel();
    menu.setLookAndFeel (&lf);
    // Stands in when the box has no Label child, because the look and feel's call takes a label
    // reference.
    juce::Label fallbackLabel;
    auto* textLabel = textLabelOf (*this);
    const auto options = lf.getOptionsForComboBoxPopupMenu (*this, textLabel != nullptr ? *textLabel : fallbackLabel);
    menu.showMenuAsync (options, [safe = SafePointer<ReselectableComboBox> (this)] (int result)
    {
        if (safe == nullptr)
            return;
        safe->hidePopup();
        // A result of 0 means the menu was dismissed without a pick, so nothing is chosen.
        if (result != 0)
            safe->choose (result);
    });
}

bool ReselectableComboBox::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::leftKey)
    {
        chooseNeighbour (-1);
        return true;
    }
    if (key == juce::KeyPress::downKey || key == juce::KeyPress::rightKey)
    {
        chooseNeighbour (1);
        return true;
    }
    return juce::ComboBox::keyPressed (key);
}

void ReselectableComboBox::choose (int itemId)
{
    // The framework reports a change of item only: passing through "nothing
    // selected" (quietly, never painted) makes the same item a change too.
    if (itemId == getSelectedId())
        setSelectedId (0, juce::dontSendNotification);
    setSelectedId (itemId, juce::sendNotificationSync);
}

void ReselectableComboBox::chooseNeighbour (int delta)
{
    // The search starts one step from the selection and stops at either end, never wrapping. With
    // 5 items, index 2 selected and delta -1, it tries 1 and then 0. With nothing selected (-1),
    // delta +1 starts at 0 and delta -1 does nothing.
    for (int i = getSelectedItemIndex() + delta; juce::isPositiveAndBelow (i, getNumItems()); i += delta)
    {
        if (isItemEnabled (getItemId (i)))
        {
            setSelectedItemIndex (i, juce::sendNotificationSync);
            return;
        }
    }
}
