/*
 * Exercises the whole processor end to end. Each test builds a fresh KelzorAudioProcessor and
 * prepares it at the shared sampleRate and blockSize. It then selects a plain live chain for one
 * engine, sets parameters and modules through the chaintest helpers, renders a test signal and
 * inspects the output. The local helpers make seeded noise, a bass-like signal, a peak measure and
 * a finiteness check. Setup always runs in the same order (prepareToPlay, chain, parameters, then
 * render), and most tests loop over every engine index.
 */
#include <gtest/gtest.h>

#include "engine/LivePath.h"
#include "unit/ChainTestSupport.h"

using namespace chaintest;

namespace
{
// Engine indices 0 to 4 and DNA types 0 to 9 match the choice counts of the engine and dnaType
// parameters checked in ParameterSetTest.
constexpr int numEngines = 5;
constexpr int numDnaTypes = 10;
constexpr int futureAdviser = 3;

// Uniform noise: nextFloat lies in [0, 1), and 2r - 1 maps it to [-1, 1) before scaling. The fixed
// seed gives the same sequence on every run, so renders stay reproducible.
std::vector<float> noise (int numSamples, float amplitude, int seed)
{
    juce::Random random (seed);
    std::vector<float> x ((size_t) numSamples);
    for (auto& v : x)
        v = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return x;
}

// A bass-like test signal: a note with overtones, a few plucks and a little noise.
std::vector<float> bassSignal (int numSamples, float amplitude)
{
    auto x = plucks ({ 0.02, 0.15, 0.21, 0.4, 0.62 }, 82.4, numSamples);
    // Seed 7 is fixed so the hiss, and with it every signal built here, is identical across tests.
    const auto hiss = noise (numSamples, 0.02f, 7);
    for (int j = 0; j < numSamples; ++j)
    {
        const double t = j / sampleRate;
        // Adds 0.3 times a 55 Hz tone plus its 165 Hz third at 0.4, then the hiss, and scales the
        // sum. At amplitude 1 the tone part alone can reach 0.3 × 1.4 = 0.42.
        x[(size_t) j] = amplitude * (x[(size_t) j] + 0.3f * (float) (std::sin (2.0 * pi * 55.0 * t) + 0.4 * std::sin (2.0 * pi * 165.0 * t))
                                     + hiss[(size_t) j]);
    }
    return x;
}

// Largest absolute sample from index first to the end. An empty range gives 0, so exact silence
// compares equal to 0.0f.
float peakOf (const std::vector<float>& x, int first = 0)
{
    float peak = 0.0f;
    for (size_t j = (size_t) first; j < x.size(); ++j)
        peak = std::max (peak, std::abs (x[j]));
    return peak;
}

// Returns false at the first NaN or infinity in any channel; returns true for no channels or empty
// ones.
bool allFinite (const std::vector<std::vector<float>>& out)
{
    for (const auto& channel : out)
        for (float v : channel)
            if (! std::isfinite (v))
                return false;
    return true;
}
} // namespace

// Fifty engine and DNA combinations, each with all seven modules at full mix and motion and chaos
// maxed, must give exactly zero output. Any noise, dither or offset added to silence fails the
// exact comparison.
TEST (ModuleChain, SilenceGivesExactSilenceOnEveryEngineAndDnaType)
{
    const int numSamples = 4800;
    const std::vector<std::vector<float>> silence (2, std::vector<float> ((size_t) numSamples, 0.0f));
    for (int engine = 0; engine < numEngines; ++engine)
        for (int dna = 0; dna < numDnaTypes; ++dna)
        {
            // A new processor for each combination, so no state carries over from the previous
            // case.
            KelzorAudioProcessor p;
            p.prepareToPlay (sampleRate, blockSize);
            setPlainLiveChain (p, engine);
            setParameter (p, "dnaType", (float) dna);
            setModules (p, { 0, 1, 2, 3, 4, 5, 6 }, 1.0f);
            setParameter (p, "motion", 1.0f);
            setParameter (p, "chaos", 1.0f);
            const auto out = render (p, silence);
            EXPECT_EQ (peakOf (out[0]), 0.0f) << engine << " " << dna;
            EXPECT_EQ (peakOf (out[1]), 0.0f) << engine << " " << dna;
        }
}

// With blend 0 the stereo output must equal, sample for sample, a separately prepared LivePath fed
// the same input. That LivePath uses the processor's own gate, power and attackkeep values, with
// grit forced to 0.
TEST (ModuleChain, BlendZeroLeavesTheDryPathBitForBit)
{
    const int numSamples = 9600;
    const auto x = bassSignal (numSamples, 0.7f);

    for (int engine = 0; engine < numEngines; ++engine)
    {
        KelzorAudioProcessor p;
        p.prepareToPlay (sampleRate, blockSize);
        setPlainLiveChain (p, engine);
        setModules (p, { 0, 1, 2, 3, 4, 5, 6 }, 1.0f);
        setParameter (p, "blend", 0.0f);
        const auto out = render (p, { x, x });

        // The live path alone, as the chain received it.
        LivePath reference;
        reference.prepare (sampleRate);
        LivePath::Settings s;
        // gate is stored in dB. decibelsToGain with a -100 dB floor gives the linear gain; for
        // example, the default -62 dB gives about 0.00079.
        s.gateGain = juce::Decibels::decibelsToGain (p.apvts.getRawParameterValue ("gate")->load(), -100.0f);
        s.grit = 0.0f;
        s.power = p.apvts.getRawParameterValue ("power")->load();
        s.attackKeep = p.apvts.getRawParameterValue ("attackkeep")->load();
        juce::AudioBuffer<float> dry (1, numSamples);
        // A mono reference: both output channels are compared against its channel 0.
        reference.process (x.data(), dry, 1, numSamples, s);

        // ASSERT_EQ stops at the first mismatch, so one report names the engine and the sample.
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < numSamples; ++j)
                ASSERT_EQ (out[(size_t) c][(size_t) j], dry.getSample (0, j)) << "engine " << engine << " sample " << j;
    }
}

TEST (ModuleChain, OctaverAddsTheSubOctavesAndTheOctaveAbove)
{
    const double f0 = 220.0;
    const int numSamples = 48000;
    const auto x = sine (f0, 0.4f, numSamples);
    struct Case { float octaveChoice; double ratio; };

    // The target is f0 times the ratio. Choice 1 ("-1") targets 110 Hz, choice 0 ("-2") 55 Hz and
    // choice 2 ("+1") 440 Hz.
    for (const auto& c : { Case { 1.0f, 0.5 }, Case { 0.0f, 0.25 }, Case { 2.0f, 2.0 } })
    {
        double level[2] {};
        // level[0] is measured with the octaver off and level[1] with it on, each on a fresh
        // processor.
        for (int on = 0; on < 2; ++on)
        {
            KelzorAudioProcessor p;
            p.prepareToPlay (sampleRate, blockSize);
            setPlainLiveChain (p, 0);
            setModules (p, {}, 1.0f);
            setParameter (p, "octaverOn", (float) on);
            setParameter (p, "octave", c.octaveChoice);
            // The render callback publishes f0 as the tracked pitch.
            const auto out = render (p, { x, x }, blockSize, [&] (int) { publishTrackedPitch (p, (float) f0); });
            level[on] = magnitudeAt (out[0], numSamples / 2, numSamples / 2, f0 * c.ratio);
        }
        // At least 20 dB more energy at the octaver's frequency than without it.
        EXPECT_GT (level[1], 10.0 * level[0] + 0.01) << "ratio " << c.ratio;
    }
}

TEST (ModuleChain, IdenticalChannelsStayIdenticalExceptOnFutureAdviser)
{
    const int numSamples = 9600;
    // Both channels get the same signal, so any difference between them comes from the chain.
    const auto x = bassSignal (numSamples, 0.8f);
    for (int engine = 0; engine < numEngines; ++engine)
    {
        KelzorAudioProcessor p;
        p.prepareToPlay (sampleRate, blockSize);
        setPlainLiveChain (p, engine);
        // Motion and space at 0.8 bring in the modulated stages.
        setParameter (p, "motion", 0.8f);
        setParameter (p, "space", 0.8f);
        const auto out = render (p, { x, x });
        int differing = 0;
        for (int j = 0; j < numSamples; ++j)
            differing += out[0][(size_t) j] != out[1][(size_t) j] ? 1 : 0;
        // Engine index 3 is the one exception: more than half of its samples must differ between
        // channels. Every other engine must differ on none.
        if (engine == futureAdviser)
            EXPECT_GT (differing, numSamples / 2);
        else
            EXPECT_EQ (differing, 0) << engine;
    }
}

TEST (ModuleChain, LoudInputStaysWithinTheClamps)
{
    const int numSamples = 24000;
    // The input is raised by 18 dB. The first half is the full-scale bass signal and the second
    // half is uniform noise at amplitude 1.
    auto x = bassSignal (numSamples, 1.0f);
    const auto hot = noise (numSamples, 1.0f, 3);
    std::vector<float> y ((size_t) numSamples);
    for (int j = 0; j < numSamples; ++j)
        y[(size_t) j] = j < numSamples / 2 ? x[(size_t) j] : hot[(size_t) j];
    // Per-engine factors for the peak bounds. The core's peak after sample 9600 must lie above 0.5
    // × gain and at most 2 × gain with 0.1 % slack; for engine 2 that is 0.1015 to about 0.4064.
    const float engineGains[numEngines] = { 0.937f, 1.486f, 0.203f, 0.948f, 0.972f };

    for (int engine = 0; engine < numEngines; ++engine)
    {
        // The engine core alone on one channel (no width stage): its output clamp
        // times the engine's gain.
        KelzorAudioProcessor core;
        core.prepareToPlay (sampleRate, blockSize);
        setPlainLiveChain (core, engine);
        setParameter (core, "input", 18.0f);
        setModules (core, {}, 1.0f);
        setParameter (core, "chaos", 1.0f);
        setParameter (core, "texture", 1.0f);
        // A single-channel render of the core with every module off.
        const auto coreOut = render (core, { y });
        EXPECT_TRUE (allFinite (coreOut)) << engine;
        // Counting starts at sample 9600, so the bounds cover the second part of the bass signal
        // and all of the noise.
        EXPECT_LE (peakOf (coreOut[0], 9600), 2.0f * engineGains[engine] * 1.001f) << engine;
        EXPECT_GT (peakOf (coreOut[0], 9600), 0.5f * engineGains[engine]) << engine;

        // Every module at full mix, stereo and mono buffers.
        for (int channels : { 2, 1 })
        {
            KelzorAudioProcessor p;
            p.prepareToPlay (sampleRate, blockSize);
            setPlainLiveChain (p, engine);
            setParameter (p, "input", 18.0f);
            setModules (p, { 0, 1, 2, 3, 4, 5, 6 }, 1.0f);
            setParameter (p, "chaos", 1.0f);
            setParameter (p, "texture", 1.0f);
            const auto out = render (p, std::vector<std::vector<float>> ((size_t) channels, y), blockSize,
                                     [&] (int) { publishTrackedPitch (p, 82.4f); });
            EXPECT_TRUE (allFinite (out)) << engine;
            // With every module on, only the much looser bound of 64 is checked.
            EXPECT_LT (peakOf (out[0]), 64.0f) << engine;
        }
    }
}

TEST (ModuleChain, FreshInstancesRenderIdenticalOutput)
{
    const int numSamples = 19200;
    const auto x = bassSignal (numSamples, 0.9f);
    // Called once per block with the block's start sample. A block starting on a multiple of 4800
    // gets a note-on at offset 3 with velocity 100, and one starting 2400 later gets the note-off.
    // Starts 0, 4800, 9600 and 14400 give notes 40, 45, 50 and 55.
    auto midi = [] (int start, juce::MidiBuffer& m)
    {
        if (start % 4800 == 0)
            m.addEvent (juce::MidiMessage::noteOn (1, 40 + (start / 4800) * 5, (juce::uint8) 100), 3);
        if (start % 4800 == 2400)
            m.addEvent (juce::MidiMessage::noteOff (1, 40 + (start / 4800) * 5), 0);
    };

    for (int engine = 0; engine < numEngines; ++engine)
    {
        // Two renders per engine from two fresh processors with identical input, pitch schedule
        // and MIDI. The vector == compares every sample exactly.
        std::vector<std::vector<float>> out[2];
        for (auto& o : out)
        {
            KelzorAudioProcessor p;
            p.prepareToPlay (sampleRate, blockSize);
            setPlainLiveChain (p, engine);
            setParameter (p, "mode", 2.0f);
            setParameter (p, "chaos", 0.9f);
            setModules (p, { 0, 1, 2, 3, 4, 5, 6 }, 0.8f);
            // The published pitch steps by quarter of the render: 70, 90, 110 and 130 Hz as start
            // / 4800 goes from 0 to 3.
            o = render (p, { x, x }, blockSize, [&] (int start) { publishTrackedPitch (p, 70.0f + (float) (start / 4800) * 20.0f); },
                        midi);
        }
        EXPECT_TRUE (out[0] == out[1]) << engine;
    }
}

TEST (ModuleChain, ActivityLevelStaysWithinZeroAndOne)
{
    KelzorAudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlainLiveChain (p, 4);
    setParameter (p, "chaos", 1.0f);
    const auto x = bassSignal (9600, 1.0f);
    float highest = 0.0f, lowest = 1.0f;
    // The activity level is sampled in every render callback to find its lowest and highest values
    // over the render.
    render (p, { x, x }, blockSize, [&] (int)
    {
        const float a = p.engineCore.activityLevel.load();
        highest = std::max (highest, a);
        lowest = std::min (lowest, a);
    });
    EXPECT_GE (lowest, 0.0f);
    EXPECT_LE (highest, 1.0f);
    // It must also rise above zero at least once, so a level stuck at 0 fails.
    EXPECT_GT (highest, 0.0f);
}

TEST (ModuleChain, FilterOpensAboveAmountPointFiveEight)
{
    struct Case { float mix; bool opened; };
    // 0.38 is the filterMix default and must leave the filter unopened; 1.0 must open it.
    for (const auto& c : { Case { 0.38f, false }, Case { 1.0f, true } })
    {
        KelzorAudioProcessor p;
        p.prepareToPlay (sampleRate, blockSize);
        setPlainLiveChain (p, 1);
        setParameter (p, "filterMix", c.mix);
        const auto x = sine (110.0, 0.3f, 48000);
        render (p, { x, x });
        const auto s = p.computeEngineSettings (0);   // a zero-length step keeps the glided amounts
        if (c.opened)
        {
            // Opened: the amount glides to 1, the high frequency reaches 4500 Hz and the resonance
            // becomes 0.42 plus filterResonance, capped at 0.92.
            EXPECT_NEAR (s.filterAmount, 1.0f, 1e-5f);
            EXPECT_NEAR (p.filter.highHz, 4500.0f, 0.01f);
            EXPECT_NEAR (p.filter.resonance, std::min (0.42f + s.filterResonance, 0.92f), 1e-5f);
        }
        else
        {
            // Unopened: the amount stays at or below 0.58, the high frequency stays at 3200 Hz and
            // the resonance is filterResonance capped at 0.92. Sensitivity is then 3 + 5 ×
            // resonance; for example, resonance 0.4 gives 5.
            EXPECT_LE (s.filterAmount, 0.58f);
            EXPECT_FLOAT_EQ (p.filter.highHz, 3200.0f);
            EXPECT_FLOAT_EQ (p.filter.resonance, std::min (s.filterResonance, 0.92f));
            EXPECT_FLOAT_EQ (p.filter.sensitivity, 3.0f + 5.0f * p.filter.resonance);
        }
    }
}
