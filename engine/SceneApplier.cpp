/*
 * Copies one factory scene onto the live parameters through host gestures. Scene fields go in
 * directly, and grit, power, attack keep, sub mix and cutoff are derived from them. Module
 * switches, mixes and EQ are reset to fixed values. Every write goes through setInGesture, so each
 * value is snapped to its parameter's range.
 */
#include "engine/SceneApplier.h"

#include "engine/FactoryScene.h"
#include "engine/ParameterWriter.h"

namespace
{
// The share of the attack kept clean suits each engine: TEQUILA, AI MENTOR,
// JOKER, FUTURE ADVISER, N.I.N.A.
constexpr float attackKeepByEngine[] = { 0.72f, 0.93f, 0.84f, 0.88f, 0.82f };
} // namespace

void SceneApplier::apply (juce::AudioProcessorValueTreeState& apvts, int slot)
{
    const auto& row = factoryScenes[clampSceneSlot (slot)];
    auto set = [&apvts] (const char* id, float plainValue) { ParameterWriter::setInGesture (apvts, id, plainValue); };

    // Choice parameters take their index as the plain value.
    set ("engine", (float) row.engine);
    set ("mode", (float) row.mode);
    set ("dnaType", (float) row.dnaType);

    set ("texture", row.texture);
    set ("weight", row.weight);
    set ("motion", row.motion);
    set ("chaos", row.chaos);
    set ("space", row.space);
    set ("blend", row.blend);

    for (auto* id : { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" })
        set (id, 1.0f);

    // Mixes go back to the layout defaults.
    set ("octaverMix", 0.42f);
    set ("driveMix", 0.52f);
    set ("filterMix", 0.38f);
    set ("chorusMix", 0.34f);
    set ("synthLayerMix", 0.34f);
    set ("spaceMix", 0.25f);
    set ("cabMix", 0.58f);

    // Example: texture 0.5 gives grit 0.58 × 0.5 + 0.12 = 0.41.
    set ("grit", juce::jlimit (0.1f, 0.88f, 0.58f * row.texture + 0.12f));
    // Example: weight 0.5 gives power 0.46 × 0.5 + 0.42 = 0.65.
    set ("power", juce::jlimit (0.3f, 0.92f, 0.46f * row.weight + 0.42f));
    // The engine index is clamped to 0..4 so the lookup stays inside the table.
    set ("attackkeep", attackKeepByEngine[juce::jlimit (0, 4, row.engine)]);
    set ("submix", juce::jlimit (0.12f, 0.62f, 0.38f * row.weight + 0.16f));
    // This is unclamped here. Texture 0.5 gives 3600 Hz, and the parameter's range bounds the
    // result when it is snapped.
    set ("cutoff", 5300.0f * row.texture + 950.0f);

    for (auto* id : { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" })
        set (id, 0.0f);
}
