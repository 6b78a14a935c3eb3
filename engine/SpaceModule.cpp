/*
 * A stereo feedback delay that adds its wet signal to the dry buffer in place. prepare sizes the
 * delay line and resets it. The clamped setters can be called at any time, and process reads them
 * once per block. Four taps at fixed ratios of the delay time build each side. A low-pass sits
 * inside the feedback path, and a high-pass on the wet output.
 */
#include "engine/SpaceModule.h"

#include "engine/DelayRead.h"
#include "engine/DspHelpers.h"
#include "engine/SettingClamp.h"

void SpaceModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Clamping the rate to at least 1 Hz keeps later divisions and delay lengths finite.
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    const int channels = juce::jlimit (1, 2, (int) spec.numChannels);
    const int length = delayLineLength (sampleRate, maxDelayMs);
    // Reallocate only when the shape changes, so preparing again with the same spec keeps the
    // buffer.
    if (delayBuffer.getNumChannels() != channels || delayBuffer.getNumSamples() != length)
        delayBuffer.setSize (channels, length);
    reset();
}

void SpaceModule::reset()
{
    delayBuffer.clear();
    feedbackState[0] = feedbackState[1] = 0.0f;
    highPassState[0] = highPassState[1] = 0.0f;
    writeIndex = 0;
    delayLineStale = false;
}

void SpaceModule::setAmount (float v) noexcept { amount = clampSetting (v, 0.0f, 1.0f); }
void SpaceModule::setTimeMs (float v) noexcept { timeMs = clampSetting (v, 12.0f, 650.0f); }
void SpaceModule::setFeedback (float v) noexcept { feedback = clampSetting (v, 0.0f, 0.82f); }
void SpaceModule::setWidth (float v) noexcept { width = clampSetting (v, 0.0f, 1.0f); }
void SpaceModule::setLowPassHz (float v) noexcept { lowPassHz = clampSetting (v, 300.0f, 16000.0f); }
void SpaceModule::setHighPassHz (float v) noexcept { highPassHz = clampSetting (v, 30.0f, 600.0f); }

void SpaceModule::process (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = juce::jmax (buffer.getNumSamples(), 0);
    const int length = delayBuffer.getNumSamples();
    const int n = juce::jmin (buffer.getNumChannels(), 2, delayBuffer.getNumChannels());
    if (numSamples == 0 || n <= 0 || length <= 3)
        return;
    if (! delayLineActive (delayBuffer, delayLineStale, amount))
        return;

    // The low-pass corner is capped at 0.45 × rate, below Nyquist.
    const float lp = onePoleCoefficient (juce::jmin ((double) lowPassHz, 0.45 * sampleRate), sampleRate);
    const float hp = onePoleCoefficient (highPassHz, sampleRate);
    // Example: 300 ms at 48 kHz is 14400 samples. The other taps are then 8827.2, 16027.2 and
    // 10526.4 samples, each clamped to 1..length−2.
    const double t = sampleRate * 0.001 * timeMs;
    const auto tap = [maxDelay = (double) (length - 2)] (double d) { return juce::jlimit (1.0, maxDelay, d); };
    const double tapA = tap (t), tapB = tap (0.613 * t), tapC = tap (1.113 * t), tapD = tap (0.731 * t);

    float* left = buffer.getWritePointer (0);
    // With one channel, right aliases left and lineR aliases lineL, so the same data is read
    // twice.
    float* right = buffer.getWritePointer (n - 1);
    float* lineL = delayBuffer.getWritePointer (0);
    float* lineR = delayBuffer.getWritePointer (n - 1);

    for (int j = 0; j < numSamples; ++j)
    {
        const float a = readDelay (lineL, length, writeIndex, tapA);
        const float b = readDelay (lineR, length, writeIndex, tapB);
        const float c = readDelay (lineR, length, writeIndex, tapC);
        const float d = readDelay (lineL, length, writeIndex, tapD);
        // Each side blends two taps 72/28. Taps A and D read the left line, B and C the right
        // line.
        const float wetL = 0.72f * a + 0.28f * b;
        const float wetR = 0.72f * c + 0.28f * d;

        const float xL = left[j];
        const float xR = right[j];
        const float mono = n == 2 ? (xL + xR) * 0.5f : xL;

        // Width 0 feeds each line its own wet and the mono input. Width 1 feeds it the other
        // side's wet and its own dry, which gives ping-pong repeats. Feedback of at most 0.82
        // keeps the loop decaying.
        const float inL = (wetL + (wetR - wetL) * width) * feedback + mono + (xL - mono) * width;
        // Each repeat passes this low-pass again, so later echoes come back darker.
        feedbackState[0] += (inL - feedbackState[0]) * lp;
        lineL[writeIndex] = feedbackState[0];
        if (n == 2)
        {
            const float inR = (wetR + (wetL - wetR) * width) * feedback + mono + (xR - mono) * width;
            feedbackState[1] += (inR - feedbackState[1]) * lp;
            lineR[writeIndex] = feedbackState[1];
        }

        // Subtracting a one-pole low-passed copy high-passes the wet signal. The dry signal passes
        // through unchanged.
        highPassState[0] += (wetL - highPassState[0]) * hp;
        left[j] = xL + (wetL - highPassState[0]) * amount * 0.82f;
        if (n == 2)
        {
            highPassState[1] += (wetR - highPassState[1]) * hp;
            right[j] = xR + (wetR - highPassState[1]) * amount * 0.82f;
        }

        // writeIndex wraps so it always stays inside the delay line.
        if (++writeIndex >= length)
            writeIndex = 0;
    }
}
