#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/KelzorAudioProcessor.h"

// Test signals and a prepared processor that is fed with them block by block.
namespace analysis_rig
{
// A harmonic tone with a continuous phase, so its frequency can change legato.
struct Tone
{
    double sampleRate = 48000.0;
    double frequency = 110.0;
    float amplitude = 0.5f;
    std::vector<float> harmonics { 1.0f };
    double decaySeconds = 0.0; // 0: steady
    double phase = 0.0;
    double time = 0.0;

    float next()
    {
        double s = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            s += harmonics[h] * std::sin (2.0 * juce::MathConstants<double>::pi * (double) (h + 1) * phase);
        const double envelope = decaySeconds > 0.0 ? std::exp (-time / decaySeconds) : 1.0;
        phase += frequency / sampleRate;
        phase -= std::floor (phase);
        time += 1.0 / sampleRate;
        return (float) (amplitude * envelope * s);
    }
};

inline std::vector<float> bassHarmonics() { return { 1.0f, 0.6f, 0.35f, 0.25f, 0.15f, 0.1f }; }

inline float decibels (double x) { return (float) (20.0 * std::log10 (x)); }

inline float centsBetween (double a, double b) { return (float) (1200.0 * std::abs (std::log2 (a / b))); }

// A processor prepared at one rate and block size, with a stereo input whose
// second channel is silent unless a test fills it.
struct ProcessorRig
{
    ProcessorRig (double rate, int block) : sampleRate (rate), blockSize (block)
    {
        processor.setPlayConfigDetails (2, 2, rate, block);
        processor.prepareToPlay (rate, block);
        buffer.setSize (2, block);
    }

    void setParameter (const char* id, float plainValue)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    // Runs numSamples samples of `left` (channel 1 silent) in blocks of at most
    // `length` samples; `afterBlock` sees the processor after each block.
    void run (const std::function<float()>& left, juce::int64 numSamples, int length = 0,
              const std::function<void (int)>& afterBlock = {})
    {
        if (length <= 0)
            length = blockSize;
        while (numSamples > 0)
        {
            const int n = (int) std::min<juce::int64> (numSamples, length);
            juce::AudioBuffer<float> block (2, n);
            block.clear();
            for (int j = 0; j < n; ++j)
            {
                const float x = left();
                block.setSample (0, j, x);
                if (keepFed)
                    fed.push_back (x);
            }
            processor.processBlock (block, midi);
            numSamples -= n;
            if (afterBlock)
                afterBlock (n);
        }
    }

    AnalysisValues& values() { return processor.analysis; }
    PitchTracker& pitchTracker() { return processor.tracker; }
    void startLearnTone() { processor.startLearnTone(); }

    double sampleRate;
    int blockSize;
    KelzorAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    bool keepFed = true;
    std::vector<float> fed; // every channel-0 sample fed so far
};

// The analysis and tracking stages of the audio block on their own, in block
// order (analysis, then the tracker sample by sample), for long tables of cases.
struct AnalysisPipeline
{
    explicit AnalysisPipeline (double rate) : sampleRate (rate)
    {
        analyser.prepare (rate);
        tracker.reset (analysis, rate);
    }

    void run (const std::function<float()>& left, juce::int64 numSamples, int length,
              const std::function<void (int)>& afterBlock = {})
    {
        juce::AudioBuffer<float> block (2, length);
        while (numSamples > 0)
        {
            const int n = (int) std::min<juce::int64> (numSamples, length);
            block.clear();
            for (int j = 0; j < n; ++j)
                block.setSample (0, j, left());
            analyser.process (block, n, analysis, learnTone);
            for (int j = 0; j < n; ++j)
                tracker.pushSample (block.getSample (0, j), analysis, tracking);
            numSamples -= n;
            if (afterBlock)
                afterBlock (n);
        }
    }

    AnalysisValues& values() { return analysis; }
    PitchTracker& pitchTracker() { return tracker; }
    void startLearnTone() { learnTone.start (analysis); }

    double sampleRate;
    AnalysisValues analysis;
    BlockAnalyser analyser;
    LearnTone learnTone;
    PitchTracker tracker;
    std::atomic<float> tracking { 0.68f };
};
} // namespace analysis_rig
