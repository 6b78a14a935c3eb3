#include "ui/theme/UiLanguage.h"

int currentUiLanguage = 0;

juce::String textForLanguage (const char* english, const char* portuguese)
{
    return currentUiLanguage == 1 ? juce::String::fromUTF8 (portuguese) : juce::String (english);
}
