#pragma once

#include <array>

#include "engine/AnalysisValues.h"
#include "ui/panels/CoreParticle.h"
#include "ui/panels/CorePhases.h"

// The 512 particles around the adaptive core: a third orbit the core on the
// node ellipse, the others stream out to the left and right edges. Each keeps
// its own stream travel and twinkle phase, integrated from rates that follow
// its band level and spectrum value.
class CoreParticleField
{
public:
    static constexpr int numParticles = 512;

    // Every instance starts with the same seeded pattern.
    CoreParticleField() noexcept;

    // The fixed values of particle j.
    static CoreParticle seedParticle (unsigned j) noexcept;

    // Moves the streams and twinkles by one step of the orbit phase.
    void advance (float orbitStep, const std::array<float, AnalysisValues::numBands>& bands,
                  const std::array<float, AnalysisValues::numSpectrumBins>& spectrum) noexcept;

    const CoreParticle& operator[] (size_t j) const noexcept { return particles[j]; }

    // Every third particle orbits; the others stream sideways.
    static bool isOrbiting (int j) noexcept { return j % 3 == 0; }
    // Particles of the body and low-mid bands turn and stream the other way.
    bool isReversed (int j) const noexcept { return particles[(size_t) j].band < 3 && j % 5 != 0; }

    // How far an orbiting particle has turned: its own multiple of the orbit phase.
    float orbitTurn (int j, const CorePhases& phases) const noexcept;
    // Where a streaming particle is along its stream, 0..1 from the core outward.
    float streamPosition (int j) const noexcept;
    // Twinkle factor 0.44..1 of particle j.
    float twinkle (int j) const noexcept;

private:
    std::array<CoreParticle, numParticles> particles;
    std::array<float, numParticles> streamTravel {};
    std::array<float, numParticles> twinklePhase {};
};
