/*
 * Checks how the processor writes parameters on the host's behalf and applies the factory scenes.
 * setParameterNotifyingHost snaps a requested plain value to the parameter's step and range and
 * reports it as one host gesture. applyScene clamps the slot, writes the scene row and its derived
 * values as one gesture each in a fixed order, and leaves other parameters and the state tree's
 * own properties alone. HostEditRecorder captures the edits a host would receive, which are
 * compared by kind and parameter index.
 */
#include <gtest/gtest.h>

#include "engine/FactoryScene.h"
#include "engine/KelzorAudioProcessor.h"
#include "unit/HostEditRecorder.h"

namespace
{
// Plain value of a parameter read through the raw atomic the tree exposes, the value scene writes
// and host writes are checked against.
float plainOf (KelzorAudioProcessor& p, const char* id) { return p.apvts.getRawParameterValue (id)->load(); }

// One request: the id, the plain value asked for, and the plain value expected after snapping and
// clamping.
struct SetCase
{
    const char* id;
    float requested;
    float stored;
};

// The parameters a scene leaves alone, each set away from its default first.
const std::vector<std::pair<const char*, float>> untouchedBySceneValues = {
    { "character", 2.0f }, { "soul", 0.11f }, { "output", -10.0f }, { "input", 3.0f },
    { "gate", -50.0f }, { "tracking", 0.2f }, { "octave", 2.0f }, { "cabType", 3.0f }
};

// The order in which the host must see the 33 scene gestures. First come the choices and macros,
// then the seven module switches and their mixes, then the derived values and the five EQ bands.
const std::vector<juce::String> sceneWriteOrder = {
    "engine", "mode", "dnaType", "texture", "weight", "motion", "chaos", "space", "blend",
    "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn",
    "octaverMix", "driveMix", "filterMix", "chorusMix", "synthLayerMix", "spaceMix", "cabMix",
    "grit", "power", "attackkeep", "submix", "cutoff",
    "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair"
};
} // namespace

TEST (SetParameterNotifyingHost, SnapsToTheStepAndIsOneGesture)
{
    // grit snaps to 0.42, gate to -62 and cutoff to 1800. A mode of 1.6 rounds to 2, while texture
    // 3 and eqair -40 clamp to their range ends 1 and -12.
    const SetCase cases[] = {
        { "grit", 0.4249f, 0.42f }, { "gate", -61.996f, -62.0f }, { "cutoff", 1800.4f, 1800.0f },
        { "mode", 1.6f, 2.0f }, { "texture", 3.0f, 1.0f }, { "eqair", -40.0f, -12.0f }, { "cabOn", 0.0f, 0.0f }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        KelzorAudioProcessor p;
        HostEditRecorder host (p);
        p.setParameterNotifyingHost (c.id, c.requested);

        EXPECT_NEAR (plainOf (p, c.id), c.stored, 1.0e-4f);
        const int index = hostIndexOf (p, c.id);
        EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, { c.id }));
        // Three recorded edits for the one parameter; the middle one carries the normalised value,
        // which must equal what the parameter now reports.
        ASSERT_EQ (host.edits.size(), 3u);
        EXPECT_FLOAT_EQ (host.edits[1].normalisedValue, p.getParameters()[index]->getValue());
    }
}

TEST (SetParameterNotifyingHost, UnknownIdDoesNothing)
{
    KelzorAudioProcessor p;
    HostEditRecorder host (p);
    std::vector<float> before;
    for (auto* param : p.getParameters())
        before.push_back (param->getValue());

    p.setParameterNotifyingHost ("noSuchParameter", 0.5f);

    // An unknown id yields neither a host edit nor a change to any parameter.
    EXPECT_TRUE (host.edits.empty());
    for (int i = 0; i < (int) before.size(); ++i)
        EXPECT_EQ (p.getParameters()[i]->getValue(), before[(size_t) i]);
}

TEST (FactoryScene, DreamAmbientWritesItsValuesAndLeavesTheRest)
{
    KelzorAudioProcessor p;
    // These values are written before the recorder is attached, so only the scene's own edits are
    // recorded.
    for (const auto& [id, value] : untouchedBySceneValues)
        p.setParameterNotifyingHost (id, value);

    HostEditRecorder host (p);
    // Slot 4 is DREAM AMBIENT in the list of names below.
    p.applyScene (4);

    const std::pair<const char*, float> expected[] = {
        { "engine", 4 }, { "mode", 2 }, { "dnaType", 7 }, { "texture", 0.42f }, { "weight", 0.46f },
        { "motion", 0.74f }, { "chaos", 0.16f }, { "space", 0.86f }, { "blend", 0.72f },
        { "octaverOn", 1 }, { "driveOn", 1 }, { "filterOn", 1 }, { "chorusOn", 1 }, { "synthLayerOn", 1 },
        { "spaceOn", 1 }, { "cabOn", 1 }, { "octaverMix", 0.42f }, { "driveMix", 0.52f }, { "filterMix", 0.38f },
        { "chorusMix", 0.34f }, { "synthLayerMix", 0.34f }, { "spaceMix", 0.25f }, { "cabMix", 0.58f },
        { "grit", 0.36f }, { "power", 0.63f }, { "attackkeep", 0.82f }, { "submix", 0.33f }, { "cutoff", 3176 },
        { "eqsub", 0 }, { "eqbody", 0 }, { "eqlowmid", 0 }, { "eqpresence", 0 }, { "eqair", 0 }
    };
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (plainOf (p, id), value, 1.0e-4f) << id;
    for (const auto& [id, value] : untouchedBySceneValues)
        EXPECT_NEAR (plainOf (p, id), value, 1.0e-4f) << id;

    // The host sees 33 gestures, one per parameter, in the scene's order.
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, sceneWriteOrder));
}

TEST (FactoryScene, EverySlotStoresItsRowAndDerivedValues)
{
    struct Derived { float grit, power, attackkeep, submix, cutoff; };
    // grit, power, attackkeep, submix and cutoff are no fields of a scene row, so their expected
    // values are listed per slot here; slot 4's match the DREAM AMBIENT expectations above.
    const Derived derived[numSceneSlots] = {
        { 0.32f, 0.67f, 0.93f, 0.37f, 2752 }, { 0.46f, 0.78f, 0.88f, 0.46f, 4024 }, { 0.49f, 0.71f, 0.72f, 0.40f, 4342 },
        { 0.56f, 0.81f, 0.88f, 0.48f, 4978 }, { 0.36f, 0.63f, 0.82f, 0.33f, 3176 }, { 0.42f, 0.71f, 0.93f, 0.40f, 3706 },
        { 0.51f, 0.79f, 0.88f, 0.46f, 4554 }, { 0.26f, 0.64f, 0.82f, 0.34f, 2222 }, { 0.34f, 0.69f, 0.72f, 0.38f, 2964 },
        { 0.38f, 0.73f, 0.93f, 0.42f, 3282 }
    };

    KelzorAudioProcessor p;
    // One processor is reused across slots, so each slot must overwrite every checked value the
    // previous slot left.
    for (int slot = 0; slot < numSceneSlots; ++slot)
    {
        SCOPED_TRACE (factorySceneNames[slot]);
        p.applyScene (slot);
        const auto& row = factoryScenes[slot];
        EXPECT_EQ (plainOf (p, "engine"), (float) row.engine);
        EXPECT_EQ (plainOf (p, "mode"), (float) row.mode);
        EXPECT_EQ (plainOf (p, "dnaType"), (float) row.dnaType);
        EXPECT_NEAR (plainOf (p, "texture"), row.texture, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "weight"), row.weight, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "motion"), row.motion, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "chaos"), row.chaos, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "space"), row.space, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "blend"), row.blend, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "grit"), derived[slot].grit, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "power"), derived[slot].power, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "attackkeep"), derived[slot].attackkeep, 1.0e-4f);
        EXPECT_NEAR (plainOf (p, "submix"), derived[slot].submix, 1.0e-4f);
        // The cutoff parameter snaps to whole numbers, as the 1800.4 request above shows, so its
        // value is compared exactly.
        EXPECT_EQ (plainOf (p, "cutoff"), derived[slot].cutoff);
    }
}

TEST (FactoryScene, SlotIsClampedAndTheDocumentIsUntouched)
{
    // Slots above the last clamp to 9 and slots below zero to 0. Each is compared, parameter by
    // parameter, against a processor given the clamped slot directly.
    const std::pair<int, int> cases[] = { { 12, 9 }, { -3, 0 } };
    for (const auto& [requested, clamped] : cases)
    {
        KelzorAudioProcessor a, b;
        a.applyScene (requested);
        b.applyScene (clamped);
        for (int i = 0; i < numParameters; ++i)
            EXPECT_EQ (a.getParameters()[i]->getValue(), b.getParameters()[i]->getValue()) << requested;

        // Parameter values reach the document only through the framework's own
        // update; the scene itself adds no property and no child.
        EXPECT_EQ (a.apvts.state.getNumProperties(), 0);
        EXPECT_FALSE (a.apvts.state.getChildWithName ("CognitiveSnapshots").isValid());
    }
}

TEST (FactoryScene, NamesByIndex)
{
    KelzorAudioProcessor p;
    const char* names[] = { "STUDIO SESSION", "LIVE ARENA", "VINTAGE 74", "MODERN METAL", "DREAM AMBIENT",
                            "PROGRESSIVE", "CYBER BASS", "FRETLESS EMOTION", "FINGER SOUL", "SLAP MASTER" };
    for (int slot = 0; slot < numSceneSlots; ++slot)
        EXPECT_EQ (p.getCognitiveSnapshotName (slot), juce::String (names[slot]));
}
