/*
 * Holds the process-wide language flag and builds interface and help texts from it, picking the
 * Portuguese string only when the flag is 1 and joining help parts under fixed headings.
 */
#include "ui/theme/UiLanguage.h"

int currentUiLanguage = 0;

namespace
{
bool isPortuguese() { return currentUiLanguage == 1; }
} // namespace

juce::String textForLanguage (const char* english, const char* portuguese)
{
    // Portuguese literals are decoded as UTF-8; English ones are taken as plain ASCII.
    if (isPortuguese())
        return juce::String::fromUTF8 (portuguese);
    return juce::String (english);
}

juce::String makeHelpTextEnglish (const char* title, const char* what, const char* sound, const char* how)
{
    return juce::String (title) + "\nWHAT IT IS: " + what + "\nIN THE SOUND: " + sound + "\nHOW TO USE: " + how;
}

juce::String makeHelpTextPortuguese (const juce::String& title, const juce::String& what,
                                     const juce::String& sound, const juce::String& how)
{
    // "É" is not ASCII: the heading is decoded as UTF-8 like every other Portuguese text.
    return title + juce::String::fromUTF8 ("\nO QUE É: ") + what
         + "\nNO SOM: " + sound
         + "\nCOMO USAR: " + how;
}
