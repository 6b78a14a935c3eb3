#pragma once

#include <juce_core/juce_core.h>

// The interface language of the whole process: 1 is Brazilian Portuguese, any
// other value English. Written only by the editor, read by every text picker and
// panel, on the message thread only.
extern int currentUiLanguage;

// The Portuguese text (UTF-8) when the language is Portuguese, else the English
// text (ASCII).
juce::String textForLanguage (const char* english, const char* portuguese);

// A help text: the title line, then "WHAT IT IS: ", "IN THE SOUND: " and
// "HOW TO USE: " lines.
juce::String makeHelpTextEnglish (const char* title, const char* what, const char* sound, const char* how);

// The same shape under the Portuguese headings "O QUE É: ", "NO SOM: ", "COMO USAR: ".
juce::String makeHelpTextPortuguese (const juce::String& title, const juce::String& what,
                                     const juce::String& sound, const juce::String& how);

// Sets the language for as long as it lives and restores the previous one after
// (tests and pictures that need one language for a while).
struct ScopedUiLanguage
{
    explicit ScopedUiLanguage (int language) : previous (currentUiLanguage) { currentUiLanguage = language; }
    ~ScopedUiLanguage() { currentUiLanguage = previous; }
    ScopedUiLanguage (const ScopedUiLanguage&) = delete;
    ScopedUiLanguage& operator= (const ScopedUiLanguage&) = delete;

private:
    int previous;
};
