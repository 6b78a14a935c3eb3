/*
 * Advances the two unwrapped phases and integrates the audio-driven angles step by step; every
 * drawn angle is then built either from a multiple of a phase through orbitAngle or from those
 * integrated values.
 */
#include "ui/panels/CorePhases.h"

using CoreMath::twoPi;

void CorePhases::advance (float spinStep, float orbitStep, float en, float stability,
                          const std::array<float, AnalysisValues::numSpectrumBins>& spectrum) noexcept
{
    spin += (double) spinStep;
    orbit += (double) orbitStep;

    // The pulse drift turns by 0.16 en per unit of orbit step, so with en at 0 it stays still.
    pulse = CoreMath::wrapped (pulse + 0.16f * en * orbitStep, twoPi);
    rays = CoreMath::wrapped (rays + (0.08f + 0.001f * stability) * spinStep, twoPi);
    for (int k = 0; k < numOrbiters; ++k)
    {
        const float v = spectrum[(size_t) orbiterBin (k)];
        // Each orbiter turns at 0.018 plus 0.026 times its own spectrum bin per unit of orbit
        // step, so orbiters on louder bins pull ahead.
        orbiters[(size_t) k] = CoreMath::wrapped (orbiters[(size_t) k] + (0.018f + 0.026f * v) * orbitStep, twoPi);
    }
}

float CorePhases::bandArcBase (int band, float pitchPosition) const noexcept
{
    return orbitAngle (0.012f + 0.003f * (float) band) + 0.2f * pitchPosition + 0.17f * (float) band;
}

float CorePhases::spectrumDotAngle (int dot) const noexcept
{
    // Neighbouring dots are a 24th of a turn apart, and all of them share one slow orbit offset.
    return twoPi * (float) dot / (float) numSpectrumDots + orbitAngle (0.035f);
}

float CorePhases::orbiterAngle (int orbiter) const noexcept
{
    return twoPi * (float) orbiter / (float) numOrbiters + orbiters[(size_t) orbiter];
}

float CorePhases::rayAngle (int ray) const noexcept
{
    return rays + twoPi * (float) ray / (float) numRays;
}

float CorePhases::nodeJitterPhase (float speed, float phaseSeed, float pitchPosition) const noexcept
{
    return orbitAngle (1.1f + 0.31f * speed) + 19.0f * phaseSeed + 3.0f * pitchPosition;
}

float CorePhases::nodeWobblePhase (float phaseSeed) const noexcept
{
    return orbitAngle (0.73f) + 13.0f * phaseSeed;
}
