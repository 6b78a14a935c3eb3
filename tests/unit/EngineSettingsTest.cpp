/*
 * Checks how the processor turns its parameters into the settings for each block. It covers the
 * mix curve that maps a module mix to an amount, the cabinet target for each engine, and the
 * one-pole glide that amounts and blend follow from zero after preparation. It also covers
 * clamping of raw out-of-range choices, the JOKER drive formulas, and when the JOKER engine draws
 * a new random value. Tests set parameters and tracker or analysis fields, then read what
 * computeEngineSettings returns, often after settle() has run enough blocks for every glide to
 * reach its target.
 */
#include <gtest/gtest.h>

#include "unit/ChainTestSupport.h"

using namespace chaintest;

namespace
{
struct SettingsFixture : ::testing::Test
{
    KelzorAudioProcessor p;
    // Every fixture test starts from a prepared processor, so glides begin at zero and the rate
    // and block size glideStep uses match what the processor was given.
    SettingsFixture() { p.prepareToPlay (sampleRate, blockSize); }

    // Lets the glided amounts settle on their targets.
    EngineSettings settle()
    {
        EngineSettings s;
        // Each block closes a fraction k of the remaining distance, so 2000 blocks leave (1 - k)
        // to the power 2000 of the starting gap.
        for (int i = 0; i < 2000; ++i)
            s = p.computeEngineSettings (blockSize);
        return s;
    }

    // Per-block factor of a one-pole glide whose time constant is 0.018 × sampleRate samples, i.e.
    // 18 ms; an amount starting at zero reads k times its target after one block.
    float glideStep() const { return (float) (1.0 - std::exp (-blockSize / (0.018 * sampleRate))); }
};

// Indexes the seven amounts in the order octaver, drive, filter, chorus, synth layer, space,
// cabinet; module must lie in 0 to 6, which the callers' loops keep.
float amountOf (const EngineSettings& s, int module)
{
    const float amounts[7] = { s.octaverAmount, s.driveAmount, s.filterAmount, s.chorusAmount,
                               s.synthLayerAmount, s.spaceAmount, s.cabAmount };
    return amounts[module];
}
} // namespace

TEST (MixLaw, BreakpointGivesTargetAndEndsGiveSilenceAndFullLevel)
{
    struct Case { float target, breakpoint; };
    for (const auto& c : { Case { 0.37f, 0.42f }, Case { 0.7f, 0.58f }, Case { 0.021f, 0.34f }, Case { 0.9f, 0.25f } })
    {
        // Arguments read as switch, mix, target, breakpoint: a mix at the breakpoint gives exactly
        // the target, and below it the amount is linear from zero, so for the first case a mix of
        // 0.21 gives 0.185.
        EXPECT_EQ (EngineSettingsComputer::mixLaw (1.0f, c.breakpoint, c.target, c.breakpoint), c.target);
        EXPECT_EQ (EngineSettingsComputer::mixLaw (1.0f, 0.0f, c.target, c.breakpoint), 0.0f);
        EXPECT_FLOAT_EQ (EngineSettingsComputer::mixLaw (1.0f, 1.0f, c.target, c.breakpoint), 1.0f);
        EXPECT_FLOAT_EQ (EngineSettingsComputer::mixLaw (1.0f, c.breakpoint / 2.0f, c.target, c.breakpoint), c.target / 2.0f);
        // A switch value of 0.49 counts as off and silences even a full mix.
        EXPECT_EQ (EngineSettingsComputer::mixLaw (0.49f, 1.0f, c.target, c.breakpoint), 0.0f);
        // A mix above 1 gives the same amount as 1, so the mix is clamped before the curve.
        EXPECT_EQ (EngineSettingsComputer::mixLaw (1.0f, 7.0f, c.target, c.breakpoint),
                   EngineSettingsComputer::mixLaw (1.0f, 1.0f, c.target, c.breakpoint));
    }
}

TEST_F (SettingsFixture, DefaultMixesGiveEachEnginesCabinetTarget)
{
    // Cabinet amounts the default mixes settle to for engines 0 to 4, matched within 1e-6.
    const float cabinetTargets[5] = { 0.7f, 0.54f, 0.78f, 0.62f, 0.46f };
    for (int engine = 0; engine < 5; ++engine)
    {
        setParameter (p, "engine", (float) engine);
        EXPECT_NEAR (settle().cabAmount, cabinetTargets[engine], 1e-6f) << engine;
    }
}

TEST_F (SettingsFixture, AmountsAndBlendRiseFromZeroAfterPreparation)
{
    // Settling first and then preparing again shows that preparation restarts the glides from zero
    // rather than keeping the settled values.
    settle();
    p.prepareToPlay (sampleRate, blockSize);
    const auto first = p.computeEngineSettings (blockSize);
    const float k = glideStep();
    // The blend after one block is k times the blend parameter, the first step up from zero.
    EXPECT_FLOAT_EQ (first.blend, k * p.apvts.getRawParameterValue ("blend")->load());
    const auto settled = settle();
    // The settled amounts sit within a float step of their targets.
    EXPECT_NEAR (first.cabAmount, k * settled.cabAmount, 1e-5f * first.cabAmount);
    EXPECT_NEAR (first.driveAmount, k * settled.driveAmount, 1e-5f * first.driveAmount);
}

TEST_F (SettingsFixture, SwitchOffGlidesTheAmountDownWithTheBlockStep)
{
    // For each module: settle with the switch on, turn it off, and expect one block to lower the
    // amount by exactly the fraction k. Then settle to zero and switch back on, so the next module
    // starts from the same state.
    for (int m = 0; m < 7; ++m)
    {
        setParameter (p, moduleSwitches[m], 1.0f);
        const float before = amountOf (settle(), m);
        setParameter (p, moduleSwitches[m], 0.0f);
        const float after = amountOf (p.computeEngineSettings (blockSize), m);
        EXPECT_FLOAT_EQ (after, before * (1.0f - glideStep())) << m;
        EXPECT_NEAR (amountOf (settle(), m), 0.0f, 1e-6f) << m;
        setParameter (p, moduleSwitches[m], 1.0f);
    }
}

TEST_F (SettingsFixture, SubMixRaisesTheOctaverTargetOnEveryEngine)
{
    // With submix at full, the octaver amount settles at 0.45 or more on all five engines; the
    // 1e-6 margin absorbs the glide's last float steps.
    setParameter (p, "submix", 1.0f);
    for (int engine = 0; engine < 5; ++engine)
    {
        setParameter (p, "engine", (float) engine);
        EXPECT_GE (settle().octaverAmount, 0.45f - 1e-6f) << engine;
    }
}

TEST_F (SettingsFixture, OutOfRangeChoicesClamp)
{
    // Each case names a choice, a raw value outside its range, and the in-range choice whose
    // settings the raw value must reproduce.
    struct Case { const char* id; float raw; const char* equivalentId; float equivalent; };
    const Case cases[] = { { "engine", 7.0f, "engine", 4.0f }, { "dnaType", -1.0f, "dnaType", 0.0f },
                           { "octave", 5.0f, "octave", 2.0f } };
    for (const auto& c : cases)
    {
        setParameter (p, c.equivalentId, c.equivalent);
        const auto expected = settle();
        // Storing into the raw atomic skips the parameter's own range handling, so any clamping
        // seen here is done by the settings computation.
        p.apvts.getRawParameterValue (c.id)->store (c.raw);
        const auto clamped = settle();
        EXPECT_EQ (clamped.engine, expected.engine) << c.id;
        EXPECT_EQ (clamped.engineGain, expected.engineGain) << c.id;
        EXPECT_EQ (clamped.octaveRatio, expected.octaveRatio) << c.id;
        EXPECT_EQ (clamped.driveGain, expected.driveGain) << c.id;
        EXPECT_EQ (clamped.synthLayerSaw, expected.synthLayerSaw) << c.id;
    }
}

TEST_F (SettingsFixture, OrganicDnaOnJokerScalesGainAndBite)
{
    setParameter (p, "engine", 2.0f);
    setParameter (p, "dnaType", 9.0f);
    setParameter (p, "texture", 0.6f);
    setParameter (p, "chaos", 0.7f);
    // One block is enough here: drive gain, drive bite and engine gain are expected at their full
    // values at once, unlike the glided amounts.
    const auto s = p.computeEngineSettings (blockSize);
    // Texture and chaos are read back from the parameters, so the expectation uses whatever value
    // each parameter stored.
    const float T = p.apvts.getRawParameterValue ("texture")->load();
    const float C = p.apvts.getRawParameterValue ("chaos")->load();
    // The bite also depends on the current JOKER draw, read from the computer.
    const float v = p.engineSettingsComputer.jokerValue;
    EXPECT_FLOAT_EQ (s.driveGain, (2.2f + 8.2f * T) * 0.86f);
    EXPECT_FLOAT_EQ (s.driveBite, 0.45f * (0.18f + (0.4f + 0.42f * v) * C));
    EXPECT_FLOAT_EQ (s.engineGain, 0.203f);
}

TEST_F (SettingsFixture, JokerDrawsOncePerNewNoteAndAgainAfterALostPitch)
{
    setParameter (p, "engine", 2.0f);
    auto& draw = p.engineSettingsComputer;
    // Runs one block with a given tracked pitch, input level and count of stable frames. It
    // reports whether the JOKER seed changed, which is how a new draw shows.
    auto block = [&] (float hz, float levelDb = -12.0f, int stableFrames = 10)
    {
        p.tracker.trackerSmoothedPitch = hz;
        p.tracker.trackerStableFrames = stableFrames;
        p.analysis.inputLevelDb.store (levelDb);
        const auto seed = draw.jokerSeed;
        p.computeEngineSettings (blockSize);
        return draw.jokerSeed != seed;
    };

    EXPECT_TRUE (block (110.0f));            // A2: first valid note draws
    // 110 Hz is MIDI note 69 + 12·log2(110/440) = 45, the note the draw remembers.
    EXPECT_EQ (draw.jokerLastNote, 45);
    EXPECT_FALSE (block (110.0f));           // held note
    // 111 Hz is 0.16 semitones above 110 and still rounds to 45, so it is no new note.
    EXPECT_FALSE (block (111.0f));           // same note, slightly sharp
    EXPECT_TRUE (block (123.5f));            // B2
    EXPECT_FALSE (block (0.0f));             // pitch lost
    // After a block without pitch, the same note 47 counts as new and draws again.
    EXPECT_TRUE (block (123.5f));            // same note again after the gap
    EXPECT_FALSE (block (27.0f));            // below 28 Hz
    EXPECT_FALSE (block (98.0f, -66.0f));    // too quiet
    EXPECT_FALSE (block (98.0f, -12.0f, 1)); // one stable detection only
    EXPECT_TRUE (block (98.0f));
    EXPECT_GE (draw.jokerValue, 0.0f);
    EXPECT_LE (draw.jokerValue, 1.0f);

    // Another engine draws nothing but keeps the pitch flag current.
    setParameter (p, "engine", 0.0f);
    EXPECT_FALSE (block (140.0f));
    EXPECT_TRUE (draw.jokerHadPitch);
    // Preparing clears the pitch flag, so the next valid note after preparation counts as new.
    p.prepareToPlay (sampleRate, blockSize);
    EXPECT_FALSE (draw.jokerHadPitch);
}

TEST_F (SettingsFixture, JokerDrawFollowsItsSeededSequence)
{
    setParameter (p, "engine", 2.0f);
    p.tracker.trackerSmoothedPitch = 110.0f;
    p.tracker.trackerStableFrames = 10;
    p.analysis.inputLevelDb.store (-12.0f);
    p.computeEngineSettings (blockSize);

    // The expected seed is one multiply-add step of a fixed start value with the note number 45
    // added, the state the first draw on A2 leaves.
    const std::uint32_t seed = 0x7661726Eu * 1664525u + 45u + 1013904223u;
    EXPECT_EQ (p.engineSettingsComputer.jokerSeed, seed);
    // The value is the top 24 bits of the seed divided by 2^24 - 1, so it lies in 0 to 1
    // inclusive.
    EXPECT_FLOAT_EQ (p.engineSettingsComputer.jokerValue, (float) (seed >> 8) / 16777215.0f);
}
