/*
 * Tests the chorus module against hand-computed expectations. It covers delay line sizing at
 * several sample rates, an exact sample model of the output at zero depth, the stereo LFO offsets
 * seen through a click's echo, and bypass at tiny amounts. It also checks that a skip flushes the
 * delay line, that the setters clamp, and the readDelay and delayLineLength helpers. makeChorus
 * fixes rate, depth, base delay, spread and split, so the expected numbers below follow from those
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/ChorusModule.h"
#include "engine/DelayRead.h"
#include "engine/DspHelpers.h"

namespace
{
constexpr double rate = 48000.0;

// Rate 0.3 Hz, base delay 10 ms, spread 0.86 and a 155 Hz split, prepared for blocks of up to 512
// samples.
ChorusModule makeChorus (float amount, float depthMs, int channels = 2)
{
    ChorusModule chorus;
    chorus.prepare ({ rate, 512, (juce::uint32) channels });
    chorus.setRateHz (0.3f);
    chorus.setDepthMs (depthMs);
    chorus.setBaseDelayMs (10.0f);
    chorus.setAmount (amount);
    chorus.setSpread (0.86f);
    chorus.setSplitHz (155.0f);
    return chorus;
}

// Uniform noise in [-0.5, 0.5), repeatable for a given seed.
juce::AudioBuffer<float> noise (int channels, int samples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, random.nextFloat() - 0.5f);
    return b;
}
} // namespace

TEST (ChorusModule, DelayLinesHoldFiftyMillisecondsPlusTwo)
{
    struct Case { double rate; int length; };
    // 50 ms plus two samples: 0.05 × 48000 = 2400, + 2 = 2402, and 44100 gives 2205 + 2 = 2207.
    // Rates of 1 and 0 still get a four-sample line.
    for (auto c : { Case { 44100.0, 2207 }, Case { 48000.0, 2402 }, Case { 96000.0, 4802 }, Case { 1.0, 4 }, Case { 0.0, 4 } })
    {
        ChorusModule chorus;
        chorus.prepare ({ c.rate, 64, 2 });
        EXPECT_EQ (chorus.delayBuffer.getNumSamples(), c.length) << c.rate;
        EXPECT_EQ (chorus.delayBuffer.getNumChannels(), 2);
    }
    ChorusModule mono;
    // Zero channels still prepares one delay channel.
    mono.prepare ({ 48000.0, 64, 0 });
    EXPECT_EQ (mono.delayBuffer.getNumChannels(), 1);
}

// Depth 0 is a constant delay of the base delay: 10 ms = 480 samples.
TEST (ChorusModule, DepthZeroDelaysTheHighBandByExactlyTheBaseDelay)
{
    for (int channels : { 1, 2 })
    {
        const float amount = 0.6f;
        auto chorus = makeChorus (amount, 0.0f, channels);
        const auto input = noise (channels, 4096, 3);
        auto buffer = input;
        for (int start = 0; start < 4096; start += 512)
        {
            // The piece points into buffer's memory at offset start, so processing it writes the
            // output in place, 512 samples at a time.
            juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), channels, start, 512);
            chorus.process (piece);
        }

        // The expected output is rebuilt sample by sample. A one-pole low-pass at 155 Hz splits
        // each channel into a low band and the remaining high band.
        const float a = onePoleCoefficient (155.0, rate);
        float low[2] {};
        std::vector<float> high[2];
        for (int i = 0; i < 4096; ++i)
        {
            float lows[2], sum = 0.0f;
            for (int ch = 0; ch < channels; ++ch)
            {
                const float x = input.getSample (ch, i);
                low[ch] += (x - low[ch]) * a;
                lows[ch] = low[ch];
                high[ch].push_back (x - low[ch]);
                sum += low[ch];
            }
            // Each channel's low band is pulled toward the mean of all lows by amount. With one
            // channel the mean is the channel itself, so the pull is zero.
            const float monoLow = sum / (float) channels;
            for (int ch = 0; ch < channels; ++ch)
            {
                // At depth 0 the high band returns exactly 480 samples later, scaled by 0.72 ×
                // amount, on top of the dry high band.
                const float delayed = i >= 480 ? high[ch][(size_t) (i - 480)] : 0.0f;
                const float expected = lows[ch] + (monoLow - lows[ch]) * amount + high[ch].back() + 0.72f * amount * delayed;
                // A tolerance of 2e-6 allows only float rounding, so the module must follow the
                // same filter and sums.
                ASSERT_NEAR (buffer.getSample (ch, i), expected, 2.0e-6f) << channels << " " << ch << " " << i;
            }
        }
    }
}

TEST (ChorusModule, MonoBlockKeepsItsLowBandAndUsesNoLfoOffset)
{
    auto chorus = makeChorus (1.0f, 0.0f, 1);
    juce::AudioBuffer<float> buffer (1, 2048);
    for (int i = 0; i < 2048; ++i)
        buffer.setSample (0, i, 0.5f * std::sin (0.005f * (float) i)); // 38 Hz, almost all low band
    const auto input = buffer;
    chorus.process (buffer);
    // Before the first echo the output is the input: the mono pull has nothing to pull.
    for (int i = 0; i < 480; ++i)
        ASSERT_NEAR (buffer.getSample (0, i), input.getSample (0, i), 1.0e-6f) << i;
}

// The LFO starts at phase 0 and the channels sit at -spread and +spread of a
// quarter turn, so a click returns almost undelayed-by-depth on the left and
// almost at full depth on the right.
TEST (ChorusModule, ChannelsSweepTheDelayWithOppositeLfoOffsets)
{
    auto chorus = makeChorus (1.0f, 8.0f, 2);
    juce::AudioBuffer<float> buffer (2, 2048);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    chorus.process (buffer);

    // The delay is base + depth × (0.5 + 0.5 sin(offset)). With depth 384 and base 480 samples,
    // sin(±1.351) ≈ ±0.976. That gives about 480 + 0.012 × 384 ≈ 484.6 samples on the left and 480
    // + 0.988 × 384 ≈ 859.4 on the right.
    const double depth = rate * 0.008, base = rate * 0.010;
    const double spread = 0.86 * juce::MathConstants<double>::halfPi;
    const double expected[2] = { base + (0.5 + 0.5 * std::sin (-spread)) * depth,
                                 base + (0.5 + 0.5 * std::sin (spread)) * depth };
    for (int ch = 0; ch < 2; ++ch)
    {
        int peakAt = 0;
        float peak = 0.0f;
        // Searching from sample 300 skips the dry click at sample 0 and finds only the echo.
        for (int i = 300; i < 2048; ++i)
            if (std::abs (buffer.getSample (ch, i)) > peak)
                peak = std::abs (buffer.getSample (ch, i)), peakAt = i;
        EXPECT_NEAR (peakAt, expected[ch], 2.0) << ch;
        // A peak above 0.3 shows an echo was found, not a stray ripple.
        EXPECT_GT (peak, 0.3f);
    }
}

TEST (ChorusModule, AmountAtOrBelowThresholdLeavesTheBlockUntouched)
{
    // 0.00001 counts as at or below the threshold, so the output must match the input bit for bit.
    for (float amount : { 0.0f, 0.00001f })
    {
        auto chorus = makeChorus (amount, 4.0f);
        auto buffer = noise (2, 512, 9);
        const auto input = buffer;
        chorus.process (buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
    }
}

// A skipped chorus must not replay, when it runs again, the audio it held
// when it was switched off.
TEST (ChorusModule, ResumingAfterASkipReplaysNoStaleAudio)
{
    auto chorus = makeChorus (0.8f, 0.0f, 1);
    juce::AudioBuffer<float> click (1, 240); // 5 ms: the click is still inside the delay line
    click.clear();
    click.setSample (0, 0, 1.0f);
    chorus.process (click);

    juce::AudioBuffer<float> silence (1, 480);
    silence.clear();
    chorus.setAmount (0.0f);
    // The skip happens while the click is still inside the delay line.
    chorus.process (silence);

    chorus.setAmount (0.8f);
    juce::AudioBuffer<float> after (1, 960);
    after.clear();
    chorus.process (after);
    // At depth 0, a click left in the line would come back within these 960 samples; everything
    // must stay below 1e-3 instead.
    EXPECT_LT (after.getMagnitude (0, 0, 960), 1.0e-3f);
}

TEST (ChorusModule, SettersClamp)
{
    ChorusModule c;
    c.setRateHz (100.0f);
    c.setDepthMs (-1.0f);
    c.setBaseDelayMs (50.0f);
    c.setAmount (std::numeric_limits<float>::quiet_NaN());
    c.setSpread (2.0f);
    c.setSplitHz (10.0f);
    // Rate caps at 8 Hz, depth floors at 0, base delay caps at 28 ms, a NaN amount becomes 0,
    // spread caps at 1 and split floors at 45 Hz.
    EXPECT_EQ (c.rateHz, 8.0f);
    EXPECT_EQ (c.depthMs, 0.0f);
    EXPECT_EQ (c.baseDelayMs, 28.0f);
    EXPECT_EQ (c.amount, 0.0f);
    EXPECT_EQ (c.spread, 1.0f);
    EXPECT_EQ (c.splitHz, 45.0f);
}

TEST (DelayRead, InterpolatesBehindTheWriteIndexAndWraps)
{
    const float line[6] = { 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f };
    // readDelay reads d samples behind the write index. Index 3 minus 1 is line[2] = 12; 1.25
    // blends 12 toward 11, giving 11.75; index 1 minus 2 wraps to line[5] = 15.
    EXPECT_FLOAT_EQ (readDelay (line, 6, 3, 1.0), 12.0f);
    EXPECT_FLOAT_EQ (readDelay (line, 6, 3, 1.25), 11.75f);
    EXPECT_FLOAT_EQ (readDelay (line, 6, 1, 2.0), 15.0f);
    EXPECT_FLOAT_EQ (readDelay (line, 6, 0, 0.5), 12.5f); // between the last sample and the first
    // 0.75 s at 44.1 kHz is 33075 samples, plus two, the same rule as the chorus line.
    EXPECT_EQ (delayLineLength (44100.0, 750.0), 33077);
}
