#include <gtest/gtest.h>

#include "engine/DriveModule.h"
#include "engine/FilterModule.h"
#include "engine/OctaverModule.h"

namespace
{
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
    EXPECT_EQ (b.getSample (0, 4799), 0.25f);
    EXPECT_EQ (b.getSample (1, 0), 0.25f);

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
    d.setGain (100.0f);   EXPECT_EQ (d.gain, 32.0f);
    d.setGain (0.0f);     EXPECT_EQ (d.gain, 1.0f);
    d.setSplitHz (10.0f); EXPECT_EQ (d.splitHz, 45.0f);
    d.setMakeup (5.0f);   EXPECT_EQ (d.makeup, 2.0f);
    d.setBite (-1.0f);    EXPECT_EQ (d.bite, 0.0f);
}

TEST (OctaverModule, TargetsBelowTwelveHertzCloseTheGateAndHighTargetsHoldAtOneKilohertz)
{
    struct Case { float pitch, ratio, frequency; bool open; };
    for (const auto& c : { Case { 40.0f, 0.25f, 12.0f, false }, Case { 2000.0f, 2.0f, 1000.0f, true } })
    {
        OctaverModule o;
        o.prepare (spec);
        o.setAmount (1.0f);
        o.setRatio (c.ratio);
        o.setTracking (c.pitch, 1.0f, true);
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
        f.process (b);
        const float now = f.filters[0].getCutoffFrequency();
        if (now != last)
        {
            EXPECT_EQ (i % 8, 0) << i;
            ++changes;
        }
        EXPECT_EQ (f.filters[1].getCutoffFrequency(), now);
        last = now;
    }
    EXPECT_GE (changes, 4);
}

TEST (FilterModule, SweepRangeKeepsItsOrder)
{
    FilterModule f;
    f.setSweepRange (6000.0f, 100.0f);
    EXPECT_EQ (f.lowHz, 5000.0f);
    EXPECT_EQ (f.highHz, 5020.0f);
    f.setSweepRange (10.0f, 20000.0f);
    EXPECT_EQ (f.lowHz, 30.0f);
    EXPECT_EQ (f.highHz, 12000.0f);
}
