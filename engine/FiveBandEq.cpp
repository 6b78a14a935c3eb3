/*
 * Designs the five peaking bands on request and runs both channels' cascades sample by sample on
 * local copies of the state. At the end of each block the state is written back with small values
 * snapped to zero.
 */
#include "engine/FiveBandEq.h"

void FiveBandEq::reset() noexcept
{
    // Only the states are cleared; the coefficients and active stay, so a reset EQ keeps its
    // curve.
    for (auto& row : eqFilters)
        for (auto& f : row)
            f.v1 = f.v2 = 0.0f;
}

void FiveBandEq::updateCoefficients (double sampleRate, const float (&gainsDb)[numBands]) noexcept
{
    for (int b = 0; b < numBands; ++b)
    {
        // Example: at an 8 kHz rate the ceiling is 3600 Hz, so the 4500 Hz band gets the
        // pass-through set 1,0,0,1,0,0; a 0 dB gain also yields a flat peak.
        const auto coefficients = centreHz[b] >= 0.45 * sampleRate
            ? juce::IIRCoefficients (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
            : juce::IIRCoefficients::makePeakFilter (sampleRate, centreHz[b], bandQ[b],
                                                     juce::Decibels::decibelsToGain (gainsDb[b], -100.0f));
        // Both channels get the same curve, while their states are left alone.
        for (auto& row : eqFilters)
            std::copy (std::begin (coefficients.coefficients), std::end (coefficients.coefficients), row[b].c);
    }
    active = true;
}

namespace
{
// One sample through the five bands in order, each step exactly the framework's.
inline float cascade (FiveBandEq::Band* bands, float x) noexcept
{
    for (int b = 0; b < FiveBandEq::numBands; ++b)
    {
        auto& f = bands[b];
        // Order matters here: v1 is read before it is rewritten, and the new v1 uses the old v2.
        const float out = f.c[0] * x + f.v1;
        f.v1 = f.c[1] * x - f.c[3] * out + f.v2;
        f.v2 = f.c[2] * x - f.c[4] * out;
        x = out;
    }
    return x;
}
} // namespace

void FiveBandEq::process (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    const int n = juce::jmin (numChannels, 2, buffer.getNumChannels());
    if (! active || n <= 0 || numSamples <= 0)
        return;

    // The states live in locals for the loop; both channels share it when there are two.
    Band left[numBands], right[numBands];
    std::copy (std::begin (eqFilters[0]), std::end (eqFilters[0]), left);
    std::copy (std::begin (eqFilters[1]), std::end (eqFilters[1]), right);
    float* l = buffer.getWritePointer (0);
    if (n == 2)
    {
        float* r = buffer.getWritePointer (1);
        for (int i = 0; i < numSamples; ++i)
        {
            l[i] = cascade (left, l[i]);
            r[i] = cascade (right, r[i]);
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            l[i] = cascade (left, l[i]);
    }

    // Only the n channels that were processed are written back; in mono the right states stay as
    // they were.
    for (int c = 0; c < n; ++c)
    {
        Band* bands = c == 0 ? left : right;
        for (int b = 0; b < numBands; ++b)
        {
            JUCE_SNAP_TO_ZERO (bands[b].v1);
            JUCE_SNAP_TO_ZERO (bands[b].v2);
            eqFilters[c][b] = bands[b];
        }
    }
}
