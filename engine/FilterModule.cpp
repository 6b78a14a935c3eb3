/*
 * Runs the envelope filter on up to two channels. prepare sizes two mono state-variable filters,
 * and the setters clamp the knobs. process follows the input level, turns it into a cutoff every
 * eight samples, and blends the filtered signal into the dry one by amount. Identical channels
 * share the left filter's work and are copied across; the right filter's state is caught up by a
 * copy once the channels differ.
 */
#include "engine/FilterModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/DspHelpers.h"
#include "engine/ModuleSteps.h"

namespace
{
// After reset the countdown is 0, which drops to -1 on the first sample, so that sample sets the
// cutoff; after that every eighth sample does, and the count carries over between blocks.
constexpr int samplesPerCutoffUpdate = 8;
constexpr float bandPassGain = 1.65f;
} // namespace

void FilterModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max (spec.sampleRate, 1.0);
    const juce::dsp::ProcessSpec oneChannel { sampleRate, spec.maximumBlockSize, 1 };
    for (auto& f : filters)
        f.prepare (oneChannel);
    reset();
}

void FilterModule::reset() noexcept
{
    envelope = 0.0f;
    countdown = 0;
    for (auto& f : filters)
        f.reset();
    // Both filters were just reset, so their states match and the shared-filter shortcut may be
    // used again.
    secondFilterFollowsFirst = true;
    secondFilterBehind = false;
}

void FilterModule::setBase (float newBase) noexcept { base = juce::jlimit (0.0f, 1.0f, newBase); }
void FilterModule::setSweep (float newSweep) noexcept { sweep = juce::jlimit (-1.0f, 1.0f, newSweep); }
void FilterModule::setSensitivity (float newSensitivity) noexcept { sensitivity = juce::jlimit (0.25f, 24.0f, newSensitivity); }
void FilterModule::setResonance (float newResonance) noexcept { resonance = juce::jlimit (0.0f, 1.0f, newResonance); }
void FilterModule::setAmount (float newAmount) noexcept { amount = juce::jlimit (0.0f, 1.0f, newAmount); }
void FilterModule::setBandPass() noexcept { mode = 1; }

void FilterModule::setSweepRange (float newLowHz, float newHighHz) noexcept
{
    lowHz = juce::jlimit (30.0f, 5000.0f, newLowHz);
    // lowHz is clamped first, so the top's lower limit uses the new bottom; 5000 + 20 stays below
    // 12000, so the two limits never cross.
    highHz = juce::jlimit (lowHz + 20.0f, 12000.0f, newHighHz);
}

void FilterModule::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = std::max (buffer.getNumSamples(), 0);
    const int n = std::min (buffer.getNumChannels(), 2);
    // With amount near zero the block stays dry and neither the envelope nor the filters advance.
    if (numSamples == 0 || n <= 0 || amount <= 0.00001f)
        return;

    const bool twin = n == 2 && secondFilterFollowsFirst
                      && std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * (size_t) numSamples) == 0;
    if (! twin)
    {
        // The right filter missed the blocks run on the left alone; copying the left state in
        // resumes it exactly where a separate run would have left it.
        if (secondFilterBehind)
            filters[1] = filters[0];   // same size, so no allocation
        secondFilterFollowsFirst = false;
        secondFilterBehind = false;
    }
    const int numFilters = twin ? 1 : 2;

    const auto type = mode == 1 ? juce::dsp::StateVariableTPTFilterType::bandpass
                                : juce::dsp::StateVariableTPTFilterType::lowpass;
    const float outputGain = mode == 1 ? bandPassGain : 1.0f;
    for (int i = 0; i < numFilters; ++i)
    {
        filters[i].setType (type);
        filters[i].setResonance (0.25f + 0.72f * resonance);
    }

    const float attack = timeConstantCoefficient (sampleRate, 3.0);
    const float release = timeConstantCoefficient (sampleRate, 85.0);
    const float top = std::min (highHz, (float) (0.45 * sampleRate));
    const float span = top / lowHz;
    // The state-variable filter diverges at or above half the rate; only a rate
    // below about 190 Hz could put the low end of the sweep there.
    const float highestCutoff = (float) (0.45 * sampleRate);

    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;
    float* const filteredRight = twin ? nullptr : right;

    for (int j = 0; j < numSamples; ++j)
    {
        const float mono = std::abs (right != nullptr ? (left[j] + right[j]) / 2.0f : left[j]);
        envelope = followEnvelope (mono, envelope, attack, release);

        if (--countdown <= 0)
        {
            countdown = samplesPerCutoffUpdate;
            // Example: base 0.25, sweep 0.55, sensitivity 4 and envelope 0.25 give 0.25 + 0.55 x
            // (1 - e^-1) = 0.598; with 90 to 2200 Hz at 44.1 kHz the span is 24.4 and the cutoff
            // is 90 x 24.4^0.598, about 608 Hz.
            const float position = juce::jlimit (0.0f, 1.0f, base + sweep * (1.0f - std::exp (-sensitivity * envelope)));
            const float cutoff = std::min (lowHz * std::pow (span, position), highestCutoff);
            for (int i = 0; i < numFilters; ++i)
                filters[i].setCutoffFrequency (cutoff);
        }

        const float xl = left[j];
        // amount 0 keeps the dry sample, and 1 gives the filtered sample times the output gain.
        left[j] = xl + (filters[0].processSample (0, xl) * outputGain - xl) * amount;
        if (filteredRight != nullptr)
        {
            const float xr = filteredRight[j];
            filteredRight[j] = xr + (filters[1].processSample (0, xr) * outputGain - xr) * amount;
        }
    }

    if (twin)
    {
        // Right equalled left on input, so the left result serves both; the right filter's state
        // is now behind until the next copy.
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
        secondFilterBehind = true;
    }
}
