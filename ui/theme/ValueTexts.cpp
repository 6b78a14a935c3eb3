#include "ui/theme/ValueTexts.h"

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/UiLanguage.h"

#include <cmath>
#include <cstdio>

namespace
{
// The decimal digits of a double that holds an integer, without e-notation and
// without a sign on zero ("-0" prints as "0").
juce::String integerDigits (double integralValue)
{
    if (integralValue == 0.0)
        return "0";
    char buffer[400]; // the largest double has 309 digits
    std::snprintf (buffer, sizeof (buffer), "%.0f", integralValue);
    return buffer;
}
} // namespace

bool isSignalPresent (const KelzorAudioProcessor& processor)
{
    return processor.analysis.inputLevelDb.load() > -72.0f;
}

int levelWordStepForBand (float level)
{
    return level > 0.84f ? 3 : level > 0.65f ? 2 : level > 0.38f ? 1 : 0;
}

juce::String levelWordForBand (float level)
{
    switch (levelWordStepForBand (level))
    {
        case 3: return textForLanguage ("HOT", "QUENTE");
        case 2: return textForLanguage ("STRONG", "FORTE");
        case 1: return textForLanguage ("BALANCED", "EQUILIBRADO");
        default: return textForLanguage ("SOFT", "SUAVE");
    }
}

int midiNoteForFrequency (float hz)
{
    if (! std::isfinite (hz) || hz <= 20.0f)
        return -1;
    // Single precision throughout; ties go to the even note.
    const float noteValue = 12.0f * std::log2 (hz / 440.0f) + 69.0f;
    return (int) juce::jlimit (-1000.0f, 1000.0f, std::nearbyint (noteValue));
}

juce::String noteNameForFrequency (float hz)
{
    const int note = midiNoteForFrequency (hz);
    if (note == -1)
        return "--";
    if (note < 0 || note > 127)
        return {};
    return juce::MidiMessage::getMidiNoteName (note, true, true, 3);
}

juce::String formatOneDecimal (double value)
{
    if (! std::isfinite (value))
        return "0.0";

    // From 2^53 on every double is a whole number (and times ten might overflow).
    if (std::abs (value) >= 9007199254740992.0)
        return integerDigits (value) + ".0";

    // Tenths, rounded half away from zero.
    const double tenths = std::round (value * 10.0);
    if (tenths == 0.0)
        return "0.0";

    auto digits = integerDigits (std::abs (tenths));
    if (digits.length() < 2)
        digits = "0" + digits;
    return (tenths < 0.0 ? "-" : "") + digits.dropLastCharacters (1) + "." + digits.getLastCharacters (1);
}

int roundedPercent (float fraction) noexcept
{
    const float percent = fraction * 100.0f;
    return std::isfinite (percent) ? (int) std::nearbyint (juce::jlimit (-1.0e9f, 1.0e9f, percent)) : 0;
}

juce::String formatPercent (float fraction)
{
    return juce::String (roundedPercent (fraction));
}
