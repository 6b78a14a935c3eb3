/*
 * Derives the core's display meters from one telemetry reading. A level target, the larger of 1.18
 * × scope RMS and the input dB position, drives fast, slow and energy envelopes, each a
 * first-order lag with separate rise and fall time constants. The transient envelope takes the
 * larger of its own exponential decay and a target built from fast-minus-slow, the rise of the
 * scope peak and band flux. previousPeak and previousBandLevels carry the last reading so that
 * rises are measured between steps.
 */
#include "ui/panels/CoreEnvelopes.h"

#include "ui/panels/CoreMath.h"

namespace
{
float unit (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }

// One step of an envelope toward target with its own rise and fall times.
void follow (float& envelope, float target, float dt, float riseTau, float fallTau) noexcept
{
    // The rise time constant applies only while the target is above the envelope; at equality the
    // fall constant is used but the step is zero.
    envelope += CoreMath::smoothingCoefficient (dt, target > envelope ? riseTau : fallTau) * (target - envelope);
}
} // namespace

float CoreEnvelopes::pitchPosition (float hz) noexcept
{
    // The negated comparison also sends NaN to 0.
    if (! (hz > 20.0f))
        return 0.0f;
    // 28 Hz gives 0, 420 Hz gives log2(15)/log2(15) = 1, about 108 Hz gives 0.5; pitches between
    // 20 and 28 Hz come out negative and are clamped to 0.
    return unit (std::log2 (hz / 28.0f) / std::log2 (15.0f));
}

float CoreEnvelopes::lowFocus (const std::array<float, AnalysisValues::numBands>& bands) noexcept
{
    float sum = 0.0f;
    for (float level : bands)
        sum += level;
    // The threshold avoids dividing by a near-zero sum.
    return sum > 0.0001f ? unit ((bands[0] + bands[1]) / sum) : 0.0f;
}

CoreMeters CoreEnvelopes::follow (const CoreTelemetry& t, float dt) noexcept
{
    const bool signal = t.inputLevelDb > -72.0f;

    float sumOfSquares = 0.0f, pk = 0.0f;
    for (float sample : t.scope)
    {
        // Samples are clamped to ±1.5 so one stray value cannot swamp the RMS or the peak.
        const float x = juce::jlimit (-1.5f, 1.5f, sample);
        sumOfSquares += x * x;
        pk = juce::jmax (pk, std::abs (x));
    }
    const float rms = std::sqrt (sumOfSquares / (float) t.scope.size());

    // -72 dB maps to 0 and -12 dB to 1; e.g. -42 dB gives 0.5.
    const float inputPos = signal ? unit ((t.inputLevelDb + 72.0f) / 60.0f) : 0.0f;
    const float target = signal ? unit (juce::jmax (1.18f * rms, inputPos)) : 0.0f;
    ::follow (fastEnvelope, target, dt, 0.028f, 0.105f);
    ::follow (slowEnvelope, target, dt, 0.22f, 0.48f);

    float rises = 0.0f;
    for (size_t k = 0; k < t.bandLevels.size(); ++k)
    {
        // Only rising bands count toward flux; the stored levels are updated even without signal,
        // so flux never measures across a silent gap.
        rises += juce::jmax (t.bandLevels[k] - previousBandLevels[k], 0.0f);
        previousBandLevels[k] = t.bandLevels[k];
    }
    const float flux = unit (0.82f * rises);

    const float peakRise = juce::jmax (pk - previousPeak, 0.0f);
    previousPeak = pk;

    // Worked example: fast 0.5, slow 0.4, peak rise 0.1, flux 0 gives 0.34 + 0.125 = 0.465.
    const float transientTarget = signal ? unit (3.4f * juce::jmax (fastEnvelope - slowEnvelope, 0.0f) + 1.25f * peakRise + 0.72f * flux)
                                         : 0.0f;
    // Jumps up at once to a larger target but decays with a 0.16 s time constant: a 0.05 s step
    // multiplies by about 0.73.
    transientEnvelope = juce::jmax (transientEnvelope * std::exp (-dt / 0.16f), transientTarget);
    ::follow (energyEnvelope, target, dt, 0.045f, 0.24f);

    CoreMeters m;
    m.input = inputPos;
    m.peak = unit (pk);
    m.energy = unit (energyEnvelope);
    m.transient = transientEnvelope;
    // A strong transient lowers the sustain by up to 46% of the slow envelope.
    m.sustain = signal ? unit ((1.0f - 0.46f * transientEnvelope) * slowEnvelope) : 0.0f;
    m.dynamics = signal ? unit (t.dynamicRangeDb / 18.0f) : 0.0f;
    m.noisePosition = unit ((t.noiseFloorDb + 90.0f) / 48.0f);
    m.stability = signal ? unit (t.trackingStability / 100.0f) : 0.0f;
    m.pitchHz = signal ? t.trackedPitchHz : 0.0f;
    m.pitchPosition = pitchPosition (m.pitchHz);
    m.flux = flux;
    m.lowFocus = lowFocus (t.bandLevels);
    return m;
}
