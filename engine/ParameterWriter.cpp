/*
 * Writes parameters on the system's own behalf. Each write notifies the host and either sits
 * inside one gesture or skips gestures entirely.
 */
#include "engine/ParameterWriter.h"

void ParameterWriter::setInGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterId, float plainValue)
{
    auto* parameter = apvts.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    parameter->beginChangeGesture();
    // Snapping clamps the value and rounds it to the parameter's step, e.g. cutoff 1799.6 becomes
    // 1800 Hz, before it is normalised.
    parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
    parameter->endChangeGesture();
}

void ParameterWriter::setNormalisedWithoutGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterId,
                                                   float normalisedValue)
{
    // The normalised value is passed on as is, with no snapping here.
    if (auto* parameter = apvts.getParameter (parameterId))
        parameter->setValueNotifyingHost (normalisedValue);
}
