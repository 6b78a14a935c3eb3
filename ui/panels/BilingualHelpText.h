#pragma once

#include <juce_core/juce_core.h>

#include "ui/theme/UiLanguage.h"

// One help text in both interface languages: title, what it is, what it does to
// the sound, how to use it. The Portuguese parts are UTF-8. Display panels keep
// tables of these for their hover areas and build the text only when asked.
struct BilingualHelpText
{
    const char* english[4];
    const char* portuguese[4];

    // The help text in the current interface language.
    juce::String build() const
    {
        if (currentUiLanguage == 1)
            return makeHelpTextPortuguese (juce::String::fromUTF8 (portuguese[0]), juce::String::fromUTF8 (portuguese[1]),
                                           juce::String::fromUTF8 (portuguese[2]), juce::String::fromUTF8 (portuguese[3]));
        return makeHelpTextEnglish (english[0], english[1], english[2], english[3]);
    }
};
