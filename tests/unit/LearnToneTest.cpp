#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "AnalysisRig.h"
#include "support/WaitFor.h"

using namespace analysis_rig;

namespace
{
// Steady playing over a faint hiss, as from a bass through an interface.
struct PlayingOverHiss
{
    PlayingOverHiss (double rate, float toneRmsDb, float hissRmsDb)
        : toneAmplitude ((float) (std::sqrt (2.0) * std::pow (10.0, toneRmsDb / 20.0))),
          hissAmplitude ((float) (std::sqrt (3.0) * std::pow (10.0, hissRmsDb / 20.0)))
    {
        tone.sampleRate = rate;
        tone.frequency = 82.4;
        tone.amplitude = 1.0f;
    }

    float next() { return (playing ? toneAmplitude * tone.next() : 0.0f) + hissAmplitude * (2.0f * random.nextFloat() - 1.0f); }

    Tone tone;
    float toneAmplitude;
    float hissAmplitude;
    juce::Random random { 11 };
    bool playing = false;
};

// Block-length-weighted means of the published values over the blocks a run counted.
struct RunAverages
{
    void add (const AnalysisValues& v, int n)
    {
        for (size_t b = 0; b < bands.size(); ++b)
            bands[b] += v.bandLevels[b].load() * (double) n;
        dynamicRange += v.dynamicRangeDb.load() * (double) n;
        noiseFloor += v.noiseFloorDb.load() * (double) n;
        count += n;
    }

    std::array<double, 5> bands {};
    double dynamicRange = 0.0;
    double noiseFloor = 0.0;
    double count = 0.0;
};
} // namespace

namespace
{
// Hiss alone until the noise floor has settled on it, then LEARN TONE over steady
// playing at the given level: the run completes after thirty seconds of counted
// blocks, within 35 s of playing, and learns the hiss as its noise floor.
template <typename Rig>
void checkRunCompletes (Rig& rig, double rate, int block, float toneDb)
{
    SCOPED_TRACE (testing::Message() << toneDb << " dBFS at " << rate << " Hz, block " << block);
    const float hissDb = -80.0f;
    PlayingOverHiss input (rate, toneDb, hissDb);
    auto& v = rig.values();

    rig.run ([&] { return input.next(); }, (juce::int64) block * 150, block);
    rig.startLearnTone();
    input.playing = true;

    RunAverages expected;
    const double runSamples = 30.0 * rate;
    juce::int64 played = 0;
    bool done = false;
    while (! done && played < (juce::int64) (35.0 * rate))
    {
        const float progressBefore = v.learnProgress.load();
        rig.run ([&] { return input.next(); }, block, block);
        played += block;
        if (v.learnProgress.load() > progressBefore)
            expected.add (v, block);
        done = v.learnedProfileReady.load();
        if (! done)
        {
            ASSERT_TRUE (v.learnToneActive.load());
            ASSERT_FLOAT_EQ (v.learnProgress.load(), (float) (expected.count / runSamples));
        }
    }

    ASSERT_TRUE (done) << "progress " << v.learnProgress.load();
    EXPECT_FALSE (v.learnToneActive.load());
    EXPECT_EQ (v.learnProgress.load(), 1.0f);
    // The block that passes the 30-second mark is counted whole.
    EXPECT_GE (expected.count, runSamples);
    EXPECT_LT (expected.count - block, runSamples);

    for (size_t b = 0; b < 5; ++b)
        EXPECT_NEAR (v.learnedBands[b].load(), expected.bands[b] / expected.count, 1.0e-4) << "band " << b;
    EXPECT_NEAR (v.learnedDynamicRange.load(), expected.dynamicRange / expected.count, 1.0e-3);
    EXPECT_NEAR (v.learnedNoiseFloor.load(), expected.noiseFloor / expected.count, 1.0e-3);
    // The learned floor is the hiss, not the playing.
    EXPECT_NEAR (v.learnedNoiseFloor.load(), hissDb, 3.0f);
    EXPECT_GT (v.learnedBands[1].load(), v.learnedBands[4].load()) << "the note sits in the body band";
}
} // namespace

TEST (LearnTone, CompletesAfterThirtySecondsOfCountedPlayingAtAnyLevelAboveTheGate)
{
    struct Case { double rate; int block; float toneDb; };
    for (const auto& c : { Case { 48000.0, 512, -30.0f }, Case { 44100.0, 1024, -45.0f },
                           Case { 96000.0, 4096, -55.0f }, Case { 48000.0, 256, -50.0f } })
    {
        AnalysisPipeline stages (c.rate);
        checkRunCompletes (stages, c.rate, c.block, c.toneDb);
    }

    // Once through the whole audio block, at a moderate level.
    ProcessorRig rig (48000.0, 2048);
    rig.keepFed = false;
    checkRunCompletes (rig, 48000.0, 2048, -42.5f);
}

TEST (LearnTone, BlocksBelowTheGateCountNothing)
{
    ProcessorRig rig (48000.0, 512);
    rig.keepFed = false;
    PlayingOverHiss input (48000.0, -70.0f, -75.0f);
    rig.processor.startLearnTone();
    input.playing = true; // quiet playing below -58 dBFS
    rig.run ([&] { return input.next(); }, 96000);
    rig.run ([] { return 0.0f; }, 48000);
    EXPECT_EQ (rig.values().learnProgress.load(), 0.0f);
    EXPECT_EQ (rig.values().learnSampleCount.load(), 0.0);
    EXPECT_TRUE (rig.values().learnToneActive.load());
}

TEST (LearnTone, StartDiscardsTheProfileAndRestartsFromZero)
{
    ProcessorRig rig (48000.0, 1024);
    rig.keepFed = false;
    auto& v = rig.values();
    for (auto& b : v.learnedBands)
        b.store (0.5f);
    v.learnedDynamicRange.store (12.0f);
    v.learnedNoiseFloor.store (-70.0f);
    v.learnedProfileReady.store (true);

    rig.processor.startLearnTone();
    rig.processor.startLearnTone();
    EXPECT_TRUE (v.learnToneActive.load());
    EXPECT_FALSE (v.learnedProfileReady.load());
    for (auto& b : v.learnedBands)
        EXPECT_EQ (b.load(), 0.0f);
    EXPECT_EQ (v.learnedDynamicRange.load(), 0.0f);
    EXPECT_EQ (v.learnedNoiseFloor.load(), -90.0f);
    EXPECT_EQ (v.learnProgress.load(), 0.0f);

    PlayingOverHiss input (48000.0, -20.0f, -90.0f);
    input.playing = true;
    rig.run ([&] { return input.next(); }, 48000 * 3);
    EXPECT_NEAR (v.learnProgress.load(), 0.1f, 1.0e-3f);
    rig.processor.startLearnTone();
    EXPECT_EQ (v.learnProgress.load(), 0.0f);
    EXPECT_EQ (v.learnSampleCount.load(), 0.0);
    EXPECT_EQ (v.learnBandSums[1].load(), 0.0);
    rig.run ([&] { return input.next(); }, 48000);
    EXPECT_NEAR (v.learnProgress.load(), 1.0f / 30.0f, 1.0e-3f);
}

TEST (LearnTone, ARestartDuringTheCompletingBlockKeepsTheNewRun)
{
    AnalysisValues v;
    LearnTone learnTone;
    learnTone.start (v);
    for (auto& b : v.bandLevels)
        b.store (0.6f);

    const double rate = 1000.0; // a run of 30000 samples
    const auto first = learnTone.checkBlock (v, -20.0f, -90.0f);
    ASSERT_TRUE (first.counts);
    learnTone.addBlock (v, first, 29000.0, rate);
    ASSERT_TRUE (v.learnToneActive.load());

    // The block that would complete the run was checked before the restart landed.
    const auto completing = learnTone.checkBlock (v, -20.0f, -90.0f);
    learnTone.start (v);
    learnTone.addBlock (v, completing, 2000.0, rate);
    EXPECT_TRUE (v.learnToneActive.load());
    EXPECT_FALSE (v.learnedProfileReady.load());
    EXPECT_EQ (v.learnedBands[0].load(), 0.0f);

    // The new run completes on its own thirty seconds.
    const auto next = learnTone.checkBlock (v, -20.0f, -90.0f);
    learnTone.addBlock (v, next, 30000.0, rate);
    EXPECT_FALSE (v.learnToneActive.load());
    EXPECT_TRUE (v.learnedProfileReady.load());
}

TEST (LearnTone, ARestartRacingCompletionsNeverLeavesAnEmptyReadyProfile)
{
    AnalysisValues v;
    LearnTone learnTone;
    for (auto& b : v.bandLevels)
        b.store (0.5f);
    std::atomic<bool> stop { false };
    // Runs of 30 samples in blocks of 7: completions happen all the time.
    std::thread audio ([&] {
        while (! stop.load())
        {
            const auto ticket = learnTone.checkBlock (v, -20.0f, -90.0f);
            if (ticket.counts)
                learnTone.addBlock (v, ticket, 7.0, 1.0);
        }
    });
    int emptyReadyProfiles = 0;
    int cancelledRuns = 0;
    for (int i = 0; i < 200000; ++i)
    {
        learnTone.start (v);
        // Whatever happened since the start, the run is going on or has completed
        // with a real profile (a block straddling the restart may be counted in part).
        // Both flags read false only for the instant between a completion's two
        // stores (longer if the other thread is preempted right there, which a
        // busy machine may do for a long while).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds (testsupport::generousWaitMs);
        bool settled = false;
        while (! settled && std::chrono::steady_clock::now() < giveUp)
        {
            settled = v.learnToneActive.load() || v.learnedProfileReady.load();
            if (! settled)
                std::this_thread::yield();
        }
        if (! settled)
            ++cancelledRuns;
        if (v.learnedProfileReady.load() && v.learnedBands[2].load() < 0.3f)
            ++emptyReadyProfiles;
    }
    stop.store (true);
    audio.join();
    EXPECT_EQ (emptyReadyProfiles, 0);
    EXPECT_EQ (cancelledRuns, 0);
}

TEST (LearnTone, ALearnedProfileSurvivesSaveAndLoad)
{
    // A low rate keeps the thirty seconds short to compute.
    const double rate = 16000.0;
    ProcessorRig rig (rate, 4096);
    rig.keepFed = false;
    PlayingOverHiss input (rate, -24.0f, -78.0f);
    rig.run ([&] { return input.next(); }, (juce::int64) rate);
    rig.processor.startLearnTone();
    input.playing = true;
    rig.run ([&] { return input.next(); }, (juce::int64) rate * 31);
    auto& v = rig.values();
    ASSERT_TRUE (v.learnedProfileReady.load());

    juce::MemoryBlock state;
    rig.processor.getStateInformation (state);
    KelzorAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (restored.analysis.learnedProfileReady.load());
    EXPECT_FALSE (restored.analysis.learnToneActive.load());
    for (size_t b = 0; b < 5; ++b)
        EXPECT_FLOAT_EQ (restored.analysis.learnedBands[b].load(), v.learnedBands[b].load()) << "band " << b;
    EXPECT_FLOAT_EQ (restored.analysis.learnedDynamicRange.load(), v.learnedDynamicRange.load());
    EXPECT_FLOAT_EQ (restored.analysis.learnedNoiseFloor.load(), v.learnedNoiseFloor.load());
}
