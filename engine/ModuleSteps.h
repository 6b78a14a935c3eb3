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
    // Well inside (0, 2 pi) the floor is 0 and the subtraction leaves the phase
    // exactly as it is: skip the division, which would otherwise sit in the
    // chain from one sample's phase to the next.
    if (phase > 0.0 && phase < twoPi * 0.999999999999)
        return;
    phase -= std::floor (phase / twoPi) * twoPi;
}
