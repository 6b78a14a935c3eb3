/*
 * Drives CoreAnimation, the model behind the adaptive core picture, with hand-built CoreTelemetry
 * readings and inspects its state directly: envelopes, meters, phases, nodes, particles and built
 * paths. advanceAnimation takes a step time and a reading and returns whether the picture moved;
 * during silence it moves only on every sixth step. pullTelemetry and updateNodes are also called
 * on their own to rebuild what one step does. The tests count on determinism: two models given the
 * same layout, readings and times must match exactly. Static helpers on CoreMath, CoreEnvelopes,
 * CorePaths and the node and particle fields are checked against fixed numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/panels/CoreAnimation.h"

// The adaptive core's moving picture as a model: fed exact analysis values, no painting.
namespace
{
// Float pi, so the angle arithmetic here matches the model's float angles.
constexpr float pi = juce::MathConstants<float>::pi;

// The layout the tests give to models whose paths or node positions are checked; the meter test
// pulls readings without setting any layout.
CoreLayout defaultLayout() { return CoreLayout::forBounds ({ 0, 0, 642, 502 }, 1.0f); }

// A steady note: signal at -18 dB, a bass-heavy spectrum, a pitch and a scope sine.
CoreTelemetry playing (float pitchHz = 110.0f)
{
    CoreTelemetry t;
    t.inputLevelDb = -18.0f;
    t.dynamicRangeDb = 9.0f;
    t.noiseFloorDb = -70.0f;
    t.trackingStability = 80.0f;
    t.trackedPitchHz = pitchHz;
    t.bandLevels = { 0.8f, 0.6f, 0.4f, 0.2f, 0.1f };
    // The spectrum falls exponentially with bin index: bin 0 is 0.8 and bin 16 is 0.8 / e, about
    // 0.29.
    for (size_t k = 0; k < t.spectrum.size(); ++k)
        t.spectrum[k] = 0.8f * std::exp (-(float) k / 16.0f);
    // The scope holds three sine cycles across its whole length, with magnitude at most 0.3.
    for (size_t i = 0; i < t.scope.size(); ++i)
        t.scope[i] = 0.3f * std::sin (2.0f * pi * 3.0f * (float) i / (float) t.scope.size());
    return t;
}

// The tests count on a default reading standing for no signal.
CoreTelemetry silence() { return {}; }

// The difference of two angles folded into -pi..pi.
float angleStep (float after, float before) { return std::remainder (after - before, 2.0f * pi); }

// Counts startNewSubPath elements, so a path drawn as separate runs or arcs reports how many
// pieces it has.
int subPathCount (const juce::Path& path)
{
    int n = 0;
    for (juce::Path::Iterator it (path); it.next();)
        n += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return n;
}

// Uses exact equality, not a tolerance: the same inputs must give bit-identical nodes.
void expectSameNodes (const CoreAnimation& a, const CoreAnimation& b)
{
    for (size_t i = 0; i < (size_t) CoreNodeField::numNodes; ++i)
    {
        const auto& x = a.getNodes()[i];
        const auto& y = b.getNodes()[i];
        EXPECT_EQ (x.angle, y.angle) << i;
        EXPECT_EQ (x.radius, y.radius) << i;
        EXPECT_EQ (x.radialVelocity, y.radialVelocity) << i;
        EXPECT_EQ (x.brightness, y.brightness) << i;
        EXPECT_EQ (x.pulse, y.pulse) << i;
        EXPECT_EQ (x.inward, y.inward) << i;
    }
}
} // namespace

// Negative and NaN times become 0, times above 0.05 become 0.05, and times in between pass
// unchanged.
TEST (VarnifyCoreAnimation, StepTimeIsClampedToZeroAndFiftyMilliseconds)
{
    EXPECT_EQ (CoreAnimation::clampStep (-1.0f), 0.0f);
    EXPECT_EQ (CoreAnimation::clampStep (std::nanf ("")), 0.0f);
    EXPECT_EQ (CoreAnimation::clampStep (0.2f), 0.05f);
    EXPECT_EQ (CoreAnimation::clampStep (0.033f), 0.033f);

    // The whole step behaves the same: -1 as 0, 0.2 as 0.05.
    for (auto [given, clamped] : { std::pair<float, float> (-1.0f, 0.0f), std::pair<float, float> (0.2f, 0.05f) })
    {
        // One model gets the raw time and the other the clamped value; identical results after
        // three steps show that the clamp happens before any use of the time.
        CoreAnimation a, b;
        a.setLayout (defaultLayout());
        b.setLayout (defaultLayout());
        for (int step = 0; step < 3; ++step)
        {
            // While playing, even a zero-length step reports that the picture moved.
            EXPECT_TRUE (a.advanceAnimation (given, playing()));
            EXPECT_TRUE (b.advanceAnimation (clamped, playing()));
        }
        EXPECT_EQ (a.getEnvelopes().energyEnvelope, b.getEnvelopes().energyEnvelope);
        EXPECT_EQ (a.getPhases().orbitPhase(), b.getPhases().orbitPhase());
        expectSameNodes (a, b);
    }
}

TEST (VarnifyCoreAnimation, IdlePictureMovesOnEverySixthStepWithThatStepsTime)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());

    // Playing: every step moves. A fresh silence still moves while the envelopes decay.
    for (int step = 0; step < 30; ++step)
        EXPECT_TRUE (a.advanceAnimation (0.033f, playing()));
    // Counts the silent steps that still move; the loop stops at the first step that returns
    // false.
    int movingSteps = 0;
    while (a.advanceAnimation (0.033f, silence()))
        ++movingSteps;
    EXPECT_GT (movingSteps, 10);
    // By that point the energy envelope has decayed to 0.008 or less.
    EXPECT_LE (a.getEnvelopes().energyEnvelope, 0.008f);

    // Idle: the step that just returned false was the first of six. The sixth
    // moves the nodes by its own time only: the same as pulling six readings and
    // then moving once with that step's 0.021 s.
    EXPECT_EQ (a.getIdleTickCount(), 1);
    // A copy at idle count 1 lets the rest of the cycle be replayed by hand: one pullTelemetry per
    // step, then a single updateNodes.
    CoreAnimation pulledOnly = a;
    for (int step = 2; step <= 5; ++step)
        EXPECT_FALSE (a.advanceAnimation (0.04f, silence())) << step;
    EXPECT_TRUE (a.advanceAnimation (0.021f, silence()));
    EXPECT_EQ (a.getIdleTickCount(), 0);

    // The same readings and times go to the copy, but its nodes are not moved yet.
    for (int step = 2; step <= 5; ++step)
        pulledOnly.pullTelemetry (silence(), 0.04f);
    pulledOnly.pullTelemetry (silence(), 0.021f);
    CoreAnimation movedLonger = pulledOnly;
    // Moving once with only the sixth step's 0.021 s must match exactly, so the time of the
    // skipped steps is not added to the move.
    pulledOnly.updateNodes (0.021f);
    // The same state moved with 0.2 s must differ, proving that the step time reaches the nodes at
    // all.
    movedLonger.updateNodes (0.2f);
    expectSameNodes (a, pulledOnly);

    bool anyNodeDiffers = false;
    for (size_t i = 0; i < (size_t) CoreNodeField::numNodes; ++i)
        anyNodeDiffers = anyNodeDiffers || a.getNodes()[i].brightness != movedLonger.getNodes()[i].brightness;
    EXPECT_TRUE (anyNodeDiffers) << "the nodes are still fading, so the step time shows";

    // The cycle repeats: five false returns, then one true, over three full cycles.
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        for (int step = 1; step <= 5; ++step)
            EXPECT_FALSE (a.advanceAnimation (0.033f, silence())) << cycle << " " << step;
        EXPECT_TRUE (a.advanceAnimation (0.033f, silence())) << cycle;
    }

    // Learning is never idle.
    CoreTelemetry learning;
    // learnToneActive alone keeps every step moving, even though nothing else in the reading
    // carries signal.
    learning.learnToneActive = true;
    for (int step = 0; step < 8; ++step)
        EXPECT_TRUE (a.advanceAnimation (0.033f, learning));
}

TEST (VarnifyCoreAnimation, MetersFromExactReadings)
{
    // A full-scale square wave (every scope sample 2.0) clamps to 1.5: rms 1.5, target 1.
    CoreAnimation a;
    // Only the level and the scope are set; -40 dB counts as signal.
    CoreTelemetry square;
    square.inputLevelDb = -40.0f;
    square.scope.fill (2.0f);
    // A single 0.05 s pull from a fresh model: each envelope moves from 0 toward its target of 1
    // by its smoothing coefficient, so afterwards it equals that coefficient for its own second
    // argument (0.028, 0.22 or 0.045).
    a.pullTelemetry (square, 0.05f);
    // The peak is held to 1 even though each scope sample is 2.
    EXPECT_EQ (a.getMeters().peak, 1.0f);
    EXPECT_FLOAT_EQ (a.getEnvelopes().fastEnvelope, CoreMath::smoothingCoefficient (0.05f, 0.028f));
    EXPECT_FLOAT_EQ (a.getEnvelopes().slowEnvelope, CoreMath::smoothingCoefficient (0.05f, 0.22f));
    EXPECT_FLOAT_EQ (a.getMeters().energy, CoreMath::smoothingCoefficient (0.05f, 0.045f));
    // 32/60 is the figure for -40 dB, which lies 32 dB above the -72 dB level that the quiet case
    // below treats as no signal.
    EXPECT_FLOAT_EQ (a.getMeters().input, 32.0f / 60.0f);

    // Without signal the level meters stay at 0 whatever the scope and bands hold.
    CoreAnimation quiet;
    // At -72 dB the reading is silent, so the stability, pitch and noise values set below must not
    // move the level meters.
    square.inputLevelDb = -72.0f;
    square.trackingStability = 90.0f;
    square.trackedPitchHz = 110.0f;
    square.noiseFloorDb = -66.0f;
    quiet.pullTelemetry (square, 0.05f);
    EXPECT_EQ (quiet.getMeters().energy, 0.0f);
    EXPECT_EQ (quiet.getMeters().stability, 0.0f);
    EXPECT_EQ (quiet.getMeters().pitchHz, 0.0f);
    EXPECT_EQ (quiet.getMeters().transient, 0.0f);
    // Without signal the noise position reads 0.5, while the peak still follows the scope rather
    // than the level.
    EXPECT_FLOAT_EQ (quiet.getMeters().noisePosition, 0.5f);
    EXPECT_EQ (quiet.getMeters().peak, 1.0f);
}

TEST (VarnifyCoreAnimation, PitchPositionRunsFrom28To420HzOnALogScale)
{
    // 108.4435 Hz is the geometric mean of 28 and 420 (the square root of 11760), so it lands at
    // 0.5 on the log scale. Anything at or below 28 Hz gives 0, and anything at or above 420 Hz
    // gives 1.
    const std::pair<float, float> cases[] = { { 28.0f, 0.0f }, { 420.0f, 1.0f }, { 108.4435f, 0.5f }, { 20.0f, 0.0f },
                                              { 24.0f, 0.0f }, { 0.0f, 0.0f }, { 2000.0f, 1.0f }, { -5.0f, 0.0f } };
    for (auto [hz, position] : cases)
        EXPECT_NEAR (CoreEnvelopes::pitchPosition (hz), position, 1.0e-5f) << hz;
    // NaN gives 0 instead of passing through.
    EXPECT_EQ (CoreEnvelopes::pitchPosition (std::nanf ("")), 0.0f);
}

TEST (VarnifyCoreAnimation, LowFocusIsTheShareOfSubAndBody)
{
    using Bands = std::array<float, 5>;
    // The expected values match bands 0 and 1 divided by the total of all five: 0.4 out of 1.0
    // gives 0.4. A total as small as 0.00004 counts as silent and gives 0, as an all-zero set
    // does.
    const std::pair<Bands, float> cases[] = { { { 0.5f, 0.5f, 0.0f, 0.0f, 0.0f }, 1.0f },
                                              { { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, 0.0f },
                                              { { 0.2f, 0.2f, 0.2f, 0.2f, 0.2f }, 0.4f },
                                              { { 0.0f, 0.0f, 0.3f, 0.3f, 0.0f }, 0.0f },
                                              { { 0.00002f, 0.00002f, 0.0f, 0.0f, 0.0f }, 0.0f } };   // sum 0.00004: silent
    for (const auto& [bands, focus] : cases)
        EXPECT_FLOAT_EQ (CoreEnvelopes::lowFocus (bands), focus);
}

TEST (VarnifyCoreAnimation, WaveformGainMagnifiesQuietPlayingUpToFourTimes)
{
    // Gain applies only when the first argument is true. A peak of 0.38 or more is drawn at 1, a
    // peak of 0.1 at 3.8, and 0.01 at the top of 4.
    EXPECT_FLOAT_EQ (CorePaths::waveformGain (true, 0.1f), 3.8f);
    EXPECT_EQ (CorePaths::waveformGain (true, 0.01f), 4.0f);
    EXPECT_EQ (CorePaths::waveformGain (true, 0.5f), 1.0f);
    EXPECT_EQ (CorePaths::waveformGain (true, 0.38f), 1.0f);
    EXPECT_EQ (CorePaths::waveformGain (false, 0.01f), 1.0f);

    // The built waveform: quiet playing at peak 0.1 is drawn 3.8 times larger.
    CoreAnimation a;
    a.setLayout (defaultLayout());
    CoreTelemetry t = playing();
    for (size_t i = 0; i < t.scope.size(); ++i)
        t.scope[i] = i == 0 ? 0.1f : 0.0f;
    a.advanceAnimation (0.033f, t);
    const auto& layout = a.getLayout();
    const auto first = a.getPaths().outerWavePath.getBounds();
    // The wave's top sits above the centre by 3.8 × 0.1 × 0.13, about 0.0494 of the visual area's
    // height.
    EXPECT_NEAR (first.getY(), layout.centre().y - 3.8f * 0.1f * 0.13f * layout.visualArea.getHeight(), 0.01f);
}

TEST (VarnifyCoreAnimation, WaveformSplitsAtTheFocusWindowAndMarksSparks)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());
    // Before any reading the outer wave is two runs and the focus wave is one.
    EXPECT_EQ (subPathCount (a.getPaths().outerWavePath), 2);   // left and right runs
    EXPECT_EQ (subPathCount (a.getPaths().focusWavePath), 1);
    EXPECT_EQ (a.getPaths().sparkCount, 0u);

    CoreTelemetry t = playing();
    t.scope.fill (0.0f);
    // Only the spikes pass the spark test, since the zero samples never do, which yields the
    // sixteen sparks expected below.
    for (size_t i = 0; i < t.scope.size(); i += 8)
        t.scope[i] = 0.9f;   // peaks every eighth sample: multiples of 4, |v| > 0.56
    a.advanceAnimation (0.033f, t);
    const auto& paths = a.getPaths();
    EXPECT_EQ (paths.sparkCount, 16u);
    bool anyInFocus = false, anyOutside = false;
    for (unsigned i = 0; i < paths.sparkCount; ++i)
    {
        // A spark counts as in focus when its x lies within the focus area, edges included.
        const bool inside = a.getLayout().focusArea.getX() <= paths.sparkPoints[i].x
                            && paths.sparkPoints[i].x <= a.getLayout().focusArea.getRight();
        EXPECT_EQ (paths.sparkInFocus[i], inside);
        anyInFocus = anyInFocus || inside;
        anyOutside = anyOutside || ! inside;
    }
    // The spikes span the whole width, so sparks must fall both inside and outside the focus
    // window.
    EXPECT_TRUE (anyInFocus && anyOutside);

    // No sparks and no band arcs without signal.
    t.inputLevelDb = -80.0f;
    a.advanceAnimation (0.033f, t);
    EXPECT_EQ (a.getPaths().sparkCount, 0u);
    for (const auto& arc : a.getPaths().bandArcPaths)
        EXPECT_TRUE (arc.isEmpty());
}

TEST (VarnifyCoreAnimation, BandArcsFollowTheBandsWithSignal)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());
    CoreTelemetry t = playing();
    // Levels of 0.0 and 0.007 draw no arc, while 0.008 draws one, so the cut-off lies between
    // 0.007 and 0.008; each drawn arc has four subpaths.
    t.bandLevels = { 0.9f, 0.0f, 0.007f, 0.008f, 0.5f };
    a.advanceAnimation (0.033f, t);
    const auto& arcs = a.getPaths().bandArcPaths;
    EXPECT_EQ (subPathCount (arcs[0]), 4);
    EXPECT_TRUE (arcs[1].isEmpty());
    EXPECT_TRUE (arcs[2].isEmpty());
    EXPECT_EQ (subPathCount (arcs[3]), 4);
    EXPECT_EQ (subPathCount (arcs[4]), 4);
    // Each band on its own, wider ellipse around the core.
    EXPECT_GT (arcs[4].getBounds().getWidth(), arcs[0].getBounds().getWidth() * 0.9f);
    EXPECT_TRUE (a.getLayout().visualArea.expanded (40.0f).contains (arcs[4].getBounds()));
}

TEST (VarnifyCoreAnimation, SeededPatternIsFixed)
{
    // Node values come from fractional parts of fixed multipliers times i + 1; for example, node
    // 4's radius uses fract(0.5698403 × 5).
    const auto n0 = CoreNodeField::seedNode (0);
    EXPECT_FALSE (n0.inward);
    EXPECT_FLOAT_EQ (n0.phaseSeed, 0.3472963f);
    EXPECT_FLOAT_EQ (n0.radius, 0.36f + 0.24f * 0.4385791f);
    EXPECT_FLOAT_EQ (n0.angle, 2.0f * pi * 0.6180339f);
    // The spectrum index is (23 × i + 5) & 63: node 0 gets 5, and node 4 gets 97 & 63 = 33.
    EXPECT_EQ (n0.spectrumIndex, 5);
    const auto n4 = CoreNodeField::seedNode (4);
    // Node 0 faces outward and node 4 inward; inward nodes start at brightness 0 with a radius
    // between 0.82 and 1.08.
    EXPECT_TRUE (n4.inward);
    EXPECT_EQ (n4.band, 4);
    EXPECT_EQ (n4.spectrumIndex, (23 * 4 + 5) & 63);
    EXPECT_FLOAT_EQ (n4.radius, 0.82f + 0.26f * CoreMath::fract (0.5698403f * 5.0f));
    EXPECT_FLOAT_EQ (n4.speed, 0.62f + 0.84f * CoreMath::fract (0.2718282f * 5.0f));
    EXPECT_EQ (n4.brightness, 0.0f);

    for (unsigned i = 0; i < (unsigned) CoreNodeField::numNodes; ++i)
    {
        const auto n = CoreNodeField::seedNode (i);
        // Across all nodes, radius stays within 0.36..1.08 and speed within 0.62..1.46 (0.62 +
        // 0.84).
        EXPECT_GE (n.radius, 0.36f);
        EXPECT_LE (n.radius, 1.08f);
        EXPECT_GE (n.speed, 0.62f);
        EXPECT_LE (n.speed, 1.46f);
    }

    const auto p7 = CoreParticleField::seedParticle (7);
    EXPECT_EQ (p7.band, 2);
    // (29 × 7 + 7) & 63 = 210 & 63 = 18.
    EXPECT_EQ (p7.spectrumIndex, (29 * 7 + 7) & 63);
    EXPECT_FLOAT_EQ (p7.radius, 0.62f + 0.46f * CoreMath::fract (0.7548777f * 8.0f));

    // Two instances fed the same readings stay identical.
    CoreAnimation a, b;
    a.setLayout (defaultLayout());
    b.setLayout (defaultLayout());
    for (int step = 0; step < 60; ++step)
    {
        // The pitch rises 1 Hz per step from 60 Hz, so the readings change, but both models get
        // the same ones.
        const auto t = playing (60.0f + (float) step);
        a.advanceAnimation (0.033f, t);
        b.advanceAnimation (0.033f, t);
    }
    expectSameNodes (a, b);
    // The built paths are compared too, so the drawn geometry must also be reproducible.
    EXPECT_TRUE (a.getPaths().meshPath == b.getPaths().meshPath);
    EXPECT_TRUE (a.getPaths().inwardTrailPath == b.getPaths().inwardTrailPath);
    EXPECT_EQ (a.getParticles().streamPosition (100), b.getParticles().streamPosition (100));
}

TEST (VarnifyCoreAnimation, NodesRestWithoutSignalAndSinkWhileLearning)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());
    // 200 silent steps let the nodes settle; 120 more must leave each radius within 1e-5 and each
    // angle unchanged.
    for (int step = 0; step < 200; ++step)
        a.advanceAnimation (0.033f, silence());
    const auto rested = a.getNodes();
    for (int step = 0; step < 120; ++step)
        a.advanceAnimation (0.033f, silence());
    for (size_t i = 0; i < (size_t) CoreNodeField::numNodes; ++i)
    {
        EXPECT_NEAR (a.getNodes()[i].radius, rested[i].radius, 1.0e-5f) << i;
        EXPECT_EQ (a.getNodes()[i].angle, rested[i].angle) << i;
    }

    // LEARN TONE pulls inward nodes to the centre; they bounce at 0.27 and turn outward.
    CoreTelemetry learning;
    learning.learnToneActive = true;
    learning.learnProgress = 0.5f;
    // A reference into the node array, so each read sees the state after the latest step; node 1
    // must start inward for the check to mean anything.
    const auto& node = a.getNodes()[1];
    ASSERT_TRUE (node.inward);
    float smallest = node.radius;
    bool bounced = false;
    // Steps until node 1 turns outward, giving up after 3000 steps.
    for (int step = 0; step < 3000 && ! bounced; ++step)
    {
        const float before = node.radius;
        a.advanceAnimation (0.033f, learning);
        smallest = juce::jmin (smallest, node.radius);
        if (! node.inward)
        {
            bounced = true;
            // When it turns outward its radius sits exactly on 0.27, and one step earlier it was
            // already below its rested radius.
            EXPECT_EQ (node.radius, 0.27f);
            EXPECT_LT (before, rested[1].radius);
        }
    }
    EXPECT_TRUE (bounced);
    // The radius never dropped below 0.27 at any step.
    EXPECT_GE (smallest, 0.27f);
}

// The phases never wrap: every angle made from them moves by exactly its own
// rate times the step, also across the points where a phase wrapped at 2 pi
// (spin) or 16 pi (orbit), however long the picture runs.
TEST (VarnifyCoreAnimation, DerivedAnglesStayContinuousWhereThePhasesUsedToWrap)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());
    const auto t = playing (220.0f);

    const int particles[] = { 0, 3, 6, 9, 300, 510 };
    // Collects each derived angle at one moment; the order must match the rates built by ratesOf.
    const auto anglesOf = [&] (const CoreAnimation& anim)
    {
        const auto& ph = anim.getPhases();
        std::vector<float> v;
        for (int j : particles)
            v.push_back (anim.getParticles().orbitTurn (j, ph));
        v.push_back (ph.spectrumDotAngle (0));
        v.push_back (ph.bandArcBase (2, 0.0f));
        v.push_back (ph.rayAngle (0));
        v.push_back (ph.orbiterAngle (5));
        v.push_back (ph.spinAngle (1.0));
        v.push_back (ph.nodeJitterPhase (1.2f, 0.4f, 0.0f));
        v.push_back (ph.nodeWobblePhase (0.4f));
        v.push_back (ph.orbitAngle (0.37));
        return v;
    };
    // The expected change of each angle over one step is its rate constant times the measured
    // orbit or spin phase step; reversed particles turn the other way. The stability meter and the
    // orbiter's spectrum bin are read after the step.
    const auto ratesOf = [&] (const CoreAnimation& anim, double orbitStep, double spinStep, const CoreTelemetry& reading)
    {
        const auto& field = anim.getParticles();
        std::vector<double> r;
        for (int j : particles)
            r.push_back ((field.isReversed (j) ? -1.0 : 1.0) * (0.09f + 0.13f * field[(size_t) j].seed) * orbitStep);
        r.push_back (0.035f * orbitStep);
        r.push_back ((0.012f + 0.003f * 2.0f) * orbitStep);
        r.push_back ((0.08f + 0.001f * anim.getMeters().stability) * spinStep);
        // Orbiter 5's rate depends on its spectrum bin, which stays fixed because the reading
        // never changes.
        r.push_back ((0.018f + 0.026f * reading.spectrum[(size_t) CorePhases::orbiterBin (5)]) * orbitStep);
        r.push_back (spinStep);
        r.push_back ((1.1f + 0.31f * 1.2f) * orbitStep);
        r.push_back (0.73f * orbitStep);
        r.push_back (0.37f * orbitStep);
        return r;
    };

    bool crossedOrbitWrap = false, crossedSpinWrap = false;
    const double orbitWrap = 16.0 * juce::MathConstants<double>::pi;
    const double spinWrap = 2.0 * juce::MathConstants<double>::pi;
    // Runs until both phases have passed a wrap point and the orbit phase exceeds 32 pi, with 4000
    // steps as the limit.
    for (int step = 0; step < 4000 && ! (crossedOrbitWrap && crossedSpinWrap && a.getPhases().orbitPhase() > 2.0 * orbitWrap); ++step)
    {
        const auto before = anglesOf (a);
        const double orbitBefore = a.getPhases().orbitPhase(), spinBefore = a.getPhases().spinPhase();
        ASSERT_TRUE (a.advanceAnimation (0.033f, t));
        const double orbitStep = a.getPhases().orbitPhase() - orbitBefore;
        const double spinStep = a.getPhases().spinPhase() - spinBefore;
        // Only labels failure messages, so that a failure on a step crossing a wrap point stands
        // out.
        const bool wrapStep = std::floor (a.getPhases().orbitPhase() / orbitWrap) != std::floor (orbitBefore / orbitWrap)
                              || std::floor (a.getPhases().spinPhase() / spinWrap) != std::floor (spinBefore / spinWrap);
        crossedOrbitWrap = crossedOrbitWrap || std::floor (a.getPhases().orbitPhase() / orbitWrap) > 0;
        crossedSpinWrap = crossedSpinWrap || std::floor (a.getPhases().spinPhase() / spinWrap) > 0;

        const auto after = anglesOf (a);
        const auto rates = ratesOf (a, orbitStep, spinStep, t);
        for (size_t k = 0; k < after.size(); ++k)
            EXPECT_NEAR (angleStep (after[k], before[k]), std::remainder (rates[k], 2.0 * juce::MathConstants<double>::pi), 2.0e-4)
                << "angle " << k << " at step " << step << (wrapStep ? " (a wrap step)" : "");
        // Stops at the first failing step instead of repeating the same failure for thousands of
        // steps.
        ASSERT_FALSE (HasFailure());
    }
    EXPECT_TRUE (crossedOrbitWrap);
    EXPECT_TRUE (crossedSpinWrap);
}

// The angles whose rate follows the audio are integrated: a change of spectrum
// changes their speed, not their position.
TEST (VarnifyCoreAnimation, AudioDrivenAnglesChangeSpeedNotPosition)
{
    CoreAnimation a;
    a.setLayout (defaultLayout());
    auto t = playing();
    for (int step = 0; step < 900; ++step)   // the orbit phase has run far
        a.advanceAnimation (0.033f, t);
    // The run must have gone far past small phase values before the spectrum starts jumping.
    ASSERT_GT (a.getPhases().orbitPhase(), 20.0);

    for (int step = 0; step < 20; ++step)
    {
        for (auto& v : t.spectrum)
            v = step % 2 == 0 ? 1.0f : 0.0f;   // the spectrum jumps every step
        const float orbiterBefore = a.getPhases().orbiterAngle (7);
        const float twinkleBefore = a.getParticles().twinkle (40);
        const float streamBefore = a.getParticles().streamPosition (40);
        const double orbitBefore = a.getPhases().orbitPhase();
        a.advanceAnimation (0.033f, t);
        const float orbitStep = (float) (a.getPhases().orbitPhase() - orbitBefore);
        // With its bin running from 0 to 1, the orbiter's rate lies between 0.018 and 0.044 times
        // the orbit step, so even a full spectrum jump moves it by at most 0.044 × the step.
        EXPECT_LE (std::abs (angleStep (a.getPhases().orbiterAngle (7), orbiterBefore)), (0.018f + 0.026f) * orbitStep + 1.0e-5f);
        // Twinkle may change by at most 0.28 × 1.32 times the orbit step, whatever the spectrum
        // does.
        EXPECT_LE (std::abs (a.getParticles().twinkle (40) - twinkleBefore), 0.28f * 1.32f * orbitStep + 1.0e-5f);
        const float streamStep = std::abs (a.getParticles().streamPosition (40) - streamBefore);
        // The stream position may advance by at most 0.04 per unit of orbit step, unless it
        // restarted near 0, in which case the change is nearly a whole unit.
        EXPECT_TRUE (streamStep <= 0.04f * orbitStep + 1.0e-5f || streamStep > 0.99f - 0.04f * orbitStep);   // or restarted at the core
    }
}
