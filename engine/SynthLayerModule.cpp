/*
 * Adds an oscillator that follows a detected pitch to the buffer in place. setTracking supplies
 * the pitch, confidence and validity; process glides its frequency toward pitch times ratio, mixes
 * a sine, a polyBLEP saw and a faded second harmonic, scales the mix by the input's envelope and a
 * confidence gate, passes it through a one-pole low-pass and adds it, scaled by amount, equally to
 * the first two channels. Setters clamp their values; prepare sets the rate and clears the running
 * state.
 */
#include "engine/SynthLayerModule.h"

#include "engine/DspHelpers.h"
#include "engine/ExactSin.h"
#include "engine/ModuleSteps.h"
#include "engine/SettingClamp.h"

void SynthLayerModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The floor of 1.0 keeps the divisions by sampleRate finite.
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    reset();
}

void SynthLayerModule::reset()
{
    phase = 0.0;
    frequency = 55.0f;
    envelope = 0.0f;
    gate = 0.0f;
    lowPass = 0.0f;
}

void SynthLayerModule::setTracking (float newPitchHz, float newConfidence, bool newPitchValid) noexcept
{
    pitchHz = clampSetting (newPitchHz, 0.0f, 4000.0f);
    confidence = clampSetting (newConfidence, 0.0f, 1.0f);
    pitchValid = newPitchValid;
}

void SynthLayerModule::setAmount (float v) noexcept { amount = clampSetting (v, 0.0f, 1.0f); }
void SynthLayerModule::setRatio (float v) noexcept { ratio = clampSetting (v, 0.25f, 4.0f); }
void SynthLayerModule::setSaw (float v) noexcept { saw = clampSetting (v, 0.0f, 1.0f); }
void SynthLayerModule::setHarmonic (float v) noexcept { harmonic = clampSetting (v, 0.0f, 1.0f); }
void SynthLayerModule::setCutoffHz (float v) noexcept { cutoffHz = clampSetting (v, 80.0f, 12000.0f); }
void SynthLayerModule::setReleaseMs (float v) noexcept { releaseMs = clampSetting (v, 10.0f, 800.0f); }

float SynthLayerModule::polyBlep (float t, float dt) noexcept
{
    // Capping dt below 0.5 keeps the start and end correction regions apart.
    dt = juce::jmin (dt, 0.45f);
    if (dt <= 0.0f)
        return 0.0f;
    if (t < dt)
    {
        const float x = t / dt;
        // Example dt 0.01, t 0.005: x 0.5 gives 1 - 0.25 - 1 = -0.25.
        return 2.0f * x - x * x - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        const float x = (t - 1.0f) / dt;
        return x * x + 2.0f * x + 1.0f;
    }
    return 0.0f;
}

void SynthLayerModule::process (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = juce::jmax (buffer.getNumSamples(), 0);
    const int n = juce::jmin (buffer.getNumChannels(), 2);
    // When skipped, phase, envelope and gate do not advance.
    if (numSamples == 0 || n <= 0 || amount <= 0.00001f)
        return;

    const float target = pitchHz * ratio;
    // The gate opens only for a valid pitch whose target is at least 12 Hz.
    const bool open = pitchValid && target >= 12.0f;
    const float nyquistSafe = (float) (0.45 * sampleRate);

    const float attack = timeConstantCoefficient (sampleRate, 3.5);
    const float release = timeConstantCoefficient (sampleRate, releaseMs);
    const float glide = timeConstantCoefficient (sampleRate, 14.0);
    const float gateCoefficient = timeConstantCoefficient (sampleRate, open ? 3.0 : 45.0);
    const float k = onePoleCoefficient (juce::jmin (nyquistSafe, cutoffHz), sampleRate);

    // Keeps the glide target between 12 Hz and 0.45 of the rate: at 44100 Hz a 30000 Hz target
    // becomes 19845 Hz.
    const float glideTarget = juce::jmin (juce::jmax (target, 12.0f), juce::jmax (nyquistSafe, 12.0f));
    const float gateTarget = open ? confidence : 0.0f;
    // The second harmonic fades to zero as 2f nears nyquistSafe: at 44100 Hz, f 8000 gives (19845
    // - 16000) / 4365.9, a fade of about 0.88.
    const float fadeSpan = juce::jmax (0.22f * nyquistSafe, 1.0f);
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    // On a mono buffer both pointers name channel 0, but n is 1, so only io[0] is used.
    float* io[2] = { buffer.getWritePointer (0), buffer.getWritePointer (n - 1) };

    // In chunks: the gliding frequency, the phase and its two sines four at a
    // time, then the envelope, the oscillator mix and the filter.
    constexpr int chunk = 64;
    float frequencyOf[chunk], sine[chunk], second[chunk];
    double phaseOf[chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = juce::jmin (chunk, numSamples - start);
        for (int j = 0; j < count; ++j)
        {
            frequency += (glideTarget - frequency) * (1.0f - glide);
            frequencyOf[j] = frequency;
            // Phase is recorded before wrapping, so each sample's sines and saw use the phase at
            // its start.
            phaseOf[j] = phase;
            sine[j] = (float) phase;
            second[j] = (float) (2.0 * phase);
            wrapPhase (phase, twoPi * frequency / sampleRate);
        }
        exactSinBlock (sine, sine, count);
        exactSinBlock (second, second, count);

        for (int jc = 0; jc < count; ++jc)
        {
            const int j = start + jc;
            float sum = 0.0f;
            for (int ch = 0; ch < n; ++ch)
                sum += io[ch][j];
            // The envelope follows the mean of the channels before this layer's output is added to
            // them.
            const float mono = std::abs (sum / (float) n);
            envelope = followEnvelope (mono, envelope, attack, release);
            gate += (gateTarget - gate) * (1.0f - gateCoefficient);

            const float f = frequencyOf[jc];
            const float t = (float) (phaseOf[jc] / twoPi);
            const float dt = (float) (f / sampleRate);
            const float sawWave = 2.0f * t - 1.0f - polyBlep (t, dt);
            const float fade = juce::jlimit (0.0f, 1.0f, (nyquistSafe - 2.0f * f) / fadeSpan);
            const float osc = sine[jc] + (sawWave - sine[jc]) * saw + second[jc] * harmonic * fade * 0.35f;

            // One-pole low-pass with the coefficient k from the clamped cutoff.
            lowPass += (osc * envelope * gate - lowPass) * k;
            const float y = lowPass * amount;
            for (int ch = 0; ch < n; ++ch)
                io[ch][j] += y;
        }
    }
}
