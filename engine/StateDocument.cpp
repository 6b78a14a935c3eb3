/*
 * Moves the learned analysis profile between the state document's root properties and the
 * published atomics, and patches stored parameter values. readClamped is the single read path, so
 * a missing, non-finite or out-of-range value loads as a default or limit.
 */
#include "engine/StateDocument.h"

namespace StateDocument
{
namespace
{
// Keys run "learnedBand0", "learnedBand1" and on up to numBands - 1.
juce::Identifier learnedBandKey (int b) { return "learnedBand" + juce::String (b); }
} // namespace

float readClamped (const juce::ValueTree& state, const juce::Identifier& key, float defaultValue, float min, float max)
{
    // A missing key yields the default; then, for example, a stored noise floor of -150 loads as
    // -120 and a NaN as -90.
    auto value = (float) (double) state.getProperty (key, defaultValue);
    if (! std::isfinite (value))
        value = defaultValue;
    return juce::jlimit (min, max, value);
}

void storeLearnedProfile (juce::ValueTree& state, const AnalysisValues& analysis)
{
    // Both version numbers are written on every store, alongside the profile.
    state.setProperty ("schemaVersion", 4, nullptr);
    state.setProperty ("mixLawVersion", 2, nullptr);
    state.setProperty ("learnedProfileReady", analysis.learnedProfileReady.load(), nullptr);
    for (int b = 0; b < AnalysisValues::numBands; ++b)
        state.setProperty (learnedBandKey (b), (double) analysis.learnedBands[(size_t) b].load(), nullptr);
    state.setProperty ("learnedDynamicRange", (double) analysis.learnedDynamicRange.load(), nullptr);
    state.setProperty ("learnedNoiseFloor", (double) analysis.learnedNoiseFloor.load(), nullptr);
}

void loadLearnedProfile (const juce::ValueTree& state, AnalysisValues& analysis)
{
    for (int b = 0; b < AnalysisValues::numBands; ++b)
        analysis.learnedBands[(size_t) b].store (readClamped (state, learnedBandKey (b), 0.0f, 0.0f, 1.0f));
    analysis.learnedDynamicRange.store (readClamped (state, "learnedDynamicRange", 0.0f, 0.0f, 48.0f));
    analysis.learnedNoiseFloor.store (readClamped (state, "learnedNoiseFloor", -90.0f, -120.0f, 0.0f));
    // The ready flag is not clamped; a missing key reads as false.
    analysis.learnedProfileReady.store ((bool) state.getProperty ("learnedProfileReady", false));
}

void replaceNonFiniteParameterValues (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& apvts)
{
    // Only the direct children of `tree` are checked.
    for (auto child : tree)
    {
        if (! child.hasType ("PARAM"))
            continue;
        // A PARAM whose id names no parameter, or that has no value, is left as it is.
        auto* parameter = apvts.getParameter (child.getProperty ("id").toString());
        if (parameter == nullptr || ! child.hasProperty ("value"))
            continue;
        if (! std::isfinite ((float) child.getProperty ("value")))
            child.setProperty ("value", parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
    }
}
} // namespace StateDocument
