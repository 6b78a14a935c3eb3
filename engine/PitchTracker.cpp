#include "engine/PitchTracker.h"

#include <algorithm>

namespace
{
// The low-pass keeps the fundamental and the first harmonics of a bass note.
constexpr double twoPiLowpassHz = 6911.503837897545; // 2 pi x 1100 Hz
constexpr double highestDecimatedRate = 12000.0;
constexpr float silenceLevelDb = -72.0f;
constexpr float silenceEnergy = 1.0e-7f;
constexpr float weakestCorrelation = 0.6f;

// A shorter period that correlates at least this well with the signal as the
// held one does means the held period is only a multiple of the real one.
constexpr float periodicityTolerance = 0.02f;
// How far (relative) a ratio of two periods may lie from a whole number.
constexpr float multipleTolerance = 0.03f;
// After this many consecutive detections in which the guard held a period that
// the plain choice rejects in favour of a clearly stronger multiple, the note
// has really moved down: the plain choice is followed.
constexpr int guardReleaseDetections = 3;
// How close (cents) a note above the range must lie to a whole multiple of the
// held pitch for that pitch to be dropped at once.
constexpr float harmonicToleranceCents = 50.0f;
// The correlation is also computed below the lowest lag of the range, so that a
// note above the range is recognised instead of being read as its lower octave.
constexpr int shortestLag = 1;

float centsBetween (float a, float b) noexcept { return 1200.0f * std::abs (std::log2 (a / b)); }

double sanitisedRate (double sampleRate) noexcept { return sampleRate > 1.0 ? sampleRate : 1.0; }

float dot (const float* a, const float* b, int n) noexcept
{
    // Eight partial sums keep the loop free of a serial dependency.
    float s[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int j = 0; j < 8; ++j)
            s[j] += a[i + j] * b[i + j];
    float total = ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    for (; i < n; ++i)
        total += a[i] * b[i];
    return total;
}
} // namespace

void PitchTracker::reset (AnalysisValues& published, double sampleRate) noexcept
{
    const double rate = sanitisedRate (sampleRate);
    trackerRing.fill (0.0f);
    trackerCorrelation.fill (0.0f);
    trackerWriteIndex = 0;
    trackerFillCount = 0;
    trackerHopCounter = 0;
    trackerDecimatorSum = 0.0f;
    trackerDecimatorCount = 0;
    trackerLowpassState = 0.0f;
    trackerLowpassCoeff = 1.0f - (float) std::exp (-twoPiLowpassHz / rate);
    trackerDecimation = (int) std::clamp (std::ceil (rate / highestDecimatedRate), 2.0, 64.0);
    trackerLastPitch = 0.0f;
    trackerPendingPitch = 0.0f;
    trackerSmoothedPitch = 0.0f;
    trackerStableFrames = 0;
    trackerJumpConfirmations = 0;
    trackerGuardOverrides = 0;
    trackerSampleRate = rate;
    published.trackedPitchHz.store (0.0f);
    published.trackingStability.store (0.0f);
}

PitchTracker::Lags PitchTracker::lagRange() const noexcept
{
    Lags lags;
    lags.decimatedRate = (float) trackerSampleRate / (float) trackerDecimation;
    lags.minLag = (int) std::clamp (std::floor (lags.decimatedRate / highestPitchHz), 2.0f, 508.0f);
    const float longest = std::ceil (lags.decimatedRate / lowestPitchHz);
    lags.maxLag = longest < (float) (lags.minLag + 2) ? lags.minLag + 2 : (int) std::min (longest, 509.0f);
    return lags;
}

void PitchTracker::correlate (const Lags& lags) noexcept
{
    // The window starts one past the longest lag and uses every second sample.
    const int first = lags.maxLag + 1;
    const int count = (ringSize - 1 - first) / 2 + 1;
    const float* aSamples = ((first & 1) == 0 ? centredEven.data() : centredOdd.data()) + (first >> 1);
    const auto& aSquares = (first & 1) == 0 ? squaresEven : squaresOdd;
    const double sumA2 = aSquares[(size_t) ((first >> 1) + count)] - aSquares[(size_t) (first >> 1)];

    for (int k = shortestLag; k <= lags.maxLag + 1; ++k)
    {
        const int start = first - k;
        const float* bSamples = ((start & 1) == 0 ? centredEven.data() : centredOdd.data()) + (start >> 1);
        const auto& bSquares = (start & 1) == 0 ? squaresEven : squaresOdd;
        const double sumB2 = bSquares[(size_t) ((start >> 1) + count)] - bSquares[(size_t) (start >> 1)];
        const float sumAB = dot (aSamples, bSamples, count);
        const float r = (float) ((double) sumAB / (std::sqrt (std::max (sumA2 * sumB2, 0.0)) + 1.0e-12));
        trackerCorrelation[(size_t) k] = std::clamp (r, -1.0f, 1.0f);
    }
}

bool PitchTracker::isLocalPeak (int k) const noexcept
{
    const float r = trackerCorrelation[(size_t) k];
    return r > trackerCorrelation[(size_t) (k - 1)] && r >= trackerCorrelation[(size_t) (k + 1)];
}

float PitchTracker::refinedLag (int k) const noexcept
{
    const float c0 = trackerCorrelation[(size_t) k];
    const float cl = trackerCorrelation[(size_t) (k - 1)];
    const float cr = trackerCorrelation[(size_t) (k + 1)];
    const float den = cl - 2.0f * c0 + cr;
    const float delta = std::abs (den) > 1.0e-6f ? std::clamp (0.5f * (cl - cr) / den, -0.5f, 0.5f) : 0.0f;
    return (float) k + delta;
}

float PitchTracker::peakHeight (int k) const noexcept
{
    const float c0 = trackerCorrelation[(size_t) k];
    const float cl = trackerCorrelation[(size_t) (k - 1)];
    const float cr = trackerCorrelation[(size_t) (k + 1)];
    const float den = cl - 2.0f * c0 + cr;
    const float delta = std::abs (den) > 1.0e-6f ? std::clamp (0.5f * (cl - cr) / den, -0.5f, 0.5f) : 0.0f;
    return c0 - 0.25f * (cl - cr) * delta;
}

float PitchTracker::strength (int k, const Lags& lags) const noexcept
{
    // Short periods fall between the lags: their sampled correlation can sit well
    // below the true peak, so they are judged by the height of the fitted parabola.
    return k <= lags.minLag ? peakHeight (k) : trackerCorrelation[(size_t) k];
}

bool PitchTracker::isMultipleOf (int longerLag, int shorterLag) const noexcept
{
    const float ratio = refinedLag (longerLag) / refinedLag (shorterLag);
    const float whole = std::nearbyint (ratio);
    return whole >= 2.0f && std::abs (ratio - whole) <= multipleTolerance * whole;
}

int PitchTracker::plainChoice (const Lags& lags, int bestLag, float best, float t) const noexcept
{
    // The shortest strong period wins. The search starts below the range so that a
    // note above 420 Hz is found there rather than at a multiple of its period.
    const float threshold = std::max ((0.9f + 0.03f * t) * best, 0.62f);
    for (int k = shortestLag + 1; k <= lags.maxLag - 1; ++k)
        if (strength (k, lags) >= threshold && isLocalPeak (k))
            return k;
    return bestLag;
}

int PitchTracker::guardedChoice (const Lags& lags, int bestLag, float best, float t) const noexcept
{
    const float threshold = std::max (0.88f * best, 0.6f);
    const float weight = 0.06f + 0.06f * t;
    const float scale = 58.0f + 48.0f * (1.0f - t);

    int chosen = -1;
    float bestScore = 0.0f;
    for (int k = shortestLag + 1; k <= lags.maxLag - 1; ++k)
    {
        const float r = strength (k, lags);
        if (r < threshold || ! isLocalPeak (k))
            continue;
        const float c = centsBetween (lags.decimatedRate / (float) k, trackerLastPitch);
        const float score = weight * std::exp (-c / scale) + r - (std::abs (c - 1200.0f) < 90.0f ? 0.1f : 0.0f);
        if (chosen < 0 || score > bestScore)
        {
            chosen = k;
            bestScore = score;
        }
    }
    if (chosen < 0)
        return bestLag;

    // The guard favours the held note, but when the signal repeats just as well at
    // a fraction of that period the note has moved up (an octave, a twelfth...).
    const float chosenHeight = peakHeight (chosen);
    for (int k = shortestLag + 1; k < chosen; ++k)
        if (strength (k, lags) >= threshold && isLocalPeak (k)
            && peakHeight (k) >= chosenHeight - periodicityTolerance && isMultipleOf (chosen, k))
            return k;
    return chosen;
}

bool PitchTracker::heldPitchIsBelowOctaveOf (float f) const noexcept
{
    if (trackerLastPitch <= 0.0f)
        return false;
    const float multiple = std::nearbyint (f / trackerLastPitch);
    return multiple >= 2.0f && centsBetween (f, multiple * trackerLastPitch) < harmonicToleranceCents;
}

void PitchTracker::forgetPitch (AnalysisValues& published, float stabilityDecay) noexcept
{
    trackerStableFrames = 0;
    trackerJumpConfirmations = 0;
    trackerSmoothedPitch = 0.0f;
    trackerLastPitch = 0.0f;
    trackerPendingPitch = 0.0f;
    trackerGuardOverrides = 0;
    published.trackedPitchHz.store (0.0f);
    published.trackingStability.store (stabilityDecay * published.trackingStability.load());
}

void PitchTracker::reject (AnalysisValues& published) noexcept
{
    trackerStableFrames = std::max (trackerStableFrames - 1, 0);
    trackerPendingPitch = 0.0f;
    trackerJumpConfirmations = 0;
    published.trackingStability.store (0.86f * published.trackingStability.load());
    if (trackerStableFrames == 0)
    {
        trackerSmoothedPitch = 0.0f;
        trackerLastPitch = 0.0f;
        published.trackedPitchHz.store (0.0f);
    }
}

void PitchTracker::detectPitch (AnalysisValues& published, float t) noexcept
{
    const Lags lags = lagRange();

    // Mean and energy of the ring.
    float sum = 0.0f;
    for (float s : trackerRing)
        sum += s;
    const float mean = sum / (float) ringSize;
    float energy = 0.0f;
    for (int i = 0; i < ringSize; ++i)
    {
        const float x = readTrackerRing (i) - mean;
        energy += x * x;
        (((i & 1) == 0) ? centredEven : centredOdd)[(size_t) (i >> 1)] = x;
    }

    if (! std::isfinite (energy))
    {
        // Only absurdly large input gets here; start again from a clean ring.
        trackerRing.fill (0.0f);
        forgetPitch (published, silenceStabilityDecay);
        return;
    }

    if (energy < silenceEnergy || published.inputLevelDb.load() < silenceLevelDb)
    {
        forgetPitch (published, silenceStabilityDecay);
        return;
    }

    squaresEven[0] = 0.0;
    squaresOdd[0] = 0.0;
    for (size_t m = 0; m < centredEven.size(); ++m)
    {
        squaresEven[m + 1] = squaresEven[m] + (double) centredEven[m] * (double) centredEven[m];
        squaresOdd[m + 1] = squaresOdd[m] + (double) centredOdd[m] * (double) centredOdd[m];
    }

    correlate (lags);

    int bestLag = lags.minLag;
    float best = -1.0f;
    for (int k = lags.minLag; k <= lags.maxLag; ++k)
    {
        if (trackerCorrelation[(size_t) k] > best)
        {
            best = trackerCorrelation[(size_t) k];
            bestLag = k;
        }
    }

    // Peak choice.
    const int plainLag = plainChoice (lags, bestLag, best, t);
    int lag = plainLag;
    const bool guarded = trackerLastPitch > 0.0f && trackerStableFrames >= 3
                         && published.trackingStability.load() >= 50.0f;
    if (guarded)
    {
        lag = guardedChoice (lags, bestLag, best, t);
        // The guard rides out short dips of the held period. When the plain choice
        // keeps finding a clearly stronger multiple of it, the note has moved down.
        const float plainThreshold = std::max ((0.9f + 0.03f * t) * best, 0.62f);
        const bool plainSeesLowerNote = plainLag > lag && isMultipleOf (plainLag, lag)
                                        && trackerCorrelation[(size_t) lag] < plainThreshold;
        trackerGuardOverrides = plainSeesLowerNote ? trackerGuardOverrides + 1 : 0;
        if (trackerGuardOverrides >= guardReleaseDetections)
            lag = plainLag;
    }
    else
    {
        trackerGuardOverrides = 0;
    }

    // Refinement.
    const float c0 = trackerCorrelation[(size_t) lag];
    float f = lags.decimatedRate / refinedLag (lag);

    // A strong period above the range is a note above it: nothing may be published
    // for it, neither a multiple of its period nor a held pitch an octave or a
    // twelfth below it.
    if (f > highestPitchHz && strength (lag, lags) >= weakestCorrelation
        && (lag <= lags.minLag || heldPitchIsBelowOctaveOf (f)))
    {
        forgetPitch (published, outOfRangeStabilityDecay);
        return;
    }

    // Rejection.
    if (c0 < weakestCorrelation || f < lowestPitchHz || f > highestPitchHz)
    {
        reject (published);
        return;
    }

    // Jump test and confirmation.
    const float jumpLimit = 42.0f - 16.0f * t;
    const bool nearLast = trackerLastPitch > 0.0f && centsBetween (f, trackerLastPitch) < jumpLimit;
    if (! nearLast)
    {
        if (trackerPendingPitch > 0.0f && centsBetween (f, trackerPendingPitch) < 1.35f * jumpLimit)
        {
            trackerJumpConfirmations = std::min (trackerJumpConfirmations + 1, 4);
            f = trackerPendingPitch + 0.45f * (f - trackerPendingPitch);
        }
        else
        {
            trackerJumpConfirmations = 1;
        }
        trackerPendingPitch = f;
        trackerStableFrames = std::max (trackerStableFrames - 1, 0);
        published.trackingStability.store (0.84f * published.trackingStability.load());
        if (trackerJumpConfirmations < 2)
            return;
        f = trackerPendingPitch;
    }

    // Acceptance.
    trackerPendingPitch = 0.0f;
    trackerJumpConfirmations = 0;
    const float last = trackerLastPitch;
    const float rel = last > 0.0f ? std::abs (f - last) / last : 1.0f;
    const float dev = last > 0.0f ? centsBetween (f, last) : 1200.0f;
    float alpha, s;
    if (dev < jumpLimit)
    {
        trackerStableFrames = std::min (trackerStableFrames + 1, 20);
        alpha = 0.34f - 0.16f * t;
        s = std::clamp (1.0f - 8.0f * rel, 0.0f, 1.0f);
    }
    else
    {
        trackerStableFrames = 2;
        alpha = 0.84f - 0.22f * t;
        s = 0.35f;
    }
    trackerSmoothedPitch = trackerSmoothedPitch <= 0.0f ? f : trackerSmoothedPitch + alpha * (f - trackerSmoothedPitch);
    trackerLastPitch = f;
    published.trackedPitchHz.store (trackerSmoothedPitch);

    const float q = std::clamp (2.0f * (c0 - 0.45f), 0.0f, 1.0f);
    published.trackingStability.store (0.72f * published.trackingStability.load()
                                       + 0.28f * 100.0f * (0.42f + 0.58f * s) * q);
}
