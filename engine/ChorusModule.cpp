/*
 * Splits each channel at splitHz with a one-pole low-pass, runs a chorus only on the part above
 * the split, and pulls the lows of both channels towards their average by the same amount. prepare
 * sizes the delay line for maxDelayMs and resets; process then carries lowState, lfoPhase and
 * writeIndex from block to block, so prepare must come first. Each 64-sample chunk first fills
 * every channel's LFO phases and turns them into sines in place, then runs the filter and the
 * delay line sample by sample.
 */
#include "engine/ChorusModule.h"

#include "engine/DelayRead.h"
#include "engine/ExactSin.h"
#include "engine/DspHelpers.h"
#include "engine/ModuleSteps.h"
#include "engine/SettingClamp.h"

void ChorusModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    const int channels = juce::jlimit (1, 2, (int) spec.numChannels);
    const int length = delayLineLength (sampleRate, maxDelayMs);
    // Reallocates only when the channel count or length changes; reset clears the line either way.
    if (delayBuffer.getNumChannels() != channels || delayBuffer.getNumSamples() != length)
        delayBuffer.setSize (channels, length);
    reset();
}

void ChorusModule::reset()
{
    delayBuffer.clear();
    lowState[0] = lowState[1] = 0.0f;
    lfoPhase = 0.0;
    writeIndex = 0;
    delayLineStale = false;
}

void ChorusModule::setRateHz (float v) noexcept { rateHz = clampSetting (v, 0.03f, 8.0f); }
void ChorusModule::setDepthMs (float v) noexcept { depthMs = clampSetting (v, 0.0f, 20.0f); }
void ChorusModule::setBaseDelayMs (float v) noexcept { baseDelayMs = clampSetting (v, 1.0f, 28.0f); }
void ChorusModule::setAmount (float v) noexcept { amount = clampSetting (v, 0.0f, 1.0f); }
void ChorusModule::setSpread (float v) noexcept { spread = clampSetting (v, 0.0f, 1.0f); }
void ChorusModule::setSplitHz (float v) noexcept { splitHz = clampSetting (v, 45.0f, 500.0f); }

void ChorusModule::process (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = juce::jmax (buffer.getNumSamples(), 0);
    const int lineLength = delayBuffer.getNumSamples();
    const int n = juce::jmin (buffer.getNumChannels(), 2, delayBuffer.getNumChannels());
    // readDelay needs a delay between 1 and length - 2, which a line this short cannot give.
    if (numSamples == 0 || n <= 0 || lineLength <= 3)
        return;
    // At an amount near zero the buffer passes untouched and the line is marked stale, so it is
    // cleared when the chorus resumes.
    if (! delayLineActive (delayBuffer, delayLineStale, amount))
        return;

    // At 48000 Hz the default 3.8 ms depth is 182.4 samples and the 11 ms base is 528, so the
    // delay sweeps 528 to 710.4 samples.
    const float depthSamples = (float) (sampleRate * 0.001 * depthMs);
    const float baseSamples = (float) (sampleRate * 0.001 * baseDelayMs);
    const float a = onePoleCoefficient (splitHz, sampleRate);
    const double step = juce::MathConstants<double>::twoPi * rateHz / sampleRate;
    // Keeps every delay within readDelay's 1 .. length - 2.
    const float maxDelay = (float) (lineLength - 2);
    constexpr float halfPi = juce::MathConstants<float>::halfPi;

    float* io[2] = { buffer.getWritePointer (0), buffer.getWritePointer (n - 1) };
    float* line[2] = { delayBuffer.getWritePointer (0), delayBuffer.getWritePointer (n - 1) };
    // Stereo channels take offsets -1 and +1, so their LFOs differ by spread times pi (0.75 pi at
    // the default spread); a mono channel takes none.
    float offset[2] = { n == 1 ? 0.0f : -1.0f, 1.0f };

    // In chunks: the LFO phase and its sines four at a time, then the delay lines.
    constexpr int chunk = 64;
    float lfoOf[2][chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = juce::jmin (chunk, numSamples - start);
        for (int j = 0; j < count; ++j)
        {
            for (int ch = 0; ch < n; ++ch)
                lfoOf[ch][j] = (float) (offset[ch] * spread * halfPi + lfoPhase);
            wrapPhase (lfoPhase, step);
        }
        for (int ch = 0; ch < n; ++ch)
            exactSinBlock (lfoOf[ch], lfoOf[ch], count);

        for (int jc = 0; jc < count; ++jc)
        {
            const int j = start + jc;
            float low[2], high[2];
            float lowSum = 0.0f;
            for (int ch = 0; ch < n; ++ch)
            {
                const float x = io[ch][j];
                // The high band is what the low-pass leaves, so low plus high gives back the
                // input.
                lowState[ch] += (x - lowState[ch]) * a;
                low[ch] = lowState[ch];
                high[ch] = x - low[ch];
                lowSum += low[ch];
            }
            const float monoLow = lowSum / (float) n;

            for (int ch = 0; ch < n; ++ch)
            {
                const float lfo = lfoOf[ch][jc];
                // 0.5 + 0.5 lfo maps the sine's -1..1 onto 0..1, so the delay runs from base to
                // base + depth before the clamp.
                const float delay = juce::jlimit (1.0f, maxDelay, (0.5f + 0.5f * lfo) * depthSamples + baseSamples);
                // Read before the write, so a delay of 1 returns the previous sample.
                const float wet = readDelay (line[ch], lineLength, writeIndex, delay);
                // Only the high band enters the line, so the lows are never chorused.
                line[ch][writeIndex] = high[ch];
                // At amount 1 each low becomes the mono average exactly; the dry high always
                // passes, and the wet joins at 0.72 times the amount.
                io[ch][j] = low[ch] + (monoLow - low[ch]) * amount + high[ch] + 0.72f * amount * wet;
            }
            // One write index serves both channels and advances once per sample.
            if (++writeIndex >= lineLength)
                writeIndex = 0;
        }
    }
}
