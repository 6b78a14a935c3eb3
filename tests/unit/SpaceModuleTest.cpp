#include <gtest/gtest.h>

#include "engine/SpaceModule.h"

namespace
{
constexpr double rate = 48000.0;

SpaceModule makeSpace (float timeMs, float feedback, float width, int channels = 2)
{
    SpaceModule space;
    space.prepare ({ rate, 512, (juce::uint32) channels });
    space.setAmount (1.0f);
    space.setTimeMs (timeMs);
    space.setFeedback (feedback);
    space.setWidth (width);
    space.setLowPassHz (4200.0f);
    space.setHighPassHz (145.0f);
    return space;
}

juce::AudioBuffer<float> clickResponse (SpaceModule& space, int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    buffer.clear();
    for (int ch = 0; ch < channels; ++ch)
        buffer.setSample (ch, 0, 1.0f);
    for (int start = 0; start < samples; start += 512)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), channels, start, juce::jmin (512, samples - start));
        space.process (piece);
    }
    return buffer;
}

int firstAbove (const juce::AudioBuffer<float>& b, int ch, int from, float threshold)
{
    for (int i = from; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (ch, i)) > threshold)
            return i;
    return -1;
}

int peakIn (const juce::AudioBuffer<float>& b, int ch, int from, int to)
{
    int at = from;
    for (int i = from; i < to; ++i)
        if (std::abs (b.getSample (ch, i)) > std::abs (b.getSample (ch, at)))
            at = i;
    return at;
}
} // namespace

TEST (SpaceModule, DelayLineHoldsSevenHundredFiftyMillisecondsPlusTwo)
{
    struct Case { double rate; int length; };
    for (auto c : { Case { 44100.0, 33077 }, Case { 48000.0, 36002 }, Case { 96000.0, 72002 }, Case { 1.0, 4 } })
    {
        SpaceModule space;
        space.prepare ({ c.rate, 64, 2 });
        EXPECT_EQ (space.delayBuffer.getNumSamples(), c.length) << c.rate;
    }
}

// A click on both channels: the left returns first from the 0.613 t tap and
// then from the main tap t; the right from 0.731 t and then 1.113 t.
TEST (SpaceModule, FirstEchoesOfAClickFallAtTheTapTimes)
{
    for (float timeMs : { 92.0f, 300.0f, 650.0f })
    {
        auto space = makeSpace (timeMs, 0.0f, 0.8f);
        const double t = rate * 0.001 * timeMs;
        const auto out = clickResponse (space, 2, (int) (1.2 * t) + 600);

        // A fractional tap interpolates: the echo starts at the whole sample below it.
        EXPECT_EQ (firstAbove (out, 0, 1, 1.0e-3f), (int) std::floor (0.613 * t)) << timeMs;
        EXPECT_NEAR (peakIn (out, 0, 1, (int) (0.8 * t)), 0.613 * t, 1.0) << timeMs;
        EXPECT_NEAR (peakIn (out, 0, (int) (0.8 * t), (int) (1.05 * t)), t, 1.0) << timeMs;
        EXPECT_NEAR (peakIn (out, 1, 1, (int) (0.9 * t)), 0.731 * t, 1.0) << timeMs;
        EXPECT_NEAR (peakIn (out, 1, (int) (0.9 * t), (int) (1.2 * t)), 1.113 * t, 1.0) << timeMs;
        EXPECT_EQ (firstAbove (out, 1, 1, 1.0e-3f), (int) std::floor (0.731 * t)) << timeMs;
    }
}

// The written feedback crosses sides at width 1 (ping-pong) and stays on its
// side at width 0: the left's second echo then comes from the right's main tap
// (t + 1.113 t) or from its own (2 t).
TEST (SpaceModule, WidthCrossFeedsTheFeedback)
{
    const double t = rate * 0.092;
    struct Case { float width; double present, absent; };
    for (auto c : { Case { 1.0f, 2.113 * t, 2.0 * t }, Case { 0.0f, 2.0 * t, 2.113 * t } })
    {
        auto space = makeSpace (92.0f, 0.6f, c.width);
        const auto out = clickResponse (space, 2, (int) (2.3 * t));
        const auto around = [&] (double at)
        {
            return out.getMagnitude (0, (int) at - 3, 7);
        };
        EXPECT_GT (around (c.present), 0.05f) << c.width;
        EXPECT_LT (around (c.absent), 0.01f) << c.width;
    }
}

// What is written passes a one-pole low-pass: an echo of a click falls off by
// the pole exp(-2 pi 4200 / rate) per sample. The return's high-pass is undone
// here to see the echo itself.
TEST (SpaceModule, FeedbackPathIsLowPassed)
{
    auto space = makeSpace (100.0f, 0.0f, 0.8f); // 4800 samples: the main tap is whole
    const auto out = clickResponse (space, 2, 4810);
    const double c = 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 145.0 / rate);
    const double pole = std::exp (-juce::MathConstants<double>::twoPi * 4200.0 / rate);

    double highPass = 0.0, previousWet = 0.0;
    for (int i = 4800; i < 4806; ++i)
    {
        const double returned = out.getSample (0, i) / 0.82;          // (wet - highPass) after the step
        const double wet = returned / (1.0 - c) + highPass;
        highPass = wet - returned;
        if (i > 4800)
        {
            EXPECT_NEAR (wet / previousWet, pole, 1.0e-3) << i;
        }
        previousWet = wet;
    }
    EXPECT_NEAR (previousWet, 0.72 * (1.0 - pole) * std::pow (pole, 5), 1.0e-4);
}

// The return is high-passed: a steady input leaves the module unchanged once the echoes settle.
TEST (SpaceModule, ReturnHighPassRemovesSteadyLevels)
{
    auto space = makeSpace (120.0f, 0.7f, 0.5f);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int block = 0; block < 600; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 512);
        space.process (buffer);
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (buffer.getSample (ch, i), 0.5f, 1.0e-3f);
}

// With one channel the right-hand taps only reach the output through the feedback.
TEST (SpaceModule, MonoBlockReturnsTheLeftTapsOfItsOneChannel)
{
    auto space = makeSpace (92.0f, 0.0f, 0.8f, 1);
    const double t = rate * 0.092;
    const auto out = clickResponse (space, 1, (int) (1.2 * t));
    for (double tap : { 0.613, 1.0 })
        EXPECT_GT (out.getMagnitude (0, (int) (tap * t) - 2, 5), 0.05f) << tap;
    for (double tap : { 0.731, 1.113 })
        EXPECT_LT (out.getMagnitude (0, (int) (tap * t) - 2, 5), 1.0e-3f) << tap;
}

TEST (SpaceModule, ResumingAfterASkipReplaysNoStaleAudio)
{
    auto space = makeSpace (92.0f, 0.5f, 0.8f);
    juce::AudioBuffer<float> block (2, 2400); // 50 ms: the click has not come back yet
    block.clear();
    block.setSample (0, 0, 1.0f);
    block.setSample (1, 0, 1.0f);
    space.process (block);

    block.clear();
    space.setAmount (0.0f);
    space.process (block);

    space.setAmount (1.0f);
    juce::AudioBuffer<float> after (2, 48000);
    after.clear();
    space.process (after);
    EXPECT_LT (after.getMagnitude (0, 48000), 1.0e-6f);
}

TEST (SpaceModule, FeedbackIsCappedSoTheLoopDecays)
{
    auto space = makeSpace (12.0f, 5.0f, 1.0f);
    EXPECT_EQ (space.feedback, 0.82f);
    const auto out = clickResponse (space, 2, 96000);
    EXPECT_LT (out.getMagnitude (86400, 9600), 1.0e-3f);
}
