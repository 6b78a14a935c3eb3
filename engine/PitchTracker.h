#pragma once

#include <array>
#include <atomic>
#include <cmath>

#include "engine/AnalysisValues.h"

// Follows the fundamental of the played bass note from 28 to 420 Hz. The live
// channel is low-passed and decimated into a ring; every hop a normalised
// autocorrelation picks the period, with a choice that resists octave errors
// once the note is stable, and large jumps need two agreeing detections.
class PitchTracker
{
public:
    static constexpr int ringSize = 1024;
    static constexpr int correlationSize = 512;
    static constexpr float lowestPitchHz = 28.0f;
    static constexpr float highestPitchHz = 420.0f;

    // Clears the ring and every estimate, sets the low-pass and the decimation
    // for the rate and publishes "no pitch".
    void reset (AnalysisValues& published, double sampleRate) noexcept;

    // One sample of the live channel. Runs a detection every hop once the ring is full;
    // `tracking` (0 to 1) sets the hop, the tolerances and the smoothing.
    void pushSample (float x, AnalysisValues& published, const std::atomic<float>& tracking) noexcept
    {
        ++trackerDecimatorCount;
        trackerLowpassState += (x - trackerLowpassState) * trackerLowpassCoeff;
        trackerDecimatorSum += trackerLowpassState;
        if (trackerDecimatorCount < trackerDecimation)
            return;
        writeDecimatedSample();
        if (trackerFillCount < ringSize)
            return;

        const float t = tracking.load();
        const int hop = roundTiesToEven (128.0f + 160.0f * t);
        if (++trackerHopCounter >= hop)
        {
            trackerHopCounter = 0;
            detectPitch (published, t);
        }
    }

    // One detection from the current ring.
    void detectPitch (AnalysisValues& published, float t) noexcept;

    // Sample at chronological offset i (0 = oldest, -1 or 1023 = newest), i in -1024..1023.
    float readTrackerRing (int i) const noexcept { return trackerRing[(size_t) ((trackerWriteIndex + i + ringSize) % ringSize)]; }

    std::array<float, ringSize> trackerRing {};
    std::array<float, correlationSize> trackerCorrelation {};
    int trackerWriteIndex = 0;
    int trackerFillCount = 0;
    int trackerHopCounter = 0;
    float trackerLowpassCoeff = 0.0f;
    float trackerLowpassState = 0.0f;
    float trackerDecimatorSum = 0.0f;
    int trackerDecimatorCount = 0;
    int trackerDecimation = 4;
    float trackerSmoothedPitch = 0.0f;
    float trackerLastPitch = 0.0f;
    float trackerPendingPitch = 0.0f;
    int trackerStableFrames = 0;
    int trackerJumpConfirmations = 0;
    // Consecutive detections in which the octave guard held a period that the
    // plain choice saw as the upper octave of a clearly stronger longer one.
    int trackerGuardOverrides = 0;
    double trackerSampleRate = 44100.0;

private:
    static int roundTiesToEven (float x) noexcept { return (int) std::nearbyint (x); }

    void writeDecimatedSample() noexcept
    {
        // A non-finite input sample would poison the low-pass for good: drop the group.
        if (! std::isfinite (trackerDecimatorSum))
        {
            trackerLowpassState = 0.0f;
            trackerDecimatorSum = 0.0f;
        }
        trackerRing[(size_t) trackerWriteIndex] = trackerDecimatorSum / (float) trackerDecimation;
        trackerDecimatorSum = 0.0f;
        trackerDecimatorCount = 0;
        trackerWriteIndex = (trackerWriteIndex + 1) % ringSize;
        if (trackerFillCount < ringSize)
            ++trackerFillCount;
    }

    struct Lags
    {
        float decimatedRate;
        int minLag;
        int maxLag;
    };

    Lags lagRange() const noexcept;
    void correlate (const Lags&) noexcept;
    bool isLocalPeak (int k) const noexcept;
    float refinedLag (int k) const noexcept;
    float peakHeight (int k) const noexcept;
    float strength (int k, const Lags&) const noexcept;
    bool heldPitchIsBelowOctaveOf (float f) const noexcept;
    bool isMultipleOf (int longerLag, int shorterLag) const noexcept;
    int plainChoice (const Lags&, int bestLag, float best, float t) const noexcept;
    int guardedChoice (const Lags&, int bestLag, float best, float t) const noexcept;
    // Drops the held pitch; stability fades by the given factor (silence fades
    // faster than a pitch above the range).
    static constexpr float silenceStabilityDecay = 0.72f;
    static constexpr float outOfRangeStabilityDecay = 0.86f;
    void forgetPitch (AnalysisValues&, float stabilityDecay) noexcept;
    void reject (AnalysisValues&) noexcept;

    // Work arrays of one detection: the ring in chronological order with the mean
    // removed, split into even and odd positions, and running sums of their squares.
    std::array<float, ringSize / 2> centredEven {};
    std::array<float, ringSize / 2> centredOdd {};
    std::array<double, ringSize / 2 + 1> squaresEven {};
    std::array<double, ringSize / 2 + 1> squaresOdd {};
};
