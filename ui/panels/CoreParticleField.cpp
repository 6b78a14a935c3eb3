/*
 * Seeds all 512 particles once, then on each animation step integrates every particle's stream
 * travel and twinkle phase at rates set by its band and spectrum bin; the accessors combine those
 * running values with the fixed seeds.
 */
#include "ui/panels/CoreParticleField.h"

using CoreMath::fract;
using CoreMath::twoPi;

CoreParticleField::CoreParticleField() noexcept
{
    for (unsigned j = 0; j < (unsigned) numParticles; ++j)
        particles[j] = seedParticle (j);
}

CoreParticle CoreParticleField::seedParticle (unsigned j) noexcept
{
    // Using j + 1 keeps particle 0 off zero, where every fract product would be 0; each field
    // takes the fraction of a different constant times b, so every instance gets the same spread
    // without a random generator.
    const float b = (float) (j + 1);
    CoreParticle p;
    p.angle = twoPi * fract (0.6180339f * b);
    p.radius = 0.62f + 0.46f * fract (0.7548777f * b);
    p.phase = twoPi * fract (0.3472963f * b);
    p.seed = fract (0.5698403f * b);
    p.band = (std::uint8_t) (j % 5);
    // Example: j = 1 gives (29 + 7) & 63 = 36; the mask keeps the index in 0..63.
    p.spectrumIndex = (std::uint8_t) ((29 * j + 7) & 63);
    return p;
}

void CoreParticleField::advance (float orbitStep, const std::array<float, AnalysisValues::numBands>& bands,
                                 const std::array<float, AnalysisValues::numSpectrumBins>& spectrum) noexcept
{
    // A zero step leaves every travel and twinkle untouched, so a paused picture skips the loop.
    if (orbitStep == 0.0f)
        return;

    for (size_t j = 0; j < particles.size(); ++j)
    {
        const auto& p = particles[j];
        const float level = bands[p.band];
        const float value = spectrum[p.spectrumIndex];
        // Travel wraps into 0..1; with value and level at 0 it moves 0.008 per unit of orbit step,
        // and with both at 1 it moves 0.04.
        streamTravel[j] = fract (streamTravel[j] + (0.008f + 0.02f * value + 0.012f * level) * orbitStep);
        twinklePhase[j] = CoreMath::wrapped (twinklePhase[j] + (value + 0.32f) * orbitStep, twoPi);
    }
}

float CoreParticleField::orbitTurn (int j, const CorePhases& phases) const noexcept
{
    const float turn = phases.orbitAngle (0.09f + 0.13f * particles[(size_t) j].seed);
    return isReversed (j) ? -turn : turn;
}

float CoreParticleField::streamPosition (int j) const noexcept
{
    return fract (particles[(size_t) j].phase / twoPi + streamTravel[(size_t) j]);
}

float CoreParticleField::twinkle (int j) const noexcept
{
    return 0.72f + 0.28f * std::sin (twinklePhase[(size_t) j] + particles[(size_t) j].phase);
}
