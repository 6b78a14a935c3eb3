/*
 * Defines the plugin's 41 parameters: their IDs, display names, ranges, step sizes, choice labels
 * and defaults. They are added in exactly the order of snapshotParameterIds, which is the order
 * the host sees. The helpers below only shorten the repeated add calls. Any new or reordered
 * parameter has to change that ID table too, or the host order and the snapshot order drift apart.
 */
#include "engine/ParameterLayout.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// Every ID carries version hint 0, so all parameters share one version number.
juce::ParameterID idOf (const char* id) { return { id, 0 }; }

void addFloat (Layout& layout, const char* id, const char* name, float min, float max, float def)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (idOf (id), name, min, max, def));
}

void addChoice (Layout& layout, const char* id, const char* name, const juce::StringArray& choices, int def)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (idOf (id), name, choices, def));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createKelzorParameterLayout()
{
    Layout layout;

    addChoice (layout, "mode", "Mode", { "LIVE", "SYNTH", "HYBRID" }, 0);
    addChoice (layout, "character", "Character", { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE" }, 0);

    for (auto* id : { "grit", "soul", "chaos", "power" })
    {
        const juce::String key (id);
        // The defaults are soul 0.78, grit 0.0, and 0.55 for both chaos and power.
        const float def = key == "soul" ? 0.78f : (key == "grit" ? 0.0f : 0.55f);
        // The display name is the ID in capitals, so "grit" is shown as "GRIT".
        addFloat (layout, id, key.toUpperCase().toRawUTF8(), 0.0f, 1.0f, def);
    }

    // The tone control runs 120 to 8000 Hz in 1 Hz steps. A skew of 0.35 gives the lower
    // frequencies more of the knob's travel.
    layout.add (std::make_unique<juce::AudioParameterFloat> (idOf ("cutoff"), "Tone",
                                                             juce::NormalisableRange<float> (120.0f, 8000.0f, 1.0f, 0.35f),
                                                             1800.0f));
    addFloat (layout, "output", "Output", -24.0f, 6.0f, -4.0f);
    addFloat (layout, "input", "Input", -24.0f, 18.0f, 0.0f);
    addFloat (layout, "submix", "Sub Mix", 0.0f, 1.0f, 0.35f);
    addFloat (layout, "attackkeep", "Attack Keep", 0.0f, 1.0f, 0.8f);
    addFloat (layout, "gate", "Gate", -80.0f, -30.0f, -62.0f);
    addFloat (layout, "tracking", "Tracking", 0.0f, 1.0f, 0.68f);
    // Default index 1 selects "-1". Readers get the index by truncating the stored float.
    addChoice (layout, "octave", "Sub Octave", { "-2", "-1", "+1" }, 1);

    const char* eqIds[] = { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" };
    const char* eqNames[] = { "EQ Sub", "EQ Body", "EQ Low Mid", "EQ Presence", "EQ Air" };
    // The five EQ bands share one range of ±12 dB and a flat default of 0 dB.
    for (int b = 0; b < 5; ++b)
        addFloat (layout, eqIds[b], eqNames[b], -12.0f, 12.0f, 0.0f);

    addChoice (layout, "engine", "VARN Engine", { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." }, 0);
    addFloat (layout, "texture", "Texture", 0.0f, 1.0f, 0.5f);
    addFloat (layout, "weight", "Weight", 0.0f, 1.0f, 0.55f);
    addFloat (layout, "motion", "Motion", 0.0f, 1.0f, 0.25f);
    addFloat (layout, "space", "Space", 0.0f, 1.0f, 0.2f);
    addFloat (layout, "blend", "Blend", 0.0f, 1.0f, 0.8f);
    addChoice (layout, "dnaType", "DNA Type",
               { "TUBE", "TAPE", "GERMANIUM", "SILICON", "ANALOG", "DIGITAL", "BROKEN", "CRYSTAL", "NEURAL", "ORGANIC" }, 0);

    const std::pair<const char*, const char*> switches[] = {
        { "octaverOn", "Octaver On" }, { "driveOn", "Drive On" }, { "filterOn", "Filter On" },
        { "chorusOn", "Chorus On" }, { "synthLayerOn", "Synth Layer On" }, { "spaceOn", "Space On" },
        { "cabOn", "Cab IR On" }
    };
    // Every module switch starts on, so a fresh instance runs the full chain.
    for (const auto& [id, name] : switches)
        layout.add (std::make_unique<juce::AudioParameterBool> (idOf (id), name, true));

    struct Mix { const char* id; const char* name; float def; };
    const Mix mixes[] = {
        { "octaverMix", "Octaver Mix", 0.42f }, { "driveMix", "Drive Mix", 0.52f },
        { "filterMix", "Filter Mix", 0.38f }, { "chorusMix", "Chorus Mix", 0.34f },
        { "synthLayerMix", "Synth Layer Mix", 0.34f }, { "spaceMix", "Space Mix", 0.25f },
        { "cabMix", "Cab IR Mix", 0.58f }
    };
    // These defaults are the same values that SceneApplier writes when it applies a scene.
    for (const auto& m : mixes)
        addFloat (layout, m.id, m.name, 0.0f, 1.0f, m.def);

    // "CUSTOM WAV" is the sixth choice, at index 5.
    addChoice (layout, "cabType", "Cabinet IR",
               { "MODERN 8x10", "VINTAGE 1x15", "PUNCHY 4x10", "DARK DI", "CLEAN STUDIO", "CUSTOM WAV" }, 0);
    return layout;
}
