/*
 * Helpers for gtest tests that set and read parameters by plain value, build sine input, run
 * stereo input through processBlock in fixed-size blocks with MIDI split per block, and take the
 * RMS of a span of output. A test typically calls bypassModuleChain, feeds sine output to render,
 * then compares rms over chosen ranges.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"

// Shared helpers for tests that drive the processor through processBlock.
namespace testing_support
{
inline void setPlain (KelzorAudioProcessor& p, const char* id, float plainValue)
{
    auto* param = p.apvts.getParameter (id);
    // A failed ASSERT in this void helper ends only the helper; the calling test keeps running
    // with the parameter unchanged.
    ASSERT_NE (param, nullptr) << id;
    // setValueNotifyingHost expects a normalised 0..1 value, so the plain value goes through the
    // parameter's own range first.
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

inline float getPlain (KelzorAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

// Every module switched off and no engine blend: what leaves the chain is the
// live path and the synthesiser alone.
inline void bypassModuleChain (KelzorAudioProcessor& p)
{
    for (auto* id : { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" })
        setPlain (p, id, 0.0f);
    setPlain (p, "blend", 0.0f);
}

inline std::vector<float> sine (double frequency, double sampleRate, int numSamples, float amplitude, double phase = 0.0)
{
    std::vector<float> out ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        out[(size_t) i] = amplitude * (float) std::sin (phase + juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
    return out;
}

// Runs `left`/`right` through the processor in blocks of `blockSize`, returning both output channels.
inline std::array<std::vector<float>, 2> render (KelzorAudioProcessor& p, const std::vector<float>& left,
                                                 const std::vector<float>& right, int blockSize,
                                                 const juce::MidiBuffer& midi = {})
{
    // Both outputs take the length of left, so right must be at least that long.
    std::array<std::vector<float>, 2> out { std::vector<float> (left.size()), std::vector<float> (left.size()) };
    juce::AudioBuffer<float> buffer (2, blockSize);
    const int total = (int) left.size();
    for (int start = 0; start < total; start += blockSize)
    {
        // The last block may be shorter: 1000 samples in 256-sample blocks give 256, 256, 256 and
        // 232.
        const int n = juce::jmin (blockSize, total - start);
        // With avoidReallocating set, the short last block reuses the existing allocation.
        buffer.setSize (2, n, false, false, true);
        for (int i = 0; i < n; ++i)
        {
            buffer.setSample (0, i, left[(size_t) (start + i)]);
            buffer.setSample (1, i, right[(size_t) (start + i)]);
        }
        juce::MidiBuffer blockMidi;
        // Events in [start, start + n) are copied and shifted by -start, so an event at 300 lands
        // at 44 in the second 256-sample block.
        blockMidi.addEvents (midi, start, n, -start);
        p.processBlock (buffer, blockMidi);
        for (int i = 0; i < n; ++i)
        {
            out[0][(size_t) (start + i)] = buffer.getSample (0, i);
            out[1][(size_t) (start + i)] = buffer.getSample (1, i);
        }
    }
    return out;
}

inline float rms (const std::vector<float>& x, size_t from = 0, size_t to = 0)
{
    // A to of 0 means the whole vector; from >= to yields 0.
    if (to == 0 || to > x.size())
        to = x.size();
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return to > from ? (float) std::sqrt (sum / (double) (to - from)) : 0.0f;
}
} // namespace testing_support
