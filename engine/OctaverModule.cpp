/*
 * Adds to the buffer a sine whose frequency glides toward the tracked pitch times the ratio,
 * scaled by a peak envelope of the input and by a gate that moves toward the tracking confidence.
 * The setters clamp their values, process() reads them once per call, and phase, frequency,
 * envelope and gate carry over between calls until reset().
 */
#include "engine/OctaverModule.h"

#include <algorithm>
#include <cmath>

#include "engine/DspHelpers.h"
#include "engine/ExactSin.h"
#include "engine/ModuleSteps.h"

void OctaverModule::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = std::max (spec.sampleRate, 1.0);
    reset();
}

void OctaverModule::reset() noexcept
{
    phase = 0.0;
    frequency = 55.0f;
    envelope = 0.0f;
    gate = 0.0f;
}

void OctaverModule::setTracking (float newPitchHz, float newConfidence, bool newPitchValid) noexcept
{
    pitchHz = juce::jlimit (0.0f, 2000.0f, newPitchHz);
    confidence = juce::jlimit (0.0f, 1.0f, newConfidence);
    pitchValid = newPitchValid;
}

void OctaverModule::setAmount (float newAmount) noexcept { amount = juce::jlimit (0.0f, 1.0f, newAmount); }
void OctaverModule::setLevel (float newLevel) noexcept { level = juce::jlimit (0.0f, 2.0f, newLevel); }
void OctaverModule::setRatio (float newRatio) noexcept { ratio = juce::jlimit (0.25f, 2.0f, newRatio); }
void OctaverModule::setReleaseMs (float newReleaseMs) noexcept { releaseMs = juce::jlimit (10.0f, 600.0f, newReleaseMs); }

void OctaverModule::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = std::max (buffer.getNumSamples(), 0);
    const int n = std::min (buffer.getNumChannels(), 2);
    // Returning early leaves phase, frequency, envelope and gate untouched, so they resume from
    // their old values when amount rises again.
    if (numSamples == 0 || n <= 0 || amount <= 0.00001f)
        return;

    const float target = pitchHz * ratio;
    // e.g. pitch 82 Hz at ratio 0.5 gives 41 Hz and opens the gate; a target under 12 Hz closes it
    // toward 0 at the 35 ms setting.
    const bool open = pitchValid && target >= 12.0f;
    const float attack = timeConstantCoefficient (sampleRate, 2.0);
    const float release = timeConstantCoefficient (sampleRate, releaseMs);
    const float glide = 1.0f - timeConstantCoefficient (sampleRate, 18.0);
    const float gateStep = 1.0f - timeConstantCoefficient (sampleRate, open ? 4.0 : 35.0);
    const float gateTarget = open ? confidence : 0.0f;
    // The frequency glides toward this clamped target even while the gate is closed, so a pitch of
    // 0 pulls it down toward 12 Hz.
    const float heldTarget = juce::jlimit (12.0f, 1000.0f, target);
    const double twoPi = 2.0 * juce::MathConstants<double>::pi;

    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;

    // In chunks: the gliding frequency, the phase and its sines four at a
    // time, then the envelope and the output.
    constexpr int chunk = 64;
    float sine[chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = std::min (chunk, numSamples - start);
        for (int j = 0; j < count; ++j)
        {
            frequency += (heldTarget - frequency) * glide;
            // The phase is stored before it advances, so sine[j] belongs to sample j; wrapPhase
            // keeps it within 0 .. 2 pi, so its float copy stays small.
            sine[j] = (float) phase;
            wrapPhase (phase, twoPi * (double) frequency / sampleRate);
        }
        exactSinBlock (sine, sine, count);

        for (int jc = 0; jc < count; ++jc)
        {
            const int j = start + jc;
            const float mono = std::abs (right != nullptr ? (left[j] + right[j]) / 2.0f : left[j]);
            envelope = followEnvelope (mono, envelope, attack, release);
            gate += (gateTarget - gate) * gateStep;
            // The sine is added to the dry signal in both channels, its size following the input's
            // envelope.
            const float y = sine[jc] * envelope * gate * level * amount;
            left[j] += y;
            if (right != nullptr)
                right[j] += y;
        }
    }
}
