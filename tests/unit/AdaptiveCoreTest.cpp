/*
 * Checks what toggleVarnify does to the parameters: switching on writes fourteen parameters
 * derived from the analysis band levels and reports them to the host in a fixed order, switching
 * off touches only the switch, repeating gives the same edits, and the switch survives a state
 * round trip. Band levels come either from rendering silence or from writing the analysis atomics
 * directly. A HostEditRecorder attached after any preparatory toggle captures only the edits of
 * the toggle under test.
 */
#include <gtest/gtest.h>

#include "ProcessorFixture.h"
#include "engine/KelzorAudioProcessor.h"
#include "unit/HostEditRecorder.h"

using testing_support::getPlain;
using testing_support::setPlain;

namespace
{
// Order matters: the first numWithoutGesture ids are expected as bare value changes and the last
// five inside gestures, and positions 4 to 8 are the EQ bands with a plain range of -12 to +12.
const char* const derivedIds[14] = { "grit", "power", "soul", "submix", "eqsub", "eqbody", "eqlowmid",
                                     "eqpresence", "eqair", "texture", "weight", "motion", "space", "blend" };
constexpr int numWithoutGesture = 9;

struct BandCase
{
    const char* name;
    bool fromProcessedSilence; // bands left as the analysis publishes them after silence
    float bands[5];            // sub, body, lowMid, presence, air
    float hostValues[14];      // the normalised values the host is sent, in derivedIds order
};

// For an EQ band a normalised 0.7016 is -12 + 24 * 0.7016 = 4.8384 dB, which the parameter holds
// as 4.84 on its 0.01 steps.
const BandCase bandCases[] = {
    { "silence", true, { 0, 0, 0, 0, 0 },
      { 0.22f, 0.70f, 0.48f, 0.48f, 0.7016f, 0.7016f, 0.7016f, 0.7016f, 0.7016f, 0.62f, 0.72f, 0.18f, 0.12f, 0.86f } },
    { "steady low tone", false, { 0.8f, 0.6f, 0.2f, 0.05f, 0.0f },
      { 0.213f, 0.50f, 0.55f, 0.24f, 0.3656f, 0.4496f, 0.6176f, 0.6806f, 0.7016f, 0.61f, 0.48f, 0.25f, 0.12f, 0.76f } },
    { "every band full", false, { 1, 1, 1, 1, 1 },
      { 0.08f, 0.45f, 0.83f, 0.18f, 0.2816f, 0.2816f, 0.2816f, 0.2816f, 0.2816f, 0.34f, 0.42f, 0.52f, 0.42f, 0.74f } },
};

// Prepares at 48 kHz with 512-sample blocks and renders seconds * 48000 zero samples on both
// channels, so the analysis has seen only silence.
void processSilence (KelzorAudioProcessor& p, double seconds)
{
    constexpr double rate = 48000.0;
    p.prepareToPlay (rate, 512);
    const std::vector<float> silence ((size_t) (seconds * rate), 0.0f);
    testing_support::render (p, silence, silence, 512);
}

// Writes the analysis values directly with no audio processed, so the next switch-on reads exactly
// these levels.
void setBands (KelzorAudioProcessor& p, const float (&bands)[5])
{
    for (int b = 0; b < 5; ++b)
        p.analysis.bandLevels[(size_t) b] = bands[b];
}

// Every parameter the adaptive core leaves alone, set away from its default.
const std::pair<const char*, float> untouchedValues[] = {
    { "mode", 2 }, { "character", 3 }, { "chaos", 0.13f }, { "cutoff", 950 }, { "output", -9 }, { "input", 4 },
    { "attackkeep", 0.21f }, { "gate", -41 }, { "tracking", 0.33f }, { "octave", 0 }, { "engine", 3 },
    { "dnaType", 6 }, { "octaverOn", 0 }, { "driveOn", 0 }, { "filterOn", 0 }, { "chorusOn", 0 },
    { "synthLayerOn", 0 }, { "spaceOn", 0 }, { "cabOn", 0 }, { "octaverMix", 0.91f }, { "driveMix", 0.17f },
    { "filterMix", 0.66f }, { "chorusMix", 0.07f }, { "synthLayerMix", 0.73f }, { "spaceMix", 0.88f },
    { "cabMix", 0.12f }, { "cabType", 4 }
};
} // namespace

TEST (AdaptiveCore, SwitchingOnSendsNineBareValuesThenFiveGestures)
{
    for (const auto& c : bandCases)
    {
        SCOPED_TRACE (c.name);
        KelzorAudioProcessor p;
        processSilence (p, 0.5);
        if (! c.fromProcessedSilence)
            setBands (p, c.bands);

        p.toggleVarnify(); // a fresh instance is on: off first
        // Attached only after switching off, so it records just the edits of switching on.
        HostEditRecorder host (p);
        p.toggleVarnify();
        EXPECT_TRUE (p.isVarnifyEnabled());

        using Kind = HostEditRecorder::Kind;
        std::vector<std::pair<Kind, int>> expectedOrder;
        for (int i = 0; i < numWithoutGesture; ++i)
            expectedOrder.push_back ({ Kind::perform, hostIndexOf (p, derivedIds[i]) });
        const auto gestures = gesturesFor (p, { derivedIds + numWithoutGesture, derivedIds + 14 });
        expectedOrder.insert (expectedOrder.end(), gestures.begin(), gestures.end());
        ASSERT_EQ (kindsAndIndices (host.edits), expectedOrder);

        // Only value changes are kept, in order, and compared one to one with hostValues.
        std::vector<float> sent;
        for (const auto& e : host.edits)
            if (e.kind == Kind::perform)
                sent.push_back (e.normalisedValue);
        for (int i = 0; i < 14; ++i)
        {
            EXPECT_NEAR (sent[(size_t) i], c.hostValues[i], 1.0e-5f) << derivedIds[i];
            // What the parameter holds is the sent value on the parameter's 0.01 steps.
            const float range = i >= 4 && i < 9 ? 24.0f : 1.0f;
            const float low = i >= 4 && i < 9 ? -12.0f : 0.0f;
            EXPECT_NEAR (getPlain (p, derivedIds[i]), low + range * c.hostValues[i], 0.005f + 1.0e-4f) << derivedIds[i];
        }
    }
}

TEST (AdaptiveCore, SilenceGivesPlusFourPointEightDecibelsOnEveryBand)
{
    KelzorAudioProcessor p;
    processSilence (p, 1.0);
    p.toggleVarnify();
    p.toggleVarnify();
    for (auto* id : { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" })
        EXPECT_NEAR (getPlain (p, id), 4.84f, 1.0e-4f) << id;
}

TEST (AdaptiveCore, SwitchingOffChangesOnlyTheSwitch)
{
    KelzorAudioProcessor p;
    ASSERT_TRUE (p.isVarnifyEnabled()) << "a fresh instance counts as on";
    setBands (p, bandCases[1].bands);
    std::vector<float> before;
    for (auto* param : p.getParameters())
        before.push_back (param->getValue());

    HostEditRecorder host (p);
    p.toggleVarnify();

    EXPECT_FALSE (p.isVarnifyEnabled());
    EXPECT_FALSE ((bool) p.apvts.state["varnifyEnabled"]);
    // Switching off reaches the host with no edit at all.
    EXPECT_TRUE (host.edits.empty());
    for (int i = 0; i < (int) before.size(); ++i)
        EXPECT_EQ (p.getParameters()[i]->getValue(), before[(size_t) i]);
}

TEST (AdaptiveCore, SwitchingOnAgainWritesTheSameValuesAgain)
{
    KelzorAudioProcessor p;
    setBands (p, bandCases[1].bands);
    p.toggleVarnify();

    HostEditRecorder first (p);
    p.toggleVarnify();
    p.toggleVarnify();
    // The bands do not change between the two switch-ons, so the second must repeat the first edit
    // for edit, values compared exactly.
    const auto firstEdits = first.edits;
    first.edits.clear();
    p.toggleVarnify();

    ASSERT_EQ (first.edits.size(), firstEdits.size());
    for (size_t i = 0; i < firstEdits.size(); ++i)
    {
        EXPECT_EQ (first.edits[i].kind, firstEdits[i].kind);
        EXPECT_EQ (first.edits[i].parameterIndex, firstEdits[i].parameterIndex);
        EXPECT_EQ (first.edits[i].normalisedValue, firstEdits[i].normalisedValue);
    }
}

TEST (AdaptiveCore, LeavesEveryOtherParameterAlone)
{
    KelzorAudioProcessor p;
    for (const auto& [id, value] : untouchedValues)
        setPlain (p, id, value);
    setBands (p, bandCases[2].bands);

    p.toggleVarnify();
    p.toggleVarnify();

    for (const auto& [id, value] : untouchedValues)
        EXPECT_NEAR (getPlain (p, id), value, 1.0e-4f) << id;
    // The 27 listed here plus the 14 derived ids must equal the parameter count, so a parameter
    // added to the processor fails this test until it is listed in one of the two.
    EXPECT_EQ ((int) std::size (untouchedValues) + 14, numParameters);
}

TEST (AdaptiveCore, SwitchTravelsInTheState)
{
    KelzorAudioProcessor source;
    source.toggleVarnify();
    juce::MemoryBlock block;
    source.getStateInformation (block);

    KelzorAudioProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    // The off state saved by the source loads as off.
    EXPECT_FALSE (target.isVarnifyEnabled());

    // A state without the key counts as on.
    source.apvts.state.removeProperty ("varnifyEnabled", nullptr);
    source.getStateInformation (block);
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_TRUE (target.isVarnifyEnabled());
}
