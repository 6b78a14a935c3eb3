#pragma once

// The twelve display values of the adaptive core, derived from the analysis at
// every animation step; the fractions are kept within 0..1.
struct CoreMeters
{
    float input = 0.0f;         // input level position, (dB + 72) / 60; 0 without signal
    float peak = 0.0f;          // peak magnitude of the scope
    float energy = 0.0f;        // the energy envelope
    float transient = 0.0f;     // the decaying transient value
    float sustain = 0.0f;       // sustained level; 0 without signal
    float dynamics = 0.0f;      // dynamic range / 18 dB; 0 without signal
    float noisePosition = 0.0f; // noise floor, (dB + 90) / 48
    float stability = 0.0f;     // pitch-tracking stability / 100; 0 without signal
    float pitchHz = 0.0f;       // tracked pitch; 0 without signal
    float pitchPosition = 0.0f; // pitch between 28 and 420 Hz on a log scale
    float flux = 0.0f;          // rise of the five bands since the last step
    float lowFocus = 0.0f;      // share of sub and body in the sum of the bands
};
