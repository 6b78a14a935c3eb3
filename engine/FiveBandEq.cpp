#include "engine/FiveBandEq.h"

void FiveBandEq::reset() noexcept
{
    for (auto& row : eqFilters)
        for (auto& f : row)
            f.reset();
}

void FiveBandEq::updateCoefficients (double sampleRate, const float (&gainsDb)[numBands]) noexcept
{
    for (int b = 0; b < numBands; ++b)
    {
        const auto coefficients = centreHz[b] >= 0.45 * sampleRate
            ? juce::IIRCoefficients (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
            : juce::IIRCoefficients::makePeakFilter (sampleRate, centreHz[b], bandQ[b],
                                                     juce::Decibels::decibelsToGain (gainsDb[b], -100.0f));
        eqFilters[0][b].setCoefficients (coefficients);
        eqFilters[1][b].setCoefficients (coefficients);
    }
}

void FiveBandEq::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    for (int c = 0; c < juce::jmin (numChannels, 2, buffer.getNumChannels()); ++c)
        for (int b = 0; b < numBands; ++b)
            eqFilters[c][b].processSamples (buffer.getWritePointer (c), numSamples);
}
