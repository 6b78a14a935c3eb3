/*
 * Tests the pitch tracker's detection timing, smoothing, jump confirmation, range limit, silence
 * handling and recovery from bad samples. The tracker is driven three ways: a ProcessorRig feeding
 * the whole processor in blocks, an AnalysisPipeline, and a bare PitchTracker fed one sample at a
 * time. TrackedTone lets a test change a tone's frequency or amplitude between runs while
 * generation continues. hopFor and decimationFor give the hop and decimation the tests expect, so
 * a run can end exactly on a detection and the published pitch can be checked against the
 * smoothing formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisRig.h"

using namespace analysis_rig;

namespace
{
// Hop in decimated samples for tracking t: 128 at t 0, 237 at 0.68 and 288 at 1.
int hopFor (float t) { return (int) std::nearbyint (128.0f + 160.0f * t); }
// ceil(rate / 12000) clamped to 2..64: 4 at 44.1 and 48 kHz, 8 at 96 kHz.
int decimationFor (double rate) { return std::clamp ((int) std::ceil (rate / 12000.0), 2, 64); }

struct TrackedTone : Tone
{
    TrackedTone (double rate, double hz, std::vector<float> partials, float level = 0.5f, double decay = 0.0)
    {
        sampleRate = rate;
        frequency = hz;
        harmonics = std::move (partials);
        amplitude = level;
        decaySeconds = decay;
    }
    // The generator captures this, so the TrackedTone must outlive every run that uses it. A
    // frequency change applies from the next sample.
    std::function<float()> source() { return [this] { return next(); }; }
};
} // namespace

TEST (PitchTracker, SteadyNotesAreTrackedAcrossRatesAndBlockSizes)
{
    struct Case { double rate; int block; double hz; bool harmonic; double decay; };
    const Case cases[] = {
        { 48000.0, 64, 110.0, false, 0.0 },   { 48000.0, 512, 41.2, true, 0.0 },   { 48000.0, 1024, 30.0, false, 0.0 },
        { 44100.0, 128, 55.0, true, 2.0 },    { 44100.0, 480, 196.0, false, 0.0 }, { 44100.0, 2048, 392.0, true, 0.0 },
        { 96000.0, 256, 73.4, true, 2.0 },    { 96000.0, 4096, 261.6, false, 0.0 }, { 96000.0, 100, 415.0, false, 0.0 },
        { 48000.0, 333, 98.0, true, 1.5 },    { 44100.0, 256, 418.0, false, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz at " << c.rate << " Hz, block " << c.block
                                         << (c.harmonic ? ", harmonic" : ", sine"));
        ProcessorRig rig (c.rate, c.block);
        rig.keepFed = false;
        TrackedTone tone (c.rate, c.hz, c.harmonic ? bassHarmonics() : std::vector<float> { 1.0f }, 0.5f, c.decay);
        // 0.6 s of tone for each case.
        rig.run (tone.source(), (juce::int64) (0.6 * c.rate));
        EXPECT_LT (centsBetween (rig.values().trackedPitchHz.load(), c.hz), 3.0f);
        EXPECT_GT (rig.values().trackingStability.load(), 90.0f);
        // After 0.6 s the stable-frame count must be exactly 20 for every rate, block size and
        // tone.
        EXPECT_EQ (rig.processor.tracker.trackerStableFrames, 20);
    }
}

TEST (PitchTracker, FirstPitchIsPublishedAtTheSecondDetection)
{
    for (float t : { 0.0f, 0.68f, 1.0f })
    {
        for (double rate : { 44100.0, 48000.0, 96000.0 })
        {
            SCOPED_TRACE (testing::Message() << "tracking " << t << " at " << rate << " Hz");
            ProcessorRig rig (rate, 4096);
            rig.setParameter ("tracking", t);
            rig.keepFed = false;
            TrackedTone tone (rate, 110.0, bassHarmonics());
            const int d = decimationFor (rate);
            const int hop = hopFor (t);
            // The ring is full after 1024 decimated samples; detections follow every hop.
            const juce::int64 firstDetection = (juce::int64) (1024 + hop - 1) * d;
            // At 48 kHz with t 0 (d 4, hop 128) the first detection falls at sample (1024 + 127) ×
            // 4 = 4604 and the second at 4604 + 512 = 5116.
            const juce::int64 secondDetection = firstDetection + (juce::int64) hop * d;

            // One sample short of the first detection nothing is pending yet.
            rig.run (tone.source(), firstDetection - 1);
            EXPECT_EQ (rig.processor.tracker.trackerPendingPitch, 0.0f);
            rig.run (tone.source(), 1);
            EXPECT_GT (rig.processor.tracker.trackerPendingPitch, 0.0f) << "the first detection arms a candidate";
            EXPECT_EQ (rig.values().trackedPitchHz.load(), 0.0f);
            // Up to one sample before the second detection the published pitch stays 0.
            rig.run (tone.source(), secondDetection - firstDetection - 1);
            EXPECT_EQ (rig.values().trackedPitchHz.load(), 0.0f);
            rig.run (tone.source(), 1);
            EXPECT_LT (centsBetween (rig.values().trackedPitchHz.load(), 110.0), 5.0f);
            // The confirming detection publishes the pitch and leaves two stable frames.
            EXPECT_EQ (rig.processor.tracker.trackerStableFrames, 2);
        }
    }
}

TEST (PitchTracker, SmallStepsGlideAndJumpsWaitForAConfirmation)
{
    for (float t : { 0.2f, 0.68f })
    {
        SCOPED_TRACE (testing::Message() << "tracking " << t);
        const double rate = 48000.0;
        const int hopSamples = hopFor (t) * decimationFor (rate);
        // One block is exactly one hop of input samples.
        ProcessorRig rig (rate, hopSamples);
        rig.setParameter ("tracking", t);
        rig.keepFed = false;
        TrackedTone tone (rate, 110.0, bassHarmonics());
        auto& tracker = rig.processor.tracker;

        // Feed up to the first detection, then one hop per block: every block
        // ends exactly on a detection.
        rig.run (tone.source(), (juce::int64) (1024 + hopFor (t) - 1) * decimationFor (rate));
        for (int i = 0; i < 12; ++i)
            rig.run (tone.source(), hopSamples);

        // A step of 20 cents is within the jump limit: it glides.
        tone.frequency = 110.0 * std::pow (2.0, 20.0 / 1200.0);
        // Glide factor: 0.308 at t 0.2 and about 0.231 at 0.68. Each detection moves the published
        // pitch that fraction of the way toward trackerLastPitch.
        const float alpha = 0.34f - 0.16f * t;
        float previous = rig.values().trackedPitchHz.load();
        for (int i = 0; i < 20; ++i)
        {
            rig.run (tone.source(), hopSamples);
            // A counter of 0 confirms that the block ended exactly on a detection.
            ASSERT_EQ (tracker.trackerHopCounter, 0);
            const float published = rig.values().trackedPitchHz.load();
            const float expected = previous + alpha * (tracker.trackerLastPitch - previous);
            EXPECT_NEAR (published, expected, 1.0e-4f) << "detection " << i;
            previous = published;
        }
        EXPECT_LT (centsBetween (previous, tone.frequency), 1.0f);

        // A step of a whole tone is a jump: the held pitch stays until a second
        // detection agrees, then the smoothed pitch moves by the jump smoothing.
        tone.frequency *= std::pow (2.0, 200.0 / 1200.0);
        // Jump smoothing is stronger: 0.796 at t 0.2 and about 0.690 at 0.68.
        const float jumpAlpha = 0.84f - 0.22f * t;
        int armed = 0, confirmed = 0;
        for (int i = 0; i < 25; ++i)
        {
            // Taken before the run, so a pending pitch that clears during this hop counts as the
            // confirmation.
            const bool wasPending = tracker.trackerPendingPitch > 0.0f;
            rig.run (tone.source(), hopSamples);
            const float published = rig.values().trackedPitchHz.load();
            if (tracker.trackerPendingPitch > 0.0f)
            {
                ++armed;
                EXPECT_EQ (published, previous) << "detection " << i;
            }
            else if (wasPending)
            {
                ++confirmed;
                EXPECT_EQ (tracker.trackerStableFrames, 2);
                EXPECT_NEAR (published, previous + jumpAlpha * (tracker.trackerLastPitch - previous), 1.0e-4f) << "detection " << i;
            }
            else
            {
                EXPECT_NEAR (published, previous + alpha * (tracker.trackerLastPitch - previous), 1.0e-4f) << "detection " << i;
            }
            previous = published;
        }
        // At least one detection must hold the pitch, and exactly one must confirm the jump.
        EXPECT_GE (armed, 1);
        EXPECT_EQ (confirmed, 1);
        EXPECT_LT (centsBetween (previous, tone.frequency), 1.0f);
    }
}

namespace
{
// A held note, then legato to another: within 250 ms the tracker has switched to
// the new note and the published pitch is nearer to it than to the old one.
template <typename Rig>
void checkLegatoJump (Rig& rig, double rate, double from, double to, const std::vector<float>& partials)
{
    SCOPED_TRACE (testing::Message() << from << " -> " << to << " Hz at " << rate << ", " << partials.size() << " partials");
    TrackedTone tone (rate, from, partials);
    rig.run (tone.source(), (juce::int64) (0.8 * rate), 256);
    ASSERT_LT (centsBetween (rig.values().trackedPitchHz.load(), from), 3.0f);
    // The old note must be fully settled, at 20 stable frames, before the switch.
    ASSERT_EQ (rig.pitchTracker().trackerStableFrames, 20);

    tone.frequency = to;
    rig.run (tone.source(), (juce::int64) (0.25 * rate), 256);
    const float published = rig.values().trackedPitchHz.load();
    // The latest raw detection must be within 10 cents of the new note after 0.25 s.
    EXPECT_LT (centsBetween (rig.pitchTracker().trackerLastPitch, to), 10.0f);
    EXPECT_LT (centsBetween (published, to), centsBetween (published, from)) << published;

    // After a further 0.4 s the published pitch must be within 3 cents of the new note.
    rig.run (tone.source(), (juce::int64) (0.4 * rate), 256);
    EXPECT_LT (centsBetween (rig.values().trackedPitchHz.load(), to), 3.0f);
}

// A note above 420 Hz is never published: not from silence, and not as the held
// lower note it was played legato from (dropped within 150 ms).
template <typename Rig>
void checkAboveRange (Rig& fresh, Rig& legato, double rate, double hz, const std::vector<float>& partials)
{
    SCOPED_TRACE (testing::Message() << hz << " Hz at " << rate << ", " << partials.size() << " partials");
    TrackedTone tone (rate, hz, partials);
    float worst = 0.0f;
    // Records the highest published pitch seen in any callback, so a single nonzero value fails.
    fresh.run (tone.source(), (juce::int64) (0.5 * rate), 128,
               [&] (int) { worst = std::max (worst, fresh.values().trackedPitchHz.load()); });
    EXPECT_EQ (worst, 0.0f);

    // The highest note in range whose multiple it is: its lower octave, twelfth...
    TrackedTone low (rate, hz / std::ceil (hz / 400.0), partials);
    legato.run (low.source(), (juce::int64) (0.6 * rate), 128);
    ASSERT_GT (legato.values().trackedPitchHz.load(), 0.0f);
    low.frequency = hz;
    // 0.15 s is allowed for the held lower note to be dropped; its values are not checked.
    legato.run (low.source(), (juce::int64) (0.15 * rate), 128);
    float published = 0.0f;
    // Throughout the following 0.4 s no pitch may be published.
    legato.run (low.source(), (juce::int64) (0.4 * rate), 128,
                [&] (int) { published = std::max (published, legato.values().trackedPitchHz.load()); });
    EXPECT_EQ (published, 0.0f);
}

const std::vector<float> sinePartials { 1.0f };
// A weak fundamental under a strong second harmonic: its upper octave
// correlates almost as well as the note itself.
const std::vector<float> weakFundamental { 0.22f, 1.0f, 0.08f, 0.4f };
} // namespace

TEST (PitchTracker, LegatoOctaveAndTwelfthJumpsAreFollowedWithinAQuarterSecond)
{
    const auto bass = bassHarmonics();
    struct Case { double from; double to; const std::vector<float>& partials; double rate; };
    const Case cases[] = {
        { 110.0, 220.0, sinePartials, 48000.0 }, { 55.0, 110.0, bass, 44100.0 },   { 41.2, 82.4, bass, 48000.0 },
        { 200.0, 400.0, bass, 96000.0 },         { 73.4, 220.2, bass, 48000.0 },   { 110.0, 330.0, sinePartials, 44100.0 },
        { 220.0, 110.0, sinePartials, 48000.0 }, { 110.0, 55.0, bass, 44100.0 },   { 400.0, 200.0, bass, 96000.0 },
        { 330.0, 110.0, bass, 48000.0 },         { 196.0, 98.0, weakFundamental, 48000.0 },
        { 98.0, 196.0, weakFundamental, 44100.0 },
    };
    for (const auto& c : cases)
    {
        // The analysis stages on their own, rebuilt fresh for each case.
        AnalysisPipeline stages (c.rate);
        checkLegatoJump (stages, c.rate, c.from, c.to, c.partials);
    }

    // The same through the whole audio block.
    const Case blockCases[] = { { 110.0, 220.0, bass, 48000.0 }, { 220.0, 110.0, bass, 44100.0 },
                                { 110.0, 55.0, weakFundamental, 48000.0 } };
    for (const auto& c : blockCases)
    {
        // The processor path, in 256-sample blocks.
        ProcessorRig rig (c.rate, 256);
        rig.keepFed = false;
        checkLegatoJump (rig, c.rate, c.from, c.to, c.partials);
    }
}

TEST (PitchTracker, NotesAboveTheRangeAreNeverPublishedAsALowerOctaveOrTwelfth)
{
    const auto bass = bassHarmonics();
    // The frequencies run from just above 420 Hz to about two octaves higher, each with a sine and
    // with bass harmonics.
    for (double hz : { 421.0, 428.0, 450.0, 500.0, 600.0, 700.0, 839.0, 900.0, 1250.0, 1700.0 })
        for (const auto* partials : { &sinePartials, &bass })
            for (double rate : { 44100.0, 48000.0 })
            {
                AnalysisPipeline fresh (rate), legato (rate);
                checkAboveRange (fresh, legato, rate, hz, *partials);
            }

    // Two of the cases repeated through the whole processor.
    for (auto [hz, rate] : { std::pair { 500.0, 48000.0 }, std::pair { 839.0, 44100.0 } })
    {
        ProcessorRig fresh (rate, 128), legato (rate, 128);
        fresh.keepFed = legato.keepFed = false;
        checkAboveRange (fresh, legato, rate, hz, bass);
    }
}

TEST (PitchTracker, SilenceClearsThePitchAndDecaysTheStability)
{
    const double rate = 48000.0;
    const int hopSamples = hopFor (0.68f) * decimationFor (rate);
    ProcessorRig rig (rate, hopSamples);
    rig.keepFed = false;
    TrackedTone tone (rate, 82.4, bassHarmonics());
    // Ends on the first detection, then 20 more hops establish the 82.4 Hz pitch.
    rig.run (tone.source(), (juce::int64) (1024 + hopFor (0.68f) - 1) * decimationFor (rate));
    for (int i = 0; i < 20; ++i)
        rig.run (tone.source(), hopSamples);
    ASSERT_GT (rig.values().trackedPitchHz.load(), 0.0f);

    // Below -72 dBFS every detection is silence.
    tone.amplitude = 0.0002f;
    for (int i = 0; i < 5; ++i)
    {
        const float before = rig.values().trackingStability.load();
        rig.run (tone.source(), hopSamples);
        EXPECT_EQ (rig.values().trackedPitchHz.load(), 0.0f);
        // Each silent detection scales stability by 0.72; for example, 95 becomes 68.4 and then
        // about 49.2.
        EXPECT_FLOAT_EQ (rig.values().trackingStability.load(), 0.72f * before);
    }
}

TEST (PitchTracker, NoiseIsNotAPitch)
{
    ProcessorRig rig (48000.0, 512);
    rig.keepFed = false;
    juce::Random random (3);
    float worst = 0.0f;
    // One second of seeded uniform noise at ±0.3, checked after every callback.
    rig.run ([&] { return 0.3f * (2.0f * random.nextFloat() - 1.0f); }, 48000, 512,
             [&] (int) { worst = std::max (worst, rig.values().trackedPitchHz.load()); });
    EXPECT_EQ (worst, 0.0f);
}

TEST (PitchTracker, PrepareToPlayClearsThePublishedPitch)
{
    ProcessorRig rig (48000.0, 512);
    rig.keepFed = false;
    TrackedTone tone (48000.0, 110.0, bassHarmonics());
    rig.run (tone.source(), 24000);
    ASSERT_GT (rig.values().trackedPitchHz.load(), 0.0f);
    // Preparing again at 44.1 kHz clears the published pitch and stability and sets decimation to
    // ceil(44100 / 12000) = 4.
    rig.processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (rig.values().trackedPitchHz.load(), 0.0f);
    EXPECT_EQ (rig.values().trackingStability.load(), 0.0f);
    EXPECT_EQ (rig.processor.tracker.trackerDecimation, 4);
}

TEST (PitchTracker, RecoversFromNonFiniteSamplesWithinOneDetection)
{
    const double rate = 48000.0;
    PitchTracker tracker;
    AnalysisValues values;
    values.inputLevelDb.store (-10.0f);
    std::atomic<float> tracking { 0.68f };
    tracker.reset (values, rate);
    TrackedTone tone (rate, 98.0, bassHarmonics());

    // Pushes samples until the hop counter falls from a positive value back to 0, which ends
    // exactly on a detection. Because before starts at -1, at least one sample is always pushed.
    auto feedUntilDetection = [&] {
        for (int before = -1; ! (before > 0 && tracker.trackerHopCounter == 0);)
        {
            before = tracker.trackerHopCounter;
            tracker.pushSample (tone.next(), values, tracking);
        }
    };
    // Thirty detections settle the pitch at 98 Hz before any bad samples are pushed.
    for (int i = 0; i < 30; ++i)
        feedUntilDetection();
    ASSERT_LT (centsBetween (values.trackedPitchHz.load(), 98.0), 3.0f);

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        // Three bad samples, then clean tone up to the next detection. The filter state and
        // stability must be finite again and the pitch back within 3 cents.
        for (int i = 0; i < 3; ++i)
            tracker.pushSample (bad, values, tracking);
        feedUntilDetection();
        EXPECT_TRUE (std::isfinite (tracker.trackerLowpassState));
        EXPECT_LT (centsBetween (values.trackedPitchHz.load(), 98.0), 3.0f);
        EXPECT_TRUE (std::isfinite (values.trackingStability.load()));
    }
}
