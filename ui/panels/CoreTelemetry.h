#pragma once

#include <array>
#include <cstddef>

#include "engine/AnalysisValues.h"

// The analysis values one animation step of the adaptive core reads, each
// loaded once (the arrays element by element, so one reading may mix two audio
// blocks). A plain value, so that the animation can be fed exact numbers.
struct CoreTelemetry
{
    float inputLevelDb = -90.0f;
    float dynamicRangeDb = 0.0f;
    float noiseFloorDb = -90.0f;
    float trackingStability = 0.0f; // 0..100
    float trackedPitchHz = 0.0f;
    float learnProgress = 0.0f;     // 0..1
    bool learnToneActive = false;
    std::array<float, AnalysisValues::numBands> bandLevels {};
    std::array<float, AnalysisValues::numSpectrumBins> spectrum {};
    std::array<float, AnalysisValues::numScopeSamples> scope {};

    // Fills `t` from the published values (no allocation).
    static void read (const AnalysisValues& analysis, CoreTelemetry& t) noexcept;
};
