/*
 * Tests the drive, filter, octaver and engine modules of the chain. It covers bypass at zero
 * amount, setter clamping, the octaver's frequency limits and the filter's cutoff update rate
 * under one-sample blocks. It also checks that the shortcut for identical stereo channels gives
 * bit-identical output to the full stereo path. Modules are prepared with one shared 48 kHz,
 * 64-sample, two-channel spec and fed constant or synthetic buffers built here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/DriveModule.h"
#include "engine/EngineCore.h"
#include "engine/FilterModule.h"
#include "engine/OctaverModule.h"

namespace
{
// 48 kHz, at most 64 samples per block, two channels.
const juce::dsp::ProcessSpec spec { 48000.0, 64, 2 };

juce::AudioBuffer<float> constantBuffer (int channels, int samples, float value)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, samples);
    return b;
}
} // namespace

TEST (DriveModule, SkippedAtAmountZeroAndBlocksDcAtATinyAmount)
{
    DriveModule drive;
    drive.prepare (spec);
    drive.setAmount (0.0f);
    auto b = constantBuffer (2, 4800, 0.25f);
    drive.process (b);
    // Exact equality: at amount 0 the buffer must be left untouched, not merely close.
    EXPECT_EQ (b.getSample (0, 4799), 0.25f);
    EXPECT_EQ (b.getSample (1, 0), 0.25f);

    // Any nonzero amount, however small, takes the processing path. After 20 blocks of 4800
    // samples (two seconds) of constant input, the DC must have decayed below 0.001.
    drive.setAmount (0.00002f);
    for (int i = 0; i < 20; ++i)
    {
        b = constantBuffer (2, 4800, 0.25f);
        drive.process (b);
    }
    EXPECT_LT (std::abs (b.getSample (0, 4799)), 0.001f);
    EXPECT_LT (std::abs (b.getSample (1, 4799)), 0.001f);
}

TEST (DriveModule, SettersClamp)
{
    DriveModule d;
    // These expectations show gain held in [1, 32], the split at or above 45 Hz, makeup at or
    // below 2 and bite at or above 0.
    d.setGain (100.0f);   EXPECT_EQ (d.gain, 32.0f);
    d.setGain (0.0f);     EXPECT_EQ (d.gain, 1.0f);
    d.setSplitHz (10.0f); EXPECT_EQ (d.splitHz, 45.0f);
    d.setMakeup (5.0f);   EXPECT_EQ (d.makeup, 2.0f);
    d.setBite (-1.0f);    EXPECT_EQ (d.bite, 0.0f);
}

TEST (OctaverModule, TargetsBelowTwelveHertzCloseTheGateAndHighTargetsHoldAtOneKilohertz)
{
    struct Case { float pitch, ratio, frequency; bool open; };
    // 40 Hz at ratio 0.25 targets 10 Hz, below the 12 Hz floor, so the frequency rests at 12 Hz
    // with the gate shut. 2000 Hz at ratio 2 targets 4000 Hz, held at 1000 Hz with the gate open.
    for (const auto& c : { Case { 40.0f, 0.25f, 12.0f, false }, Case { 2000.0f, 2.0f, 1000.0f, true } })
    {
        OctaverModule o;
        o.prepare (spec);
        o.setAmount (1.0f);
        o.setRatio (c.ratio);
        o.setTracking (c.pitch, 1.0f, true);
        // One second of audio gives the frequency and gate glides time to settle.
        auto b = constantBuffer (1, 48000, 0.5f);
        o.process (b);
        EXPECT_NEAR (o.frequency, c.frequency, 1e-4f * c.frequency);   // a float glide stops within a few steps
        if (c.open)
            EXPECT_NEAR (o.gate, 1.0f, 1e-4f);
        else
            EXPECT_EQ (o.gate, 0.0f);
    }
}

TEST (FilterModule, OneSampleBlocksMoveTheCutoffEveryEighthBlock)
{
    FilterModule f;
    f.prepare (spec);
    f.setAmount (1.0f);
    f.setSweep (1.0f);
    f.setSensitivity (24.0f);
    int changes = 0;
    float last = f.filters[0].getCutoffFrequency();
    for (int i = 0; i < 64; ++i)
    {
        auto b = constantBuffer (2, 1, 0.3f);
        b.setSample (1, 0, 0.2f);
        f.process (b);
        const float now = f.filters[0].getCutoffFrequency();
        if (now != last)
        {
            // With one-sample blocks the cutoff may change only on blocks 0, 8, 16 and so on. The
            // 64 blocks allow eight updates, and at least four must be seen.
            EXPECT_EQ (i % 8, 0) << i;
            ++changes;
        }
        // The filters of both channels must share one cutoff after every block.
        EXPECT_EQ (f.filters[1].getCutoffFrequency(), now);
        last = now;
    }
    EXPECT_GE (changes, 4);
}

TEST (FilterModule, SweepRangeKeepsItsOrder)
{
    FilterModule f;
    f.setSweepRange (6000.0f, 100.0f);
    // A reversed range is not swapped. Here lowHz ends at 5000 and highHz at 5020, just above it.
    EXPECT_EQ (f.lowHz, 5000.0f);
    EXPECT_EQ (f.highHz, 5020.0f);
    f.setSweepRange (10.0f, 20000.0f);
    // A too-wide range is limited to 30 Hz at the bottom and 12000 Hz at the top.
    EXPECT_EQ (f.lowHz, 30.0f);
    EXPECT_EQ (f.highHz, 12000.0f);
}

namespace
{
// Identical channels take a shortcut (the first channel worked out and copied);
// the same signal with channel 1's leading zero written as -0 takes the full
// stereo path. Both must agree, also after the channels part and meet again.
template <typename Module>
void expectShortcutMatchesStereoPath (Module& shortcut, Module& stereo, const std::function<void (Module&)>& beforeBlock)
{
    constexpr int block = 64;
    juce::AudioBuffer<float> a (2, block), b (2, block);
    for (int i = 0; i < 120; ++i)
    {
        // Blocks 40 to 79 carry a different right channel. The modules leave the shortcut there
        // and must meet it again from block 80 with matching state.
        const bool apart = i >= 40 && i < 80;
        for (int j = 0; j < block; ++j)
        {
            const int t = i * block + j;
            // Sample 0 of every block is 0 so that b can write it as -0 on channel 1. The rest is
            // a sine under a decaying envelope that restarts every 3000 samples.
            const float left = j == 0 ? 0.0f : 0.6f * (float) std::sin (t * 0.011) * (float) std::exp (-(t % 3000) / 900.0);
            const float right = apart ? 0.5f * (float) std::sin (t * 0.027) : left;
            a.setSample (0, j, left);
            a.setSample (1, j, right);
            b.setSample (0, j, left);
            // Outside the apart stretch, a and b carry equal values on every sample; only the sign
            // bit of channel 1's first sample differs.
            b.setSample (1, j, j == 0 && ! apart ? -0.0f : right);
        }
        beforeBlock (shortcut);
        beforeBlock (stereo);
        shortcut.process (a);
        stereo.process (b);
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < block; ++j)
                ASSERT_EQ (a.getSample (c, j), b.getSample (c, j)) << "block " << i << " channel " << c << " sample " << j;
    }
}
} // namespace

TEST (ChainModules, IdenticalChannelsGiveWhatTheStereoPathGives)
{
    {
        DriveModule d[2];
        for (auto& m : d)
        {
            m.prepare (spec);
            m.setAmount (0.8f);
            m.setBite (0.5f);
            m.setGain (8.0f);
        }
        // These modules need no per-block setup, so beforeBlock does nothing.
        expectShortcutMatchesStereoPath<DriveModule> (d[0], d[1], [] (DriveModule&) {});
    }
    {
        FilterModule f[2];
        for (auto& m : f)
        {
            m.prepare (spec);
            m.setAmount (0.9f);
            m.setSweep (0.8f);
            m.setResonance (0.7f);
        }
        expectShortcutMatchesStereoPath<FilterModule> (f[0], f[1], [] (FilterModule&) {});
    }
    // Engines 0, 1, 2 and 4 are each checked with high chaos and motion. The same context is set
    // on both cores before every block.
    for (int engine : { 0, 1, 2, 4 })
    {
        EngineCore core[2];
        for (auto& m : core)
            m.prepare (spec.sampleRate);
        EngineContext c;
        c.engine = engine;
        c.chaos = 0.9f;
        c.motion = 0.7f;
        expectShortcutMatchesStereoPath<EngineCore> (core[0], core[1], [c] (EngineCore& m) { m.setContext (c); });
    }
}
