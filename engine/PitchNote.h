#pragma once

#include <juce_core/juce_core.h>

// The tracker's pitch counts only above 28 Hz, after two stable detections and
// while the input is above -66 dBFS.
inline bool isTrackedPitchUsable (float inputLevelDb, float smoothedPitchHz, int stableFrames) noexcept
{
    return inputLevelDb > -66.0f && smoothedPitchHz > 28.0f && stableFrames > 1;
}

// The MIDI note nearest to a pitch (ties to even), -1 at or below 20 Hz.
inline int midiNoteForPitch (float pitchHz) noexcept
{
    if (! (pitchHz > 20.0f))
        return -1;
    return juce::roundToInt (12.0f * std::log2 (pitchHz / 440.0f) + 69.0f);
}
