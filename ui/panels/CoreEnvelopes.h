#pragma once

#include <array>

#include "ui/panels/CoreMeters.h"
#include "ui/panels/CoreTelemetry.h"

// Turns one reading of the analysis into the twelve display meters of the
// adaptive core: level envelopes with separate rise and fall times, a decaying
// transient value fed by level jumps, scope peaks and spectral flux.
class CoreEnvelopes
{
public:
    // One step of dt seconds (already clamped by the caller); updates the
    // envelopes and returns the meters.
    CoreMeters follow (const CoreTelemetry& t, float dt) noexcept;

    // Position of a pitch between 28 Hz (0) and 420 Hz (1) on a log scale; 0 at 20 Hz and below.
    static float pitchPosition (float hz) noexcept;

    // Share of sub and body in the sum of the five bands; 0 when the bands are silent.
    static float lowFocus (const std::array<float, AnalysisValues::numBands>& bands) noexcept;

    float energyEnvelope = 0.0f;
    float fastEnvelope = 0.0f;
    float slowEnvelope = 0.0f;
    float transientEnvelope = 0.0f;
    float previousPeak = 0.0f;
    std::array<float, AnalysisValues::numBands> previousBandLevels {};
};
