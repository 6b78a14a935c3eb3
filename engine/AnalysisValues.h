#pragma once

#include <array>
#include <atomic>

// Values the audio thread publishes for the interface. Each element is its own
// atomic: readers take single elements without a lock and may combine two blocks.
struct AnalysisValues
{
    static constexpr int numBands = 5;
    static constexpr int numSpectrumBins = 64;
    static constexpr int numScopeSamples = 128;

    std::array<std::atomic<float>, numBands> bandLevels {};
    std::array<std::atomic<float>, numBands> learnedBands {};
    std::array<std::atomic<double>, numBands> learnBandSums {};
    std::array<std::atomic<float>, numSpectrumBins> spectrumBins {};
    std::array<std::atomic<float>, numScopeSamples> scopeSamples {};

    std::atomic<float> inputLevelDb { -90.0f };
    std::atomic<float> dynamicRangeDb { 0.0f };
    std::atomic<float> noiseFloorDb { -90.0f };
    std::atomic<float> trackingStability { 0.0f };
    std::atomic<float> trackedPitchHz { 0.0f };
    std::atomic<float> learnProgress { 0.0f };
    std::atomic<float> learnedDynamicRange { 0.0f };
    std::atomic<float> learnedNoiseFloor { -90.0f };
    std::atomic<bool> learnToneActive { false };
    std::atomic<bool> learnedProfileReady { false };
    std::atomic<double> learnSampleCount { 0.0 };
    std::atomic<double> learnDynamicRangeSum { 0.0 };
    std::atomic<double> learnNoiseFloorSum { 0.0 };
};
