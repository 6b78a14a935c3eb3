/*
 * Maps the engine choice to its display name and builds its status caption from the live analysis.
 * Both functions clamp the engine to 0..4, so an out-of-range value reads as the nearest end.
 * Every caption is a fixed string except JOKER's, which appends the current gesture name.
 */
#include "engine/EngineTexts.h"

namespace
{
enum Engine { tequila = 0, aiMentor = 1, joker = 2, futureAdviser = 3, nina = 4 };

const juce::String& engineNameAt (int engine)
{
    // Built once on first use and returned by reference.
    static const juce::String names[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };
    return names[juce::jlimit (0, 4, engine)];
}

const juce::String& jokerGestureAt (int variant)
{
    // The variant is clamped to 0..3 on the next line, so any jokerVariant value names a gesture.
    static const juce::String gestures[] = { "BITE / FUZZ BLOOM", "DROP / PULSE GRAVITY", "SQUAWK / FILTER SNARL",
                                             "FRACTURE / HARMONIC SHARDS" };
    return gestures[juce::jlimit (0, 3, variant)];
}
} // namespace

int EngineTexts::selectedEngine (float rawEngineValue) noexcept
{
    // Clamping before the conversion keeps truncation toward zero for every
    // finite value and gives engine 0 for a value that is not a number.
    return (int) (rawEngineValue > 0.0f ? juce::jmin (rawEngineValue, 4.0f) : 0.0f);
}

juce::String EngineTexts::engineName (int engine)
{
    return engineNameAt (engine);
}

juce::String EngineTexts::statusText (int engine, const AnalysisValues& analysis, int jokerVariant)
{
    const float sub = analysis.bandLevels[0].load();
    const float body = analysis.bandLevels[1].load();
    const float presence = analysis.bandLevels[3].load();

    switch (juce::jlimit (0, 4, engine))
    {
        case aiMentor:
            // Checked in order, so high presence wins over a heavy low end when both hold.
            if (presence > 0.72f)
                return "ATTACK CONTROL / PRESENCE ABOVE TARGET";
            if (sub + body > 1.35f)
                return "LOW END CONTROL / KICK SPACE PROTECTED";
            return "CLEAN CONTROL / DYNAMICS IN FOCUS";

        case joker:
            // Below -66 dB of input the caption asks for a note instead of naming the gesture.
            if (analysis.inputLevelDb.load() < -66.0f)
                return "JOKER ARMED / PLAY A NOTE";
            return "JOKER / " + jokerGestureAt (jokerVariant);

        case futureAdviser:
            return "MIX-AWARE EXPANSION / MODERN HARMONICS";

        case nina:
            if (analysis.learnedProfileReady.load())
                return "ADAPTIVE PROFILE / YOUR RESPONSE LEARNED";
            return "OBSERVING YOUR PLAYING / LEARN TONE READY";

        case tequila:
        default:
            return "ORGANIC HEAT / HUMAN RESPONSE";
    }
}
