/*
 * Saturates each of up to two channels with tanh twice, once on the whole signal and once on the
 * part above a one-pole split, optionally hardens both through a second tanh, blends the result
 * with the dry input and removes DC. Filter and DC-blocker states persist per channel across
 * blocks; prepare sets the rate and resets them.
 */
#include "engine/DriveModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/DspHelpers.h"

void DriveModule::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    // A rate of at least 1 keeps the coefficient divisions finite.
    sampleRate = std::max (spec.sampleRate, 1.0);
    reset();
}

void DriveModule::reset() noexcept
{
    for (int ch = 0; ch < 2; ++ch)
        lowState[ch] = dcInput[ch] = dcOutput[ch] = 0.0f;
}

void DriveModule::setGain (float newGain) noexcept { gain = juce::jlimit (1.0f, 32.0f, newGain); }
void DriveModule::setBite (float newBite) noexcept { bite = juce::jlimit (0.0f, 1.0f, newBite); }
void DriveModule::setAmount (float newAmount) noexcept { amount = juce::jlimit (0.0f, 1.0f, newAmount); }
void DriveModule::setLowKeep (float newLowKeep) noexcept { lowKeep = juce::jlimit (0.0f, 1.0f, newLowKeep); }
void DriveModule::setSplitHz (float newSplitHz) noexcept { splitHz = juce::jlimit (45.0f, 500.0f, newSplitHz); }
void DriveModule::setMakeup (float newMakeup) noexcept { makeup = juce::jlimit (0.0f, 2.0f, newMakeup); }

void DriveModule::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = std::max (buffer.getNumSamples(), 0);
    const int n = std::min (buffer.getNumChannels(), 2);
    // A skipped block leaves the filter and DC states as they were.
    if (numSamples == 0 || n <= 0 || amount <= 0.00001f)
        return;

    const float a = onePoleCoefficient (splitHz, sampleRate);
    // Pole of a DC blocker near 4.5 Hz: at 44100 Hz it is about 0.99936.
    const float p = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * 4.5 / sampleRate);
    // The second stage's gain, from 1 at no bite to 11 at full bite.
    const float b = 10.0f * bite + 1.0f;
    // Without bite the second stage leaves both paths exactly as they are.
    const bool withBite = bite != 0.0f;

    // Channels that are bit for bit the same, with the same states, give the same
    // output: work out the first and copy it.
    const bool twin = n == 2
                      && std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * (size_t) numSamples) == 0
                      && std::memcmp (&lowState[0], &lowState[1], sizeof (float)) == 0
                      && std::memcmp (&dcInput[0], &dcInput[1], sizeof (float)) == 0
                      && std::memcmp (&dcOutput[0], &dcOutput[1], sizeof (float)) == 0;

    for (int ch = 0; ch < (twin ? 1 : n); ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        float low = lowState[ch], dcIn = dcInput[ch], dcOut = dcOutput[ch];

        for (int j = 0; j < numSamples; ++j)
        {
            const float in = x[j];
            low += (in - low) * a;
            float full = std::tanh (in * gain);
            // Subtracting the running low-pass leaves the band above the split.
            float high = std::tanh ((in - low) * gain);
            if (withBite)
            {
                // Bite cross-fades each path towards a harder tanh of its own saturated value.
                full = full + (std::tanh (b * full) - full) * bite;
                high = high + (std::tanh (b * high) - high) * bite;
            }
            // lowKeep 1 gives the saturated highs plus the clean lows; lowKeep 0 gives the fully
            // saturated signal.
            const float shaped = (full + (high + low - full) * lowKeep) * makeup;
            const float y = in + (shaped - in) * amount;
            // One-pole DC blocker: the difference of successive inputs plus p times the previous
            // output.
            const float out = y - dcIn + p * dcOut;
            dcIn = y;
            dcOut = out;
            x[j] = out;
        }

        lowState[ch] = low;
        dcInput[ch] = dcIn;
        dcOutput[ch] = dcOut;
    }

    if (twin)
    {
        // Copying the states too lets the next block's twin test succeed again.
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
        lowState[1] = lowState[0];
        dcInput[1] = dcInput[0];
        dcOutput[1] = dcOutput[0];
    }
}
