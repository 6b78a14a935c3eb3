#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "ProcessorFixture.h"
#include "engine/KelzorAudioProcessor.h"

// A prepared processor and the few steps the chain tests share.
namespace chaintest
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr double pi = 3.14159265358979323846;

inline const char* const moduleSwitches[7] = { "octaverOn", "driveOn", "filterOn", "chorusOn",
                                               "synthLayerOn", "spaceOn", "cabOn" };
inline const char* const moduleMixes[7] = { "octaverMix", "driveMix", "filterMix", "chorusMix",
                                            "synthLayerMix", "spaceMix", "cabMix" };

inline void setParameter (KelzorAudioProcessor& p, const char* id, float plainValue)
{
    testing_support::setPlain (p, id, plainValue);
}

// Only the modules this chain owns so far are switched on; the stereo modules
// (chorus, space) and the cabinet are left out where a test needs a plain signal path.
inline void setModules (KelzorAudioProcessor& p, std::initializer_list<int> on, float mix)
{
    for (int m = 0; m < 7; ++m)
    {
        setParameter (p, moduleSwitches[m], 0.0f);
        setParameter (p, moduleMixes[m], mix);
    }
    for (int m : on)
        setParameter (p, moduleSwitches[m], 1.0f);
}

enum ModuleIndex { octaverModule = 0, driveModule, filterModule, chorusModule, synthLayerModule, spaceModule, cabinetModule };

// LIVE mode, unity input and output, flat EQ, no grit, every engine module of
// this task on at full mix and the blend at 1.
inline void setPlainLiveChain (KelzorAudioProcessor& p, int engine)
{
    setParameter (p, "mode", 0.0f);
    setParameter (p, "input", 0.0f);
    setParameter (p, "output", 0.0f);
    setParameter (p, "grit", 0.0f);
    setParameter (p, "engine", (float) engine);
    setParameter (p, "blend", 1.0f);
    setModules (p, { octaverModule, driveModule, filterModule }, 1.0f);
}

// Feeds `input` (one vector per channel) through processBlock in blocks of
// `block` samples and returns the output. `beforeBlock` runs ahead of every block
// with the block's first sample index.
inline std::vector<std::vector<float>> render (KelzorAudioProcessor& p, const std::vector<std::vector<float>>& input,
                                               int block = blockSize,
                                               const std::function<void (int)>& beforeBlock = {},
                                               const std::function<void (int, juce::MidiBuffer&)>& midiForBlock = {})
{
    const int channels = (int) input.size();
    const int total = (int) input[0].size();
    std::vector<std::vector<float>> output ((size_t) channels, std::vector<float> ((size_t) total));
    juce::AudioBuffer<float> buffer (channels, block);
    juce::MidiBuffer midi;

    for (int start = 0; start < total; start += block)
    {
        const int n = std::min (block, total - start);
        buffer.setSize (channels, n, false, false, true);
        for (int c = 0; c < channels; ++c)
            buffer.copyFrom (c, 0, input[(size_t) c].data() + start, n);
        midi.clear();
        if (midiForBlock)
            midiForBlock (start, midi);
        if (beforeBlock)
            beforeBlock (start);
        p.processBlock (buffer, midi);
        for (int c = 0; c < channels; ++c)
            std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + n, output[(size_t) c].begin() + start);
    }
    return output;
}

inline std::vector<float> sine (double hz, float amplitude, int numSamples)
{
    return testing_support::sine (hz, sampleRate, numSamples, amplitude);
}

// Decaying tones at the given start times (seconds), as a plucked bass gives.
inline std::vector<float> plucks (const std::vector<double>& startsSeconds, double hz, int numSamples)
{
    std::vector<float> x ((size_t) numSamples, 0.0f);
    for (double start : startsSeconds)
    {
        const int first = (int) (start * sampleRate);
        for (int j = first; j < numSamples; ++j)
        {
            const double t = (j - first) / sampleRate;
            x[(size_t) j] += (float) (0.6 * std::exp (-t / 0.035) * std::sin (2.0 * pi * hz * t));
        }
    }
    return x;
}

// Magnitude of one frequency over a Hann-windowed stretch.
inline double magnitudeAt (const std::vector<float>& x, int first, int count, double hz)
{
    double re = 0.0, im = 0.0;
    for (int j = 0; j < count; ++j)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * j / (count - 1));
        const double phase = 2.0 * pi * hz * (first + j) / sampleRate;
        re += w * x[(size_t) (first + j)] * std::cos (phase);
        im += w * x[(size_t) (first + j)] * std::sin (phase);
    }
    return std::sqrt (re * re + im * im) * 2.0 / count;
}

// Stands in for the pitch tracker and the block analysis: a steady, trusted pitch.
inline void publishTrackedPitch (KelzorAudioProcessor& p, float hz)
{
    p.tracker.trackerSmoothedPitch = hz;
    p.tracker.trackerStableFrames = 10;
    p.analysis.trackedPitchHz.store (hz);
    p.analysis.trackingStability.store (100.0f);
    p.analysis.inputLevelDb.store (-12.0f);
}
} // namespace chaintest
