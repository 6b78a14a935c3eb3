/*
 * Pins down the processor's parameter layout. A table gives each parameter's ID, display name,
 * plain range, default and kind, and the first test checks it index by index against
 * getParameters() and snapshotParameterIds. Further tests check the exact choice texts and that
 * values written with setPlain snap to their step when read back with getPlain.
 */
#include "ProcessorFixture.h"

using namespace testing_support;

namespace
{
// One expected parameter. For choice and switch parameters, min, max and def are indices rather
// than plain values.
struct Expected
{
    const char* id;
    const char* name;
    float min, max, def; // choices: min 0, max = count - 1, def = index
    int kind;            // 0 float, 1 choice, 2 switch
};

// Short codes for the kind column of the table.
constexpr int F = 0, C = 1, S = 2;

// Order matters: entry i must match parameter i. The table has 41 entries, which must equal
// numParameters.
const Expected expectedParameters[] = {
    { "mode", "Mode", 0, 2, 0, C },            { "character", "Character", 0, 3, 0, C },
    { "grit", "GRIT", 0, 1, 0, F },            { "soul", "SOUL", 0, 1, 0.78f, F },
    { "chaos", "CHAOS", 0, 1, 0.55f, F },      { "power", "POWER", 0, 1, 0.55f, F },
    { "cutoff", "Tone", 120, 8000, 1800, F },  { "output", "Output", -24, 6, -4, F },
    { "input", "Input", -24, 18, 0, F },       { "submix", "Sub Mix", 0, 1, 0.35f, F },
    { "attackkeep", "Attack Keep", 0, 1, 0.8f, F }, { "gate", "Gate", -80, -30, -62, F },
    { "tracking", "Tracking", 0, 1, 0.68f, F }, { "octave", "Sub Octave", 0, 2, 1, C },
    { "eqsub", "EQ Sub", -12, 12, 0, F },      { "eqbody", "EQ Body", -12, 12, 0, F },
    { "eqlowmid", "EQ Low Mid", -12, 12, 0, F }, { "eqpresence", "EQ Presence", -12, 12, 0, F },
    { "eqair", "EQ Air", -12, 12, 0, F },      { "engine", "VARN Engine", 0, 4, 0, C },
    { "texture", "Texture", 0, 1, 0.5f, F },   { "weight", "Weight", 0, 1, 0.55f, F },
    { "motion", "Motion", 0, 1, 0.25f, F },    { "space", "Space", 0, 1, 0.2f, F },
    { "blend", "Blend", 0, 1, 0.8f, F },       { "dnaType", "DNA Type", 0, 9, 0, C },
    { "octaverOn", "Octaver On", 0, 1, 1, S }, { "driveOn", "Drive On", 0, 1, 1, S },
    { "filterOn", "Filter On", 0, 1, 1, S },   { "chorusOn", "Chorus On", 0, 1, 1, S },
    { "synthLayerOn", "Synth Layer On", 0, 1, 1, S }, { "spaceOn", "Space On", 0, 1, 1, S },
    { "cabOn", "Cab IR On", 0, 1, 1, S },      { "octaverMix", "Octaver Mix", 0, 1, 0.42f, F },
    { "driveMix", "Drive Mix", 0, 1, 0.52f, F }, { "filterMix", "Filter Mix", 0, 1, 0.38f, F },
    { "chorusMix", "Chorus Mix", 0, 1, 0.34f, F }, { "synthLayerMix", "Synth Layer Mix", 0, 1, 0.34f, F },
    { "spaceMix", "Space Mix", 0, 1, 0.25f, F }, { "cabMix", "Cab IR Mix", 0, 1, 0.58f, F },
    { "cabType", "Cabinet IR", 0, 5, 0, C },
};
} // namespace

TEST (ParameterSet, FortyOneParametersInOrderWithNamesRangesAndDefaults)
{
    KelzorAudioProcessor p;
    const auto& params = p.getParameters();
    // Both sizes are checked first, so the loop below cannot index past either list.
    ASSERT_EQ (params.size(), numParameters);
    ASSERT_EQ (std::size (expectedParameters), (size_t) numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& e = expectedParameters[i];
        // Every parameter must be a RangedAudioParameter; the assertion stops the loop before a
        // null pointer is used.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        SCOPED_TRACE (e.id);
        EXPECT_EQ (ranged->getParameterID(), juce::String (snapshotParameterIds[i]));
        EXPECT_EQ (ranged->getParameterID(), juce::String (e.id));
        EXPECT_EQ (ranged->getName (100), juce::String (e.name));
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().start, e.min);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().end, e.max);
        // The default is compared as a plain value, which for choices is the index, such as
        // octave's 1.
        EXPECT_NEAR (getPlain (p, e.id), e.def, 1e-6f);
        EXPECT_EQ (ranged->getLabel(), juce::String());

        if (e.kind == F)
        {
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
            const bool isCutoff = juce::String (e.id) == "cutoff";
            // Float parameters step by 0.01 on a linear scale. The exception is cutoff, which
            // steps by 1 Hz with skew 0.35.
            EXPECT_FLOAT_EQ (ranged->getNormalisableRange().interval, isCutoff ? 1.0f : 0.01f);
            EXPECT_FLOAT_EQ (ranged->getNormalisableRange().skew, isCutoff ? 0.35f : 1.0f);
        }
        else if (e.kind == C)
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged);
            ASSERT_NE (choice, nullptr);
            // A choice has max + 1 texts; for example, dnaType with max 9 has 10.
            EXPECT_EQ (choice->choices.size(), (int) e.max + 1);
        }
        else
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr);
        }
    }
}

TEST (ParameterSet, ChoiceTextsAreTheListedOnes)
{
    KelzorAudioProcessor p;
    auto choicesOf = [&] (const char* id) { return dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter (id))->choices; };
    EXPECT_EQ (choicesOf ("mode"), juce::StringArray ({ "LIVE", "SYNTH", "HYBRID" }));
    EXPECT_EQ (choicesOf ("character"), juce::StringArray ({ "TEQUILA", "AI MENTOR", "JOKER", "FUTURE" }));
    EXPECT_EQ (choicesOf ("octave"), juce::StringArray ({ "-2", "-1", "+1" }));
    EXPECT_EQ (choicesOf ("engine"), juce::StringArray ({ "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." }));
    EXPECT_EQ (choicesOf ("dnaType"), juce::StringArray ({ "TUBE", "TAPE", "GERMANIUM", "SILICON", "ANALOG", "DIGITAL",
                                                          "BROKEN", "CRYSTAL", "NEURAL", "ORGANIC" }));
    EXPECT_EQ (choicesOf ("cabType"), juce::StringArray ({ "MODERN 8x10", "VINTAGE 1x15", "PUNCHY 4x10", "DARK DI",
                                                          "CLEAN STUDIO", "CUSTOM WAV" }));
}

// Values set off the grid must read back snapped to it. For example, 0.4249 becomes 0.42 on the
// 0.01 grid, -61.996 becomes -62, 1800.4 becomes 1800 on the 1 Hz grid, and 17.999 becomes the top
// value 18.
TEST (ParameterSet, ValuesSnapToTheirSteps)
{
    KelzorAudioProcessor p;
    struct Case { const char* id; float set; float expected; };
    for (const auto& c : { Case { "submix", 0.4249f, 0.42f }, Case { "gate", -61.996f, -62.0f },
                           Case { "cutoff", 1800.4f, 1800.0f }, Case { "input", 17.999f, 18.0f } })
    {
        setPlain (p, c.id, c.set);
        EXPECT_NEAR (getPlain (p, c.id), c.expected, 1e-4f) << c.id;
    }

    auto* cutoff = p.apvts.getParameter ("cutoff");
    // With skew 0.35 the normalised value is ((v - 120) / 7880)^0.35; for 1800 that is (1680 /
    // 7880)^0.35 ≈ 0.582.
    EXPECT_NEAR (cutoff->convertTo0to1 (1800.0f), std::pow ((1800.0f - 120.0f) / 7880.0f, 0.35f), 1e-6f);
}
