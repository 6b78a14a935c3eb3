#include "engine/LivePath.h"

void LivePath::prepare (double sampleRate) noexcept
{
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

    for (int j = 0; j < numSamples; ++j)
    {
        const float x = input[j];
        float y = (x - dcBlockerInput) + dcBlockerPole * dcBlockerOutput;
        dcBlockerInput = x;
        dcBlockerOutput = y;
        liveEnvelope = juce::jmax (0.9985f * liveEnvelope, std::abs (y));

        if (! (liveEnvelope > s.gateGain))
            y *= 0.12f;

        const float z = y + (std::tanh (drive * y) / drive - y) * saturationShare;
        const float o = level * z;
        for (int c = 0; c < numOutputs; ++c)
            out.getWritePointer (c)[j] = o;
    }

    clearNonFiniteState();
}
