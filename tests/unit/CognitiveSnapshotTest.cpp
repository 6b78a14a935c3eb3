/*
 * Tests the processor's snapshot store. A capture writes a "Snapshot" record of every parameter
 * and some analysis readings under "CognitiveSnapshots" in the state tree, marks the slot active
 * and notifies the host. A recall applies a stored record through host gestures, or applies the
 * factory scene of a slot that holds no record. Slots are clamped to 0 to 9 at every entry point.
 * Records travel in the state block, and a recall skips values that are missing or not finite.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/FactoryScene.h"
#include "engine/KelzorAudioProcessor.h"
#include "engine/StateBlock.h"
#include "unit/HostEditRecorder.h"
#include "unit/StatusPanelTestSupport.h"

namespace
{
// Two settings of all 41 parameters in which every parameter differs, choices
// and switches included: normalised values 0.05..0.45 and their mirror 0.55..0.95.
float firstSetting (int i) { return 0.05f + 0.4f * (float) i / (float) (numParameters - 1); }
// Mirrors firstSetting around 0.5, so the two settings never meet: for example 0.05 and 0.95 for
// the first parameter, and 0.45 and 0.55 for the last.
float secondSetting (int i) { return 1.0f - firstSetting (i); }

void setAll (KelzorAudioProcessor& p, float (*setting) (int))
{
    for (int i = 0; i < numParameters; ++i)
        p.getParameters()[i]->setValueNotifyingHost (setting (i));
}

// Plain values, in the same order as snapshotParameterIds.
std::vector<float> plainValues (KelzorAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* id : snapshotParameterIds)
        values.push_back (p.apvts.getRawParameterValue (id)->load());
    return values;
}

// Keeps the order of snapshotParameterIds and drops the ids that are listed.
std::vector<juce::String> allIdsExcept (std::initializer_list<const char*> skipped)
{
    std::vector<juce::String> ids;
    for (auto* id : snapshotParameterIds)
        if (std::find_if (skipped.begin(), skipped.end(), [id] (const char* s) { return juce::String (s) == id; }) == skipped.end())
            ids.push_back (id);
    return ids;
}

juce::MemoryBlock stateOf (KelzorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace

TEST (CognitiveSnapshot, CaptureChangeRecallRestoresAllValuesAsOneGestureEach)
{
    KelzorAudioProcessor p;
    setAll (p, firstSetting);
    const auto captured = plainValues (p);

    HostEditRecorder host (p);
    p.captureCognitiveSnapshot (2);
    // A capture only writes state, so the recorder must see no edit.
    EXPECT_TRUE (host.edits.empty()) << "a capture changes no parameter";

    setAll (p, secondSetting);
    const auto changed = plainValues (p);
    for (int i = 0; i < numParameters; ++i)
        ASSERT_NE (changed[(size_t) i], captured[(size_t) i]) << snapshotParameterIds[i];

    host.edits.clear();
    p.recallCognitiveSnapshot (2);

    const auto restored = plainValues (p);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_FLOAT_EQ (restored[(size_t) i], captured[(size_t) i]) << snapshotParameterIds[i];
    // Each of the 41 parameters is restored by its own gesture, in the order gesturesFor expects.
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, allIdsExcept ({})));
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 2);
}

// Every capture, whoever asks for it, tells the host once that state other than
// the parameters changed; a recall moves parameters, which the host sees anyway.
TEST (CognitiveSnapshot, EveryCaptureTellsTheHostThatTheStateChanged)
{
    KelzorAudioProcessor p;
    status_panel_test::HostDisplayCounter host (p);
    int expected = 0;
    // Repeated and out-of-range slots each count as a capture.
    for (int slot : { 0, 12, 12, -3, 7 })
    {
        p.captureCognitiveSnapshot (slot);
        EXPECT_EQ (host.nonParameterChanges, ++expected) << slot;
    }
    for (int slot : { 0, 7, 4 })
        p.recallCognitiveSnapshot (slot);
    // Recalls add no notification of this kind.
    EXPECT_EQ (host.nonParameterChanges, expected);
    EXPECT_EQ (host.otherChanges, 0);
}

TEST (CognitiveSnapshot, RecordHoldsItsPropertiesInOrder)
{
    KelzorAudioProcessor p;
    setAll (p, firstSetting);
    p.analysis.bandLevels[0] = 0.5f;
    p.analysis.bandLevels[1] = 0.25f;
    p.analysis.trackingStability = 64.0f;
    p.analysis.noiseFloorDb = -71.5f;
    p.analysis.trackedPitchHz = 41.25f;
    // These analysis and switch values are set by hand so that the record's fields can be matched
    // exactly.
    p.varnifyBlendBeforeBypass = 0.625f;

    p.captureCognitiveSnapshot (3);

    const auto snapshots = p.apvts.state.getChildWithName ("CognitiveSnapshots");
    ASSERT_TRUE (snapshots.isValid());
    // The group is appended as the root's last child.
    EXPECT_EQ (p.apvts.state.indexOf (snapshots), p.apvts.state.getNumChildren() - 1);
    ASSERT_EQ (snapshots.getNumChildren(), 1);
    const auto snapshot = snapshots.getChild (0);
    EXPECT_TRUE (snapshot.hasType ("Snapshot"));

    // The order is seven fixed properties followed by every parameter id.
    std::vector<juce::String> expectedOrder { "slot", "name", "capturedAt", "lowFocus", "stability", "noiseFloor", "pitch" };
    for (auto* id : snapshotParameterIds)
        expectedOrder.push_back (id);
    std::vector<juce::String> order;
    for (int i = 0; i < snapshot.getNumProperties(); ++i)
        order.push_back (snapshot.getPropertyName (i).toString());
    EXPECT_EQ (order, expectedOrder);

    EXPECT_EQ ((int) snapshot["slot"], 3);
    // The record takes the slot's factory name; slot 3 is MODERN METAL.
    EXPECT_EQ (snapshot["name"].toString(), "MODERN METAL");
    // An ISO 8601 time with milliseconds, ending in Z or an offset.
    EXPECT_TRUE (std::regex_match (snapshot["capturedAt"].toString().toStdString(),
                                   std::regex (R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2}))")))
        << snapshot["capturedAt"].toString();
    // The record stores 0.75 for band levels 0.5 and 0.25.
    EXPECT_DOUBLE_EQ ((double) snapshot["lowFocus"], 0.75);
    EXPECT_DOUBLE_EQ ((double) snapshot["stability"], 64.0);
    EXPECT_DOUBLE_EQ ((double) snapshot["noiseFloor"], -71.5);
    EXPECT_DOUBLE_EQ ((double) snapshot["pitch"], 41.25);
    const auto values = plainValues (p);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_DOUBLE_EQ ((double) snapshot[snapshotParameterIds[i]], (double) values[(size_t) i]) << snapshotParameterIds[i];

    const auto& root = p.apvts.state;
    EXPECT_EQ ((int) root["activeCognitiveSnapshot"], 3);
    EXPECT_EQ ((int) root["schemaVersion"], 4);
    EXPECT_EQ ((int) root["mixLawVersion"], 2);
    EXPECT_TRUE ((bool) root["varnifyEnabled"]);
    EXPECT_DOUBLE_EQ ((double) root["varnifyBlendBeforeBypass"], 0.625);
}

TEST (CognitiveSnapshot, SecondCaptureRewritesTheSameRecord)
{
    KelzorAudioProcessor p;
    setAll (p, firstSetting);
    p.captureCognitiveSnapshot (1);
    p.captureCognitiveSnapshot (5);
    setAll (p, secondSetting);
    p.captureCognitiveSnapshot (1);

    const auto snapshots = p.apvts.state.getChildWithName ("CognitiveSnapshots");
    ASSERT_EQ (snapshots.getNumChildren(), 2);
    EXPECT_EQ ((int) snapshots.getChild (0)["slot"], 1);
    EXPECT_EQ ((int) snapshots.getChild (1)["slot"], 5);
    // The record is rewritten in place at index 0 and now holds the second setting.
    EXPECT_DOUBLE_EQ ((double) snapshots.getChild (0)["texture"], (double) p.apvts.getRawParameterValue ("texture")->load());
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 1);
}

TEST (CognitiveSnapshot, SlotsAreClampedAtEveryEntryPoint)
{
    KelzorAudioProcessor p;
    setAll (p, firstSetting);
    // Slot 12 is clamped to 9, which becomes both the stored slot and the active one.
    p.captureCognitiveSnapshot (12);
    const auto snapshots = p.apvts.state.getChildWithName ("CognitiveSnapshots");
    ASSERT_EQ (snapshots.getNumChildren(), 1);
    EXPECT_EQ ((int) snapshots.getChild (0)["slot"], 9);
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 9);
    // Name lookups clamp too, so 40 reads slot 9 and -4 reads slot 0.
    EXPECT_EQ (p.getCognitiveSnapshotName (40), "SLAP MASTER");
    EXPECT_EQ (p.getCognitiveSnapshotName (-4), "STUDIO SESSION");

    // Slot 0 is empty, so recalling -1 applies the first factory scene.
    p.recallCognitiveSnapshot (-1);
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 0);
    EXPECT_EQ (p.apvts.getRawParameterValue ("engine")->load(), (float) factoryScenes[0].engine);
    EXPECT_EQ (p.apvts.getRawParameterValue ("dnaType")->load(), (float) factoryScenes[0].dnaType);

    // Active slots written straight into the tree are clamped when read back.
    p.apvts.state.setProperty ("activeCognitiveSnapshot", 77, nullptr);
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 9);
    p.apvts.state.setProperty ("activeCognitiveSnapshot", -2, nullptr);
    EXPECT_EQ (p.getActiveCognitiveSnapshot(), 0);
}

TEST (CognitiveSnapshot, EmptySlotRecallsItsFactorySceneAsTheSceneWould)
{
    KelzorAudioProcessor recalled, applied;
    HostEditRecorder recalledHost (recalled), appliedHost (applied);
    recalled.recallCognitiveSnapshot (4);
    applied.applyScene (4);

    EXPECT_EQ (plainValues (recalled), plainValues (applied));
    EXPECT_EQ (kindsAndIndices (recalledHost.edits), kindsAndIndices (appliedHost.edits));
    // 33 parameters moved, with three recorded edits each.
    EXPECT_EQ (recalledHost.edits.size(), 33u * 3u);
    EXPECT_EQ (recalled.getActiveCognitiveSnapshot(), 4);
    // Recalling an empty slot creates no group.
    EXPECT_FALSE (recalled.apvts.state.getChildWithName ("CognitiveSnapshots").isValid());
}

TEST (CognitiveSnapshot, NameStaysTheFactoryNameAfterACapture)
{
    KelzorAudioProcessor p;
    EXPECT_EQ (p.getCognitiveSnapshotName (5), "PROGRESSIVE");
    p.captureCognitiveSnapshot (5);
    EXPECT_EQ (p.getCognitiveSnapshotName (5), "PROGRESSIVE");
}

TEST (CognitiveSnapshot, SnapshotsTravelInTheStateBlockToAnotherInstance)
{
    KelzorAudioProcessor source;
    setAll (source, firstSetting);
    const auto captured = plainValues (source);
    source.captureCognitiveSnapshot (6);
    setAll (source, secondSetting);
    const auto block = stateOf (source);

    KelzorAudioProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (target.getActiveCognitiveSnapshot(), 6);
    // Loading restores the active slot number and the live parameters, but does not apply the
    // snapshot.
    EXPECT_EQ (plainValues (target), plainValues (source)) << "loading restores the parameters, not the snapshot";

    target.recallCognitiveSnapshot (6);
    const auto restored = plainValues (target);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_FLOAT_EQ (restored[(size_t) i], captured[(size_t) i]) << snapshotParameterIds[i];
}

TEST (CognitiveSnapshot, NonFiniteStoredValuesAreSkippedOnRecall)
{
    KelzorAudioProcessor source;
    setAll (source, firstSetting);
    const auto captured = plainValues (source);
    source.captureCognitiveSnapshot (0);
    setAll (source, secondSetting);
    const auto beforeRecall = plainValues (source);

    // A damaged or hostile preset: four stored values are not finite numbers.
    const auto block = stateOf (source);
    // Edits the decoded state document to plant values that a recall must reject.
    auto xml = StateBlock::read (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    auto* snapshot = xml->getChildByName ("CognitiveSnapshots")->getChildByName ("Snapshot");
    snapshot->setAttribute ("grit", "nan");
    snapshot->setAttribute ("cutoff", "inf");
    snapshot->setAttribute ("output", "-inf");
    // 1e300 cannot be held by a float, so it is not finite once converted.
    snapshot->setAttribute ("engine", "1e300");
    juce::MemoryBlock damaged;
    StateBlock::write (*xml, damaged);

    KelzorAudioProcessor target;
    target.setStateInformation (damaged.getData(), (int) damaged.getSize());
    HostEditRecorder host (target);
    target.recallCognitiveSnapshot (0);

    const auto restored = plainValues (target);
    for (int i = 0; i < numParameters; ++i)
    {
        const juce::String id (snapshotParameterIds[i]);
        ASSERT_TRUE (std::isfinite (restored[(size_t) i])) << id;
        const bool damagedValue = id == "grit" || id == "cutoff" || id == "output" || id == "engine";
        // Damaged values keep what the parameter held before the recall; all the others return to
        // the captured setting.
        EXPECT_FLOAT_EQ (restored[(size_t) i], damagedValue ? beforeRecall[(size_t) i] : captured[(size_t) i]) << id;
    }
    // Skipped parameters get no gesture at all.
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (target, allIdsExcept ({ "grit", "cutoff", "output", "engine" })));
}

TEST (CognitiveSnapshot, SnapshotWithMissingIdsRestoresOnlyWhatItHolds)
{
    KelzorAudioProcessor p;
    setAll (p, firstSetting);
    const auto captured = plainValues (p);
    p.captureCognitiveSnapshot (7);
    auto snapshot = p.apvts.state.getChildWithName ("CognitiveSnapshots").getChild (0);
    snapshot.removeProperty ("soul", nullptr);
    snapshot.removeProperty ("cabType", nullptr);

    setAll (p, secondSetting);
    const auto changed = plainValues (p);
    HostEditRecorder host (p);
    p.recallCognitiveSnapshot (7);

    const auto restored = plainValues (p);
    for (int i = 0; i < numParameters; ++i)
    {
        const juce::String id (snapshotParameterIds[i]);
        const bool missing = id == "soul" || id == "cabType";
        EXPECT_FLOAT_EQ (restored[(size_t) i], missing ? changed[(size_t) i] : captured[(size_t) i]) << id;
    }
    // Missing ids are neither changed nor announced to the host.
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, allIdsExcept ({ "soul", "cabType" })));
}

TEST (CognitiveSnapshot, CaptureStampsTheAdaptiveCoreSwitch)
{
    KelzorAudioProcessor p;
    p.toggleVarnify(); // a fresh instance is on: this switches it off
    p.captureCognitiveSnapshot (0);
    // The capture writes the switch state onto the root of the state tree.
    EXPECT_FALSE ((bool) p.apvts.state["varnifyEnabled"]);

    // Recalling a snapshot or a scene leaves the switch alone.
    p.recallCognitiveSnapshot (0);
    p.recallCognitiveSnapshot (8);
    EXPECT_FALSE (p.isVarnifyEnabled());
}
