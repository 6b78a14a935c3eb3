/*
 * Pins the exact text of displayed values: note names from frequencies, level words per band in
 * two languages, the signal-present threshold read from a processor's analysis, and one-decimal
 * and percent numbers. Each test walks a table of inputs and expected strings, with cases just
 * either side of each boundary and with NaN and both infinities. Each non-finite input must map to
 * a fixed fallback text rather than to a NaN or infinity spelled out.
 */
#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

#include <limits>

namespace
{
// Kept constexpr so they can sit in the case tables; each formatter maps them to its own fallback
// text.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST (ValueTexts, NoteNameForFrequency)
{
    // At 20 Hz or below, and for non-finite input, the result is "--", but 13000 Hz gives an empty
    // string, so the two out-of-range ends differ. 20.5 Hz already names E-1, 440 Hz is A3 and
    // 261.63 Hz is C3 in this numbering.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "--" }, { -440.0f, "--" }, { 20.0f, "--" }, { 20.5f, "E-1" }, { 41.2f, "E0" }, { 55.0f, "A0" },
        { 261.63f, "C3" }, { 277.18f, "C#3" }, { 440.0f, "A3" }, { 12543.85f, "G8" }, { 13000.0f, "" },
        { (float) notANumber, "--" }, { (float) infinity, "--" }, { (float) -infinity, "--" },
    };
    for (const auto& [hz, name] : cases)
        EXPECT_EQ (noteNameForFrequency (hz), juce::String (name)) << hz;
}

TEST (ValueTexts, LevelWordForBandEnglish)
{
    ScopedUiLanguage english (0);
    // The boundaries lie between neighbouring cases: 0.841 is HOT but 0.84 STRONG, 0.66 STRONG but
    // 0.65 BALANCED, and 0.39 BALANCED but 0.38 SOFT. Negative and NaN levels fall to SOFT.
    const std::pair<float, const char*> cases[] = {
        { 0.9f, "HOT" }, { 0.841f, "HOT" }, { 0.84f, "STRONG" }, { 0.66f, "STRONG" }, { 0.65f, "BALANCED" },
        { 0.39f, "BALANCED" }, { 0.38f, "SOFT" }, { 0.0f, "SOFT" }, { -1.0f, "SOFT" }, { (float) notANumber, "SOFT" },
    };
    for (const auto& [level, word] : cases)
        EXPECT_EQ (levelWordForBand (level), juce::String (word)) << level;
}

TEST (ValueTexts, LevelWordForBandPortuguese)
{
    {
        ScopedUiLanguage portuguese (1);
        EXPECT_EQ (levelWordForBand (0.9f), "QUENTE");
        EXPECT_EQ (levelWordForBand (0.7f), "FORTE");
        EXPECT_EQ (levelWordForBand (0.5f), "EQUILIBRADO");
        EXPECT_EQ (levelWordForBand (0.1f), "SUAVE");
    }
    // A language index other than 0 or 1 gets the English words.
    ScopedUiLanguage other (2);
    EXPECT_EQ (levelWordForBand (0.9f), "HOT") << "only 1 means Portuguese";
}

TEST (ValueTexts, SignalIsPresentAboveMinus72)
{
    // The level is stored straight into the processor's analysis value, so no audio runs; exactly
    // -72 dB counts as no signal and -71.9 dB as signal.
    KelzorAudioProcessor processor;
    const std::pair<float, bool> cases[] = { { -90.0f, false }, { -72.0f, false }, { -71.9f, true }, { 0.0f, true } };
    for (const auto& [levelDb, present] : cases)
    {
        processor.analysis.inputLevelDb.store (levelDb);
        EXPECT_EQ (isSignalPresent (processor), present) << levelDb;
    }
}

TEST (ValueTexts, FormatOneDecimal)
{
    // Halves round away from zero, as the exactly representable 0.25, 18.25 and -18.25 show.
    // Negatives that round to zero print "0.0" with no minus sign, large values never switch to
    // exponent notation, and non-finite values give "0.0".
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0.0" }, { -0.0, "0.0" }, { 12.0, "12.0" }, { 3.14159, "3.1" }, { -3.14159, "-3.1" },
        { -18.25, "-18.3" }, { 18.25, "18.3" }, { 0.25, "0.3" }, { -2.5, "-2.5" }, { 2.675, "2.7" },
        { 0.05, "0.1" }, { -0.05, "-0.1" }, { 0.04, "0.0" }, { -0.04, "0.0" }, { 0.96, "1.0" }, { -0.96, "-1.0" },
        { 1.0e-7, "0.0" }, { 1.0e-9, "0.0" }, { -1.0e-9, "0.0" }, { 1.0e12, "1000000000000.0" },
        { 1.0e15, "1000000000000000.0" }, { -1.0e15, "-1000000000000000.0" }, { 1.0e20, "100000000000000000000.0" },
        { 123456.75, "123456.8" }, { notANumber, "0.0" }, { infinity, "0.0" }, { -infinity, "0.0" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (formatOneDecimal (value), juce::String (text)) << value;

    // Every finite double prints in plain digits.
    const auto largest = formatOneDecimal (std::numeric_limits<double>::max());
    EXPECT_TRUE (largest.endsWith (".0"));
    // The largest double has 309 digits before the point; the point and one decimal make 311
    // characters.
    EXPECT_EQ (largest.length(), 309 + 2);
    EXPECT_TRUE (largest.containsOnly ("0123456789."));
}

TEST (ValueTexts, FormatPercent)
{
    // 0.575 and 0.565: the product in single precision lands on the half and goes to even.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "0" }, { 1.0f, "100" }, { 0.5f, "50" }, { 0.125f, "12" }, { 0.375f, "38" }, { 0.994f, "99" },
        { 0.996f, "100" }, { -0.001f, "0" }, { 0.4234f, "42" }, { 0.575f, "58" }, { 0.565f, "56" },
        { (float) notANumber, "0" }, { (float) infinity, "0" },
    };
    // Results are whole numbers: 0.125 and 0.375 sit exactly on halves and go to even, giving 12
    // and 38. -0.001 prints "0" with no minus sign, 0.996 reaches 100, and non-finite values give
    // "0".
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ (formatPercent (fraction), juce::String (text)) << fraction;
}
