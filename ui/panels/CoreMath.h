#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

// Small numeric helpers of the adaptive-core animation.
namespace CoreMath
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr double twoPiDouble = juce::MathConstants<double>::twoPi;

// x - floor(x): the fractional part, 0 to 1 also for negative x.
inline float fract (float x) noexcept { return x - std::floor (x); }

// The part of a first-order lag step that moves a value toward its target in dt
// seconds with time constant tau (at least a millisecond).
inline float smoothingCoefficient (float dt, float tau) noexcept
{
    return 1.0f - std::exp (-dt / juce::jmax (tau, 0.001f));
}

// An angle of any size reduced to -pi..pi in double precision before it becomes
// a float, so that a phase that has run for hours keeps its fine resolution.
inline float reducedAngle (double radians) noexcept
{
    return (float) std::remainder (radians, twoPiDouble);
}

// x wrapped into 0..period.
inline float wrapped (float x, float period) noexcept
{
    return x - period * std::floor (x / period);
}
} // namespace CoreMath
