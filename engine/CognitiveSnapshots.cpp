/*
 * Keeps snapshots as "Snapshot" children of the parameter state tree, found by their "slot"
 * property. capture creates or overwrites a slot's record and stamps state-wide markers; recall
 * writes the stored values back as host gestures, or applies the factory scene when the slot has
 * no record. Both set the active slot that activeSlot reads, and every entry point clamps the slot
 * with clampSceneSlot first.
 */
#include "engine/CognitiveSnapshots.h"

#include "engine/FactoryScene.h"
#include "engine/ParameterIds.h"
#include "engine/ParameterWriter.h"
#include "engine/SceneApplier.h"

namespace
{
const juce::Identifier snapshotsType ("CognitiveSnapshots");
const juce::Identifier snapshotType ("Snapshot");
const juce::Identifier slotKey ("slot");
const juce::Identifier nameKey ("name");
const juce::Identifier activeKey ("activeCognitiveSnapshot");
} // namespace

juce::ValueTree CognitiveSnapshots::find (const juce::ValueTree& state, int slot)
{
    const auto s = clampSceneSlot (slot);
    // The first child with a matching slot wins; a later duplicate is never returned.
    for (const auto& child : state.getChildWithName (snapshotsType))
        if (child.getProperty (slotKey) == juce::var (s))
            return child;
    return {};
}

void CognitiveSnapshots::capture (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis, int slot,
                                  const juce::String& capturedAt, bool varnifyEnabled, float varnifyBlendBeforeBypass)
{
    const auto s = clampSceneSlot (slot);
    auto& state = apvts.state;

    // No undo manager is passed, so captures and recalls leave no undo history.
    auto snapshots = state.getOrCreateChildWithName (snapshotsType, nullptr);
    // An existing record is reused, so repeated captures keep one record per slot.
    auto snapshot = find (state, s);
    if (! snapshot.isValid())
    {
        snapshot = juce::ValueTree (snapshotType);
        snapshot.setProperty (slotKey, s, nullptr);
        snapshots.appendChild (snapshot, nullptr);
    }

    // The name is reset to the factory scene name of the slot on every capture.
    snapshot.setProperty (nameKey, factorySceneNames[s], nullptr);
    snapshot.setProperty ("capturedAt", capturedAt, nullptr);
    // The analysis figures are kept for information; nothing reads them back.
    snapshot.setProperty ("lowFocus", (double) (analysis.bandLevels[0].load() + analysis.bandLevels[1].load()), nullptr);
    snapshot.setProperty ("stability", (double) analysis.trackingStability.load(), nullptr);
    snapshot.setProperty ("noiseFloor", (double) analysis.noiseFloorDb.load(), nullptr);
    snapshot.setProperty ("pitch", (double) analysis.trackedPitchHz.load(), nullptr);

    // Ids the parameter state does not know are skipped.
    for (auto* id : snapshotParameterIds)
        if (auto* value = apvts.getRawParameterValue (id))
            snapshot.setProperty (id, (double) value->load(), nullptr);

    state.setProperty (activeKey, s, nullptr);
    // These markers describe the whole state and are rewritten on every capture.
    state.setProperty ("schemaVersion", 4, nullptr);
    state.setProperty ("mixLawVersion", 2, nullptr);
    state.setProperty ("varnifyEnabled", varnifyEnabled, nullptr);
    state.setProperty ("varnifyBlendBeforeBypass", (double) varnifyBlendBeforeBypass, nullptr);
}

void CognitiveSnapshots::recall (juce::AudioProcessorValueTreeState& apvts, int slot)
{
    const auto s = clampSceneSlot (slot);
    const auto snapshot = find (apvts.state, s);

    if (snapshot.isValid())
    {
        for (auto* id : snapshotParameterIds)
        {
            // A value the snapshot does not hold leaves that parameter as it is now.
            if (! snapshot.hasProperty (id))
                continue;
            // A damaged or hostile preset may hold "nan" or "inf": snapping and
            // normalising would pass it straight into the parameter.
            const auto value = (float) snapshot.getProperty (id);
            // A non-finite value is skipped, leaving the parameter unchanged.
            if (std::isfinite (value))
                ParameterWriter::setInGesture (apvts, id, value);
        }
    }
    else
    {
        SceneApplier::apply (apvts, s);
    }

    // Set whether the slot was restored or the factory scene was applied.
    apvts.state.setProperty (activeKey, s, nullptr);
}

int CognitiveSnapshots::activeSlot (const juce::ValueTree& state)
{
    // A missing property reads as slot 0; an out-of-range value is clamped into 0..9.
    return clampSceneSlot ((int) state.getProperty (activeKey, 0));
}

juce::String CognitiveSnapshots::name (const juce::ValueTree& state, int slot)
{
    const auto s = clampSceneSlot (slot);
    const auto stored = find (state, s).getProperty (nameKey).toString();
    // An empty stored name falls back to the factory name.
    return stored.isNotEmpty() ? stored : juce::String (factorySceneNames[s]);
}
