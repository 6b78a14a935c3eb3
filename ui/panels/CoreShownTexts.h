#pragma once

#include <array>

#include <juce_core/juce_core.h>

#include "ui/panels/VarnifyCoreTexts.h"

// The texts the adaptive-core panel shows in a frame, kept between frames and
// made again only when what they show changes (a language, a note, a value at
// the precision it is printed with), so that a frame of a steady picture builds
// no strings.
class CoreShownTexts
{
public:
    const juce::String& title (int language);
    const juce::String& pitch (int language, bool signalPresent, float pitchHz);
    const juce::String& flux (int language, float flux);
    const juce::String& status (int language, bool learning, float learnProgress, bool varnifyEnabled, bool signalPresent);
    const juce::String& readout (int readout, const VarnifyCoreTexts::Readings& r);

private:
    // A text with the key it was made for.
    struct Shown
    {
        juce::int64 key = -1;
        juce::String text;
    };

    template <typename Make>
    static const juce::String& update (Shown& shown, juce::int64 key, Make&& make)
    {
        if (shown.key != key)
        {
            shown.text = make();
            shown.key = key;
        }
        return shown.text;
    }

    Shown titleText, pitchText, fluxText, statusText;
    std::array<Shown, VarnifyCoreTexts::numReadouts> readoutTexts;
};
