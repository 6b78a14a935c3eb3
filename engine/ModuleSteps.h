#pragma once

#include <cmath>

// Steps shared by every DSP module's sample loop.

// A peak follower: attack coefficient while the input rises above the envelope,
// release coefficient otherwise.
inline float followEnvelope (float input, float envelope, float attack, float release) noexcept
{
    const float c = input > envelope ? attack : release;
    return (1.0f - c) * input + c * envelope;
}

// Advances a phase in radians and folds it back into 0 .. 2 pi.
inline void wrapPhase (double& phase, double increment) noexcept
{
    constexpr double twoPi = 2.0 * 3.14159265358979323846;
    phase += increment;
    phase -= std::floor (phase / twoPi) * twoPi;
}
