#pragma once

#include <array>

#include "engine/AnalysisValues.h"
#include "ui/panels/CoreMath.h"

// The two running phases of the adaptive-core picture and every angle made
// from them. The phases are never wrapped: an angle that turns at a fixed
// multiple of a phase is reduced to one turn only after the multiplication, so
// no drawn angle jumps however long the picture runs. Angles whose rate follows
// the audio (the spectrum, the energy, the stability) are integrated step by
// step instead of multiplying the phase, so that a change of rate changes how
// fast they turn, never where they are.
class CorePhases
{
public:
    static constexpr int numOrbiters = 48;
    static constexpr int numRays = 16;
    static constexpr int numSpectrumDots = 24;

    // One step: the spin phase moves by spinStep and the orbit phase by orbitStep
    // (radians); en, stability and the spectrum set the rates of the audio-driven angles.
    void advance (float spinStep, float orbitStep, float en, float stability,
                  const std::array<float, AnalysisValues::numSpectrumBins>& spectrum) noexcept;

    double spinPhase() const noexcept { return spin; }
    double orbitPhase() const noexcept { return orbit; }

    // multiple x phase, reduced to -pi..pi.
    float spinAngle (double multiple) const noexcept { return CoreMath::reducedAngle (multiple * spin); }
    float orbitAngle (double multiple) const noexcept { return CoreMath::reducedAngle (multiple * orbit); }

    // The drift of every node's pulse, the integral of 0.16 en over the orbit phase.
    float pulseDrift() const noexcept { return pulse; }

    // Angle of the first of the four arcs of band k.
    float bandArcBase (int band, float pitchPosition) const noexcept;
    // Angle of spectrum dot k (0 straight above the centre, clockwise).
    float spectrumDotAngle (int dot) const noexcept;
    // Angle of orbiter k (0 along +x, clockwise on screen).
    float orbiterAngle (int orbiter) const noexcept;
    // Angle of ray k of the centre emblem.
    float rayAngle (int ray) const noexcept;
    // Phase terms of a node's angular jitter and radial wobble.
    float nodeJitterPhase (float speed, float phaseSeed, float pitchPosition) const noexcept;
    float nodeWobblePhase (float phaseSeed) const noexcept;

    // Spectrum bin that drives orbiter k.
    static int orbiterBin (int orbiter) noexcept { return (17 * orbiter + 3) & 63; }

private:
    double spin = 0.0, orbit = 0.0;
    float pulse = 0.0f;
    float rays = 0.0f;
    std::array<float, numOrbiters> orbiters {};
};
