#pragma once

#include <array>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/AnalysisDecimator.h"
#include "engine/AnalysisValues.h"
#include "engine/LearnTone.h"
#include "engine/MixedRadixFft.h"

// Measures the conditioned live signal once per block and publishes level,
// crest, noise floor and scope, and per 2048-sample frame the display spectrum
// and the five band levels; feeds LEARN TONE with the counted blocks.
class BlockAnalyser
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int frameSize = 1 << fftOrder;
    static constexpr int numBins = frameSize / 2;

    // Band edges in Hz, in band order: sub, body, lowMid, presence, air.
    static constexpr float bandEdgesHz[AnalysisValues::numBands + 1] = { 25.0f, 80.0f, 180.0f, 600.0f, 2500.0f, 8000.0f };

    BlockAnalyser();

    // Window, display and band tables for the rate; keeps a half-filled frame.
    void prepare (double sampleRate);

    // Audio thread. Channel 0 of `buffer` is the live channel; the peak is taken over every channel.
    void process (const juce::AudioBuffer<float>& buffer, int numSamples, AnalysisValues& values, LearnTone& learnTone) noexcept;

    // FFT bin read by display bin j, and the bins [first, end) of band b.
    int getDisplayBin (int j) const noexcept { return displayBins[(size_t) j]; }
    int getBandFirstBin (int b) const noexcept { return bandFirstBin[(size_t) b]; }
    int getBandEndBin (int b) const noexcept { return bandEndBin[(size_t) b]; }
    // Input samples per frame sample: 1 below 88.2 kHz.
    int getFrameDecimation() const noexcept { return decimator.getFactor(); }

private:
    void pushFrameSample (float x, AnalysisValues& values) noexcept;
    void analyseFrame (AnalysisValues& values) noexcept;

    // The framework's forward FFT, computed to the bit by MixedRadixFft in a
    // fraction of the time, so a frame does not stand out among the blocks.
    MixedRadixFft analysisFft;
    std::array<float, frameSize> analysisFifo {};
    int analysisFifoIndex = 0;
    std::array<float, 2 * frameSize> fftWork {};
    std::array<float, frameSize> zeros {}, spectrumRe {}, spectrumIm {};
    std::array<float, frameSize> hannWindow {};
    std::array<int, AnalysisValues::numSpectrumBins> displayBins {};
    std::array<int, AnalysisValues::numBands> bandFirstBin {};
    std::array<int, AnalysisValues::numBands> bandEndBin {};
    int magnitudeBins = frameSize;   // bins below every one the display and the bands read
    double sampleRate = 44100.0;
    AnalysisDecimator decimator;
};
