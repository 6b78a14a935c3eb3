/*
 * Turns a display state, signal flag and tracked pitch into a TunerReading holding the numbers,
 * texts and flags the tuner paints. compute does all the arithmetic and text choice. The colour
 * getters and needleFraction only derive from the stored fields. showsSameAs lets a caller skip a
 * repaint when texts and flags are unchanged.
 */
#include "ui/panels/TunerReading.h"

#include <cmath>

#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

namespace
{
constexpr float lowestPitchHz = 20.0f;
constexpr double inTuneCents = 5.0;

// Cents from the nearest equal-tempered note around A = 440 Hz; the note is the
// note number rounded half away from zero, so the result lies in -50..50.
double centsFromNearestNote (double hz)
{
    // Note number with A = 440 Hz at 69. For 110 Hz, log2 (0.25) = -2 gives 45 and 0 cents; for
    // 113 Hz it gives about 45.47, rounded to 45, so about +46.6 cents.
    const double noteNumber = 12.0 * std::log2 (hz / 440.0) + 69.0;
    return 100.0 * (noteNumber - std::round (noteNumber));
}
} // namespace

TunerReading TunerReading::compute (bool displayOn, bool signalPresent, float trackedPitchHz)
{
    TunerReading r;
    r.displayOn = displayOn;

    const bool signal = displayOn && signalPresent;
    // With no signal, the display off, or a NaN or infinite pitch, f is 0, which fails the 20 Hz
    // test below.
    const float f = signal && std::isfinite (trackedPitchHz) ? trackedPitchHz : 0.0f;
    r.pitchShown = f > lowestPitchHz;

    if (r.pitchShown)
    {
        r.frequencyHz = f;
        r.cents = centsFromNearestNote ((double) f);
        // A strict test: a reading of exactly 5 cents is not in tune.
        r.inTune = std::abs (r.cents) < inTuneCents;
    }

    // Display off comes first, so "OFF" shows whatever the input is.
    if (! displayOn)
    {
        r.noteText = "OFF";
        r.frequencyText = textForLanguage ("DISPLAY", "VISOR");
        r.statusText = textForLanguage ("TRACKING REMAINS ACTIVE", "RASTREAMENTO CONTINUA ATIVO");
    }
    else if (r.pitchShown)
    {
        r.noteText = noteNameForFrequency (f);
        r.frequencyText = formatOneDecimal ((double) f) + " Hz";
        r.statusText = formatOneDecimal (r.cents) + " cents";
    }
    else
    {
        r.noteText = "--";
        r.frequencyText = textForLanguage ("NO SIGNAL", "SEM SINAL");
        r.statusText = textForLanguage ("PLAY A NOTE", "TOQUE UMA NOTA");
    }
    return r;
}

float TunerReading::needleFraction() const noexcept
{
    // Clamped, then -50..50 maps to 0..1; -25 cents gives 0.25.
    return (float) ((juce::jlimit (-50.0, 50.0, cents) + 50.0) / 100.0);
}

juce::Colour TunerReading::noteColour() const
{
    if (! displayOn)
        return Palette::steelGrey;
    return inTune ? Palette::mintGlow : Palette::frostWhite;
}

juce::Colour TunerReading::statusColour() const
{
    if (! pitchShown)
        return Palette::steelGrey;
    return needleColour();
}

juce::Colour TunerReading::needleColour() const
{
    return inTune ? Palette::mintGlow : Palette::hotPink;
}

bool TunerReading::showsSameAs (const TunerReading& other) const
{
    // frequencyHz and cents are left out. The colours follow from the three flags compared here.
    return displayOn == other.displayOn && pitchShown == other.pitchShown && inTune == other.inTune
        && noteText == other.noteText && frequencyText == other.frequencyText && statusText == other.statusText;
}
