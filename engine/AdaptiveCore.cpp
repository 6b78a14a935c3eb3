/*
 * Turns one reading of the five analysed band levels into fourteen parameter values through
 * clamped straight-line formulas, and records an on/off flag as a property of the plugin's state
 * tree. apply writes nine values through ParameterWriter::setNormalisedWithoutGesture and five
 * through ParameterWriter::setInGesture, then sets the flag; toggle either clears the flag or sets
 * it and calls apply.
 */
#include "engine/AdaptiveCore.h"

#include "engine/ParameterWriter.h"

namespace
{
const juce::Identifier enabledKey ("varnifyEnabled");

// A band at 0.48 stays flat; quieter bands are raised and louder ones cut.
float eqTowardsBalance (float level) noexcept { return juce::jlimit (0.2f, 0.8f, 0.5f + 0.42f * (0.48f - level)); }
} // namespace

bool AdaptiveCore::isEnabled (const juce::ValueTree& state)
{
    // A tree that has never stored the property reports on, because the default passed to
    // getProperty is true.
    return (bool) state.getProperty (enabledKey, true);
}

void AdaptiveCore::toggle (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis)
{
    if (isEnabled (apvts.state))
    {
        // Switching off only clears the flag; no parameter is written or restored.
        apvts.state.setProperty (enabledKey, false, nullptr);
        return;
    }
    apvts.state.setProperty (enabledKey, true, nullptr);
    apply (apvts, analysis);
}

void AdaptiveCore::apply (juce::AudioProcessorValueTreeState& apvts, const AnalysisValues& analysis)
{
    // One reading of the bands, before any write, so every value comes from the same moment.
    const float sub = analysis.bandLevels[0].load();
    const float body = analysis.bandLevels[1].load();
    const float lowMid = analysis.bandLevels[2].load();
    const float presence = analysis.bandLevels[3].load();
    const float air = analysis.bandLevels[4].load();

    auto setNormalised = [&apvts] (const char* id, float value) { ParameterWriter::setNormalisedWithoutGesture (apvts, id, value); };
    setNormalised ("grit", juce::jlimit (0.0f, 0.30f, 0.22f - 0.14f * presence));
    setNormalised ("power", juce::jlimit (0.28f, 0.82f, 0.70f - 0.25f * sub));
    setNormalised ("soul", juce::jlimit (0.35f, 0.90f, 0.48f + 0.35f * lowMid));
    setNormalised ("submix", juce::jlimit (0.12f, 0.58f, 0.48f - 0.30f * sub));
    // With band levels in 0..1 the result runs from about 0.70 at 0 down to 0.28 at 1; e.g. sub
    // 0.2 gives 0.5 + 0.42 × 0.28 ≈ 0.62.
    setNormalised ("eqsub", eqTowardsBalance (sub));
    setNormalised ("eqbody", eqTowardsBalance (body));
    setNormalised ("eqlowmid", eqTowardsBalance (lowMid));
    setNormalised ("eqpresence", eqTowardsBalance (presence));
    setNormalised ("eqair", eqTowardsBalance (air));

    auto setInGesture = [&apvts] (const char* id, float value) { ParameterWriter::setInGesture (apvts, id, value); };
    setInGesture ("texture", juce::jlimit (0.18f, 0.82f, 0.62f - 0.28f * presence));
    setInGesture ("weight", juce::jlimit (0.22f, 0.86f, 0.72f - 0.30f * sub));
    setInGesture ("motion", juce::jlimit (0.08f, 0.72f, 0.18f + 0.34f * lowMid));
    setInGesture ("space", juce::jlimit (0.04f, 0.62f, 0.12f + 0.30f * air));
    setInGesture ("blend", juce::jlimit (0.58f, 0.94f, 0.86f - 0.12f * sub));

    // Setting the flag here as well means a direct call to apply, not only one through toggle,
    // leaves the core recorded as on.
    apvts.state.setProperty (enabledKey, true, nullptr);
}
