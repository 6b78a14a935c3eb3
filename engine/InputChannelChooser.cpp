/*
 * Smooths each input channel's energy block by block and switches the live channel once the other
 * has led long enough. It writes the chosen channel into channel 0 and crossfades across a block
 * that switches.
 */
#include "engine/InputChannelChooser.h"

void InputChannelChooser::reset() noexcept
{
    activeInputChannel = 0;
    channelMeanSquare[0] = channelMeanSquare[1] = 0.0f;
    channelSwitchCounter = 0;
}

void InputChannelChooser::process (juce::AudioBuffer<float>& work, int numSamples, double sampleRate) noexcept
{
    if (numSamples <= 0)
        return;

    for (int c = 0; c < 2; ++c)
    {
        const float* x = work.getReadPointer (c);
        float sum = 0.0f;
        for (int j = 0; j < numSamples; ++j)
            sum += x[j] * x[j];
        // One-pole smoothing: a steady block mean square of 0.01, starting from zero, gives 0.002,
        // then 0.0036.
        channelMeanSquare[c] = 0.8f * channelMeanSquare[c] + 0.2f * sum / (float) numSamples;
        if (! std::isfinite (channelMeanSquare[c]))
            channelMeanSquare[c] = 0.0f;
    }

    const int old = activeInputChannel;
    const int other = 1 - old;
    if (channelMeanSquare[other] > 4.0f * channelMeanSquare[old] && channelMeanSquare[other] > 0.000001f)
        channelSwitchCounter = juce::jmin (channelSwitchCounter, std::numeric_limits<int>::max() - numSamples) + numSamples;
    else
        channelSwitchCounter = 0;

    // At 48000 Hz the threshold is 7200 samples, so with 512-sample blocks the switch lands on the
    // fifteenth leading block.
    if (channelSwitchCounter >= (int) (0.15 * sampleRate))
    {
        activeInputChannel = other;
        channelSwitchCounter = 0;
    }

    const int now = activeInputChannel;
    if (old == 0 && now == 0)
        return;

    float* live = work.getWritePointer (0);
    const float* second = work.getReadPointer (1);
    if (old == 1 && now == 1)
    {
        juce::FloatVectorOperations::copy (live, second, numSamples);
        return;
    }

    // A switch in this block: fade linearly from the old channel to the new one.
    for (int j = 0; j < numSamples; ++j)
    {
        const float s = (float) (j + 1) / (float) numSamples;
        const float from = old == 0 ? live[j] : second[j];
        const float to = now == 0 ? live[j] : second[j];
        live[j] = (1.0f - s) * from + s * to;
    }
}
