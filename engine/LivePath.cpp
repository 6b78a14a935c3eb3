/*
 * Conditions a live bass input and writes the same result into each requested output channel.
 * prepare() sets the DC blocker's pole for the rate; process() runs, per sample, a DC blocker, a
 * peak envelope, a gate and a blend of clean and saturated signal, with state kept in the public
 * fields between calls.
 */
#include "engine/LivePath.h"

#include "engine/ExactTanh.h"

void LivePath::prepare (double sampleRate) noexcept
{
    // At 48 kHz the exponent is 1 and the pole is 0.992; at 96 kHz it is 0.992^0.5, about 0.996,
    // so two samples decay as much as one did at 48 kHz. jmax keeps a zero rate from dividing by
    // zero.
    dcBlockerPole = (float) std::pow (0.992, 48000.0 / juce::jmax (sampleRate, 1.0));
    clearNonFiniteState();
}

void LivePath::clearNonFiniteState() noexcept
{
    for (float* state : { &dcBlockerInput, &dcBlockerOutput, &liveEnvelope })
        if (! std::isfinite (*state))
            *state = 0.0f;
}

void LivePath::process (const float* input, juce::AudioBuffer<float>& out, int numOutputs, int numSamples,
                        const Settings& s) noexcept
{
    const float drive = 4.0f * s.grit + 1.0f;
    const float saturationShare = (0.3f + 0.7f * (1.0f - s.attackKeep)) * s.grit;
    const float level = 0.82f + 0.28f * s.power;
    numOutputs = juce::jmin (numOutputs, out.getNumChannels());

    // In chunks: the recursive part sample by sample, then the saturation's
    // tanh four samples at a time, then the output.
    constexpr int chunk = 128;
    float conditioned[chunk], saturated[chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int length = juce::jmin (chunk, numSamples - start);
        for (int j = 0; j < length; ++j)
        {
            const float x = input[start + j];
            float y = (x - dcBlockerInput) + dcBlockerPole * dcBlockerOutput;
            dcBlockerInput = x;
            dcBlockerOutput = y;
            liveEnvelope = juce::jmax (0.9985f * liveEnvelope, std::abs (y));

            // Written as a negation so that a NaN envelope also attenuates, as does an envelope of
            // 0 against a gateGain of 0.
            if (! (liveEnvelope > s.gateGain))
                y *= 0.12f;
            conditioned[j] = y;
            saturated[j] = drive * y;
        }

        exactTanhBlock (saturated, saturated, length);

        for (int j = 0; j < length; ++j)
        {
            const float y = conditioned[j];
            // tanh(drive y) / drive is close to y for small y, so quiet parts stay clean; e.g.
            // drive 3, share 0.5 and y 0.5 give tanh(1.5) / 3 ≈ 0.302 and z ≈ 0.401.
            const float z = y + (saturated[j] / drive - y) * saturationShare;
            const float o = level * z;
            for (int c = 0; c < numOutputs; ++c)
                out.getWritePointer (c)[start + j] = o;
        }
    }

    clearNonFiniteState();
}
