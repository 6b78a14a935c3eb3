#pragma once

#include <algorithm>
#include <cmath>

// The one-pole coefficient of a follower with time constant `ms`: a step is
// y = (1 - c) x + c y. Computed in double precision, used as float.
inline float timeConstantCoefficient (double sampleRate, double ms) noexcept
{
    return (float) std::exp (-1.0 / std::max (sampleRate * 0.001 * ms, 1.0));
}

// The step a of a one-pole low-pass y += (x - y) a with its corner at frequencyHz.
inline float onePoleCoefficient (double frequencyHz, double sampleRate) noexcept
{
    return (float) (1.0 - std::exp (-2.0 * 3.14159265358979323846 * frequencyHz / sampleRate));
}
