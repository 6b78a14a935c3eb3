#pragma once

#include "engine/AnalysisValues.h"

// Pitch tracker state; detection is filled in with its own behaviour.
class PitchTracker
{
public:
    void reset (AnalysisValues& published)
    {
        trackerSmoothedPitch = 0.0f;
        trackerStableFrames = 0;
        published.trackedPitchHz.store (0.0f);
        published.trackingStability.store (0.0f);
    }

    float trackerSmoothedPitch = 0.0f;
    int trackerStableFrames = 0;
};
