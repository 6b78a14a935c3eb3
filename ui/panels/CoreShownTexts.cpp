/*
 * Each getter turns what its text shows into one integer key, and update rebuilds the string only
 * when that key differs from the key the string was made for. Keys carry the value at printed
 * precision in their upper part, with a language bit and a flag bit in the lowest two bits.
 */
#include "ui/panels/CoreShownTexts.h"

#include <cmath>

#include "ui/theme/ValueTexts.h"

namespace
{
// A value's key at the precision it is printed with: its tenths, rounded half
// away from zero like formatOneDecimal.
juce::int64 tenths (double value)
{
    // Every non-finite value shares key 0; the clamp keeps the product within int64 range.
    // Example: 1.25 gives 12.5, rounded to 13.
    return std::isfinite (value) ? (juce::int64) std::round (juce::jlimit (-1.0e15, 1.0e15, value) * 10.0) : 0;
}

// Packs a language and a flag with a value key.
juce::int64 keyOf (int language, bool flag, juce::int64 value)
{
    // Only language 1 sets the bit, so every other language shares the key of language 0. Example:
    // value 5, flag set, language 1 gives 23.
    return value * 4 + (flag ? 2 : 0) + (language == 1 ? 1 : 0);
}
} // namespace

const juce::String& CoreShownTexts::title (int language)
{
    // The title's key is the language number itself.
    return update (titleText, language, [] { return VarnifyCoreTexts::title(); });
}

const juce::String& CoreShownTexts::pitch (int language, bool signalPresent, float pitchHz)
{
    // Without a signal the note is -1, so every silent frame shares one key.
    const juce::int64 note = signalPresent ? midiNoteForFrequency (pitchHz) : -1;
    return update (pitchText, keyOf (language, signalPresent, note + 2000),
                   [&] { return VarnifyCoreTexts::pitchText (signalPresent, pitchHz); });
}

const juce::String& CoreShownTexts::flux (int language, float value)
{
    return update (fluxText, keyOf (language, false, tenths (value * 100.0f)), [&] { return VarnifyCoreTexts::fluxText (value); });
}

const juce::String& CoreShownTexts::status (int language, bool learning, float learnProgress, bool varnifyEnabled, bool signalPresent)
{
    // Which line shows, then the progress when learning.
    const int line = learning ? 0 : ! varnifyEnabled ? 1 : signalPresent ? 2 : 3;
    // Example: learning at progress 0.5 gives 0 + 4 × (500 + 1) = 2004; a non-learning line keeps
    // just its number 1 to 3.
    const juce::int64 value = line + 4 * (learning ? tenths (learnProgress * 100.0f) + 1 : 0);
    return update (statusText, keyOf (language, false, value),
                   [&] { return VarnifyCoreTexts::statusText (learning, learnProgress, varnifyEnabled, signalPresent); });
}

const juce::String& CoreShownTexts::readout (int readout, const VarnifyCoreTexts::Readings& r)
{
    juce::int64 value = 0;
    switch (readout)
    {
        case VarnifyCoreTexts::energy: value = roundedPercent (r.energy); break;
        case VarnifyCoreTexts::input: value = tenths (r.inputLevelDb); break;
        case VarnifyCoreTexts::dynamic: value = tenths (r.dynamicRangeDb); break;
        case VarnifyCoreTexts::lowFocus: value = roundedPercent (r.lowFocus); break;
        default: value = tenths (r.stability * 100.0f); break;
    }
    // An out-of-range readout is clamped to the first or last slot. The key passes language 0, so
    // a readout's text is not rebuilt when only the language changes.
    auto& shown = readoutTexts[(size_t) juce::jlimit (0, VarnifyCoreTexts::numReadouts - 1, readout)];
    return update (shown, keyOf (0, r.signalPresent, value), [&] { return VarnifyCoreTexts::readoutValue (readout, r); });
}
