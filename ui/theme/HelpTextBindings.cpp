/*
 * Stores each text source with the controls it feeds so that renew can rebuild every text at once;
 * bind sets its text immediately, and apply also copies it onto a slider's child components.
 */
#include "ui/theme/HelpTextBindings.h"

#include <utility>

void HelpTextBindings::bind (Source source, std::initializer_list<juce::SettableTooltipClient*> controls)
{
    bindings.push_back ({ std::move (source), controls });
    // Set at once, so a control shows its text before the first renew; back() is the entry just
    // pushed.
    set (bindings.back());
}

void HelpTextBindings::renew() const
{
    for (const auto& binding : bindings)
        set (binding);
}

void HelpTextBindings::set (const Binding& binding)
{
    const auto text = binding.source();
    for (auto* control : binding.controls)
        apply (*control, text);
}

void HelpTextBindings::apply (juce::SettableTooltipClient& control, const juce::String& text)
{
    control.setTooltip (text);
    // The combo box hands its text on to its own label itself; the slider does not.
    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        for (auto* part : slider->getChildren())
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (part))
                client->setTooltip (text);
}
