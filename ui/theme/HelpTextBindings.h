#pragma once

#include <functional>
#include <initializer_list>
#include <vector>
#include <juce_gui_basics/juce_gui_basics.h>

// The help texts of a group of controls, each group of controls bound to the
// function that builds its text, so that all of them can be built again in the
// interface language now current. A panel (and the editor) binds its controls
// once when it builds them and renews the bindings when the language changes;
// nothing is built between two switches, so showing a balloon costs no more
// than reading a stored text.
//
// Controls are held by address: the owner declares its bindings after the
// controls they name, so that they are destroyed first.
class HelpTextBindings
{
public:
    // Builds the text of a binding in the language current when it is called.
    using Source = std::function<juce::String()>;

    HelpTextBindings() = default;

    // Binds the controls to one text and sets it on them now.
    void bind (Source source, std::initializer_list<juce::SettableTooltipClient*> controls);

    // Builds every bound text again and sets it on its controls.
    void renew() const;

private:
    // Sets a help text on a control, and on the parts the framework builds inside
    // some controls with a copy of their text (a slider's text box and buttons,
    // which copy it only when they are made).
    static void apply (juce::SettableTooltipClient& control, const juce::String& text);

    struct Binding
    {
        Source source;
        std::vector<juce::SettableTooltipClient*> controls;
    };

    static void set (const Binding& binding);

    std::vector<Binding> bindings;

    JUCE_DECLARE_NON_COPYABLE (HelpTextBindings)
};
