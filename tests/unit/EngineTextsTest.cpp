/*
 * Checks the texts the processor shows for its engine: the name of each engine choice, how a raw
 * choice value becomes an engine index, and the status caption. The caption is picked from the
 * engine, the analysed band levels and input level, the learned-profile flag and the JOKER
 * gesture.
 */
#include <gtest/gtest.h>

#include "ProcessorFixture.h"
#include "engine/EngineTexts.h"
#include "engine/KelzorAudioProcessor.h"

using testing_support::setPlain;

TEST (EngineTexts, NameOfEachEngine)
{
    const char* names[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };
    KelzorAudioProcessor p;
    for (int engine = 0; engine < 5; ++engine)
    {
        setPlain (p, "engine", (float) engine);
        EXPECT_EQ (p.getEngineName(), juce::String (names[engine]));
    }
}

TEST (EngineTexts, SelectedEngineTruncatesAndClamps)
{
    // The raw value is truncated toward zero and clamped to 0 to 4: 4.9 gives 4, 2.999 gives 2 and
    // -0.5 gives 0, while NaN falls to 0 and infinity to 4.
    const std::pair<float, int> cases[] = {
        { 4.9f, 4 }, { -0.5f, 0 }, { -3.0f, 0 }, { 2.0f, 2 }, { 2.999f, 2 }, { 7.0f, 4 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { std::numeric_limits<float>::infinity(), 4 }
    };
    for (const auto& [raw, engine] : cases)
        EXPECT_EQ (EngineTexts::selectedEngine (raw), engine) << raw;
}

TEST (EngineTexts, EveryCaption)
{
    struct Case
    {
        int engine;
        float sub, body, presence, inputLevelDb;
        int jokerVariant;
        bool learned;
        const char* caption;
    };
    // The engine 1 rows differ only in body and presence, which picks each of its three captions.
    // The JOKER rows show that -66 dB itself already leaves the armed caption; only a level below
    // it arms.
    const Case cases[] = {
        { 0, 0.9f, 0.9f, 0.9f, -20, 0, true, "ORGANIC HEAT / HUMAN RESPONSE" },
        { 1, 0.8f, 0.75f, 0.75f, -20, 0, false, "ATTACK CONTROL / PRESENCE ABOVE TARGET" },
        { 1, 0.8f, 0.7f, 0.72f, -20, 0, false, "LOW END CONTROL / KICK SPACE PROTECTED" },
        { 1, 0.7f, 0.65f, 0.1f, -20, 0, false, "CLEAN CONTROL / DYNAMICS IN FOCUS" },
        { 2, 0, 0, 0, -66.01f, 2, false, "JOKER ARMED / PLAY A NOTE" },
        { 2, 0, 0, 0, -66.0f, 0, false, "JOKER / BITE / FUZZ BLOOM" },
        { 2, 0, 0, 0, -30.0f, 1, false, "JOKER / DROP / PULSE GRAVITY" },
        { 2, 0, 0, 0, -30.0f, 2, false, "JOKER / SQUAWK / FILTER SNARL" },
        { 2, 0, 0, 0, -30.0f, 3, false, "JOKER / FRACTURE / HARMONIC SHARDS" },
        { 3, 0.9f, 0.9f, 0.9f, -90, 0, true, "MIX-AWARE EXPANSION / MODERN HARMONICS" },
        { 4, 0, 0, 0, -90, 0, true, "ADAPTIVE PROFILE / YOUR RESPONSE LEARNED" },
        { 4, 0, 0, 0, -20, 0, false, "OBSERVING YOUR PLAYING / LEARN TONE READY" },
    };
    for (const auto& c : cases)
    {
        // A fresh processor per case, so no analysis or gesture state carries over from the last
        // row.
        KelzorAudioProcessor p;
        setPlain (p, "engine", (float) c.engine);
        // bandLevels index 2 is left at its default in every case.
        p.analysis.bandLevels[0] = c.sub;
        p.analysis.bandLevels[1] = c.body;
        p.analysis.bandLevels[3] = c.presence;
        p.analysis.inputLevelDb = c.inputLevelDb;
        p.analysis.learnedProfileReady = c.learned;
        p.engineCore.jokerVariant = c.jokerVariant;
        EXPECT_EQ (p.getEngineStatusText(), juce::String (c.caption)) << c.caption;
    }
}

TEST (EngineTexts, GestureIndexStaysWithinTheTable)
{
    // A gesture index outside 0..3 cannot come from the engine core; if it did,
    // the caption stays within the table.
    AnalysisValues analysis;
    analysis.inputLevelDb = -20.0f;
    // 9 gives the caption of gesture 3 and -1 that of gesture 0, so the index is clamped to the
    // two ends of the table.
    EXPECT_EQ (EngineTexts::statusText (2, analysis, 9), "JOKER / FRACTURE / HARMONIC SHARDS");
    EXPECT_EQ (EngineTexts::statusText (2, analysis, -1), "JOKER / BITE / FUZZ BLOOM");
}
