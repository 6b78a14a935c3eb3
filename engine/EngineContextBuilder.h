#pragma once

#include "engine/AnalysisValues.h"
#include "engine/EngineSettings.h"
#include "engine/PitchTracker.h"

// What the chain's pitch-following modules take from the tracker for one block.
struct ChainTracking
{
    float pitchHz = 0.0f;       // the tracker's smoothed pitch
    float confidence = 0.0f;    // (0.72 + 0.28 tracking) x stability share
    bool pitchValid = false;
};

// Reads the tracker and the analysis once per block for the module chain.
struct EngineContextBuilder
{
    static ChainTracking readTracking (float trackingParameter, const AnalysisValues& analysis,
                                       const PitchTracker& tracker) noexcept;

    static EngineContext build (const EngineSettings& settings, const ChainTracking& tracking,
                                const AnalysisValues& analysis) noexcept;
};
