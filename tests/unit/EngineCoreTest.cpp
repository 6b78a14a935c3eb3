#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "unit/ChainTestSupport.h"

using namespace chaintest;

namespace
{
constexpr int jokerEngine = 2;

struct Trigger { long long sample; int variant; };
} // namespace

TEST (EngineCore, JokerGesturesNeverRepeatAndKeepTheirHoldOff)
{
    // Plucks at irregular spacing, several closer together than the 52 ms hold-off.
    std::vector<double> starts;
    double t = 0.1;
    for (int i = 0; i < 40; ++i)
    {
        starts.push_back (t);
        t += (i % 3 == 0) ? 0.03 : (i % 3 == 1 ? 0.16 : 0.045);
    }
    const int numSamples = (int) ((t + 0.3) * sampleRate);
    const auto x = plucks (starts, 98.0, numSamples);

    KelzorAudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlainLiveChain (p, jokerEngine);
    setParameter (p, "chaos", 0.8f);

    constexpr int block = 16;
    std::vector<Trigger> triggers;
    int previousSince = 0;
    int previousVariant = p.engineCore.variant;
    bool started = false;
    render (p, { x, x }, block, [&] (int start)
    {
        // Look at the block that has just been processed.
        if (started)
        {
            const int since = p.engineCore.samplesSinceTrigger;
            if (since < previousSince + block)
            {
                triggers.push_back ({ (long long) start - since, p.engineCore.variant });
                EXPECT_NE (p.engineCore.variant, previousVariant) << "gesture repeated at " << start;
                EXPECT_EQ (p.engineCore.jokerVariant.load(), p.engineCore.variant);
            }
            previousSince = since;
            previousVariant = p.engineCore.variant;
        }
        started = true;
    });

    ASSERT_GE (triggers.size(), 8u);
    const long long holdoff = juce::roundToInt (0.052 * sampleRate);
    for (size_t i = 1; i < triggers.size(); ++i)
        EXPECT_GE (triggers[i].sample - triggers[i - 1].sample, holdoff) << "trigger " << i;
    // Some plucks came inside the hold-off and were let pass. (The tracked note
    // adds block-start triggers of its own, so count the plucks, not the triggers.)
    size_t triggeredPlucks = 0;
    for (double s : starts)
    {
        const auto first = (long long) (s * sampleRate);
        if (std::any_of (triggers.begin(), triggers.end(),
                         [&] (const Trigger& tr) { return tr.sample >= first && tr.sample < first + holdoff; }))
            ++triggeredPlucks;
    }
    EXPECT_LT (triggeredPlucks, starts.size());
}

TEST (EngineCore, TriggerDrawsADifferentGestureEveryTime)
{
    EngineCore core;
    core.prepare (44100.0);
    for (int i = 0; i < 2000; ++i)
    {
        const int before = core.variant;
        core.triggerJokerVariant ((i * 7) % 90 - 3);
        EXPECT_NE (core.variant, before);
        EXPECT_GE (core.variant, 0);
        EXPECT_LE (core.variant, 3);
        EXPECT_EQ (core.jokerVariant.load(), core.variant);
        EXPECT_EQ (core.holdoff, juce::roundToInt (0.052 * 44100.0));
        EXPECT_EQ (core.samplesSinceTrigger, 0);
        EXPECT_EQ (core.triggerEnvelope, 1.0f);
    }
}

TEST (EngineCore, TriggerCountSaturatesInsteadOfOverflowing)
{
    KelzorAudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlainLiveChain (p, jokerEngine);
    const auto x = sine (98.0, 0.3f, 4800);
    render (p, { x, x });                              // settles on JOKER
    p.engineCore.samplesSinceTrigger = INT_MAX - 100;  // hours after the last onset
    const std::vector<float> quiet (4800, 0.0f);
    const auto out = render (p, { quiet, quiet });
    EXPECT_EQ (p.engineCore.samplesSinceTrigger, INT_MAX);
    for (float v : out[0])
        ASSERT_TRUE (std::isfinite (v));
}

TEST (EngineCore, ActivityConvergesToTheBlockPeak)
{
    // With a constant block peak the activity moves 28 % of the way per block.
    EngineCore core;
    core.prepare (sampleRate);
    EngineContext c;
    c.engine = 3;
    core.setContext (c);
    juce::AudioBuffer<float> buffer (1, blockSize);
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        buffer.clear();
        core.process (buffer);
        const float a = core.activityLevel.load();
        EXPECT_GE (a, previous);
        previous = a;
    }
    // FUTURE ADVISER on silence: wet share 0.68 + 0.22 x texture times 0.72.
    EXPECT_NEAR (previous, (0.68f + 0.22f * 0.5f) * 0.72f, 1e-4f);
}

TEST (EngineCore, ResetRestoresTheStartingState)
{
    EngineCore core;
    core.prepare (sampleRate);
    EngineContext c;
    c.engine = 1;
    core.setContext (c);
    juce::AudioBuffer<float> buffer (2, 4800);
    for (int j = 0; j < 4800; ++j)
        buffer.setSample (0, j, 0.5f * (float) std::sin (j * 0.02)), buffer.setSample (1, j, buffer.getSample (0, j));
    core.process (buffer);
    core.reset();
    EXPECT_EQ (core.mentorGain[0], 1.0f);
    EXPECT_EQ (core.longFocus, 0.3f);
    EXPECT_TRUE (core.armed);
    EXPECT_FALSE (core.inOnset);
    EXPECT_EQ (core.noiseFloor, 0.00005f);
    EXPECT_EQ (core.lastEngine, -1);
    EXPECT_EQ (core.context.engine, 1);
    EXPECT_EQ (core.delayBuffer.getNumSamples(), juce::roundToInt (0.04 * sampleRate) + 8);
}

TEST (EngineCore, BlockStartTriggersNeedANewNoteAndTheHoldOffToHavePassed)
{
    EngineCore core;
    core.prepare (sampleRate);
    juce::AudioBuffer<float> silence (2, blockSize);
    const int holdoff = juce::roundToInt (0.052 * sampleRate);

    // One block with the given tracked pitch (0: none); true when it drew a gesture.
    auto block = [&] (float hz)
    {
        EngineContext c;
        c.engine = jokerEngine;
        c.pitchHz = hz;
        c.pitchValid = hz > 28.0f;
        core.setContext (c);
        const int before = core.samplesSinceTrigger;
        silence.clear();
        core.process (silence);
        return core.samplesSinceTrigger != before + blockSize;
    };

    block (0.0f);                       // switching to JOKER restarts the count
    EXPECT_TRUE (block (110.0f));       // A2
    EXPECT_EQ (core.lastNote, 45);
    EXPECT_FALSE (block (110.0f));      // held
    EXPECT_FALSE (block (123.5f));      // B2, but inside the hold-off
    int elapsed = 3 * blockSize;        // samples since the trigger at the next block start
    while (elapsed < holdoff)
    {
        EXPECT_FALSE (block (123.5f));
        elapsed += blockSize;
    }
    EXPECT_TRUE (block (123.5f));       // first block start after the hold-off
    EXPECT_EQ (core.lastNote, 47);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE (block (123.5f));
    EXPECT_FALSE (block (0.0f));        // pitch gone outside a note: the note is forgotten
    EXPECT_EQ (core.lastNote, -1);
    EXPECT_TRUE (block (123.5f));       // the same note struck again
}
