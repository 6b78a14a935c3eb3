/*
 * Seeds the 96 nodes in a fixed pattern built from fractional multiples of their index, then moves
 * them one step per call. Each step saves the old radius and angle for the trail, then moves the
 * radius by a damped velocity driven by band level, transient, energy and learning. It also turns
 * the angle with swirl and jitter and bounces the radius between 0.27 and 1.07. Brightness eases
 * toward a target that only nodes under the energy-driven light limit receive. Every pointer in
 * Drive must be set before update is called.
 */
#include "ui/panels/CoreNodeField.h"

using CoreMath::fract;
using CoreMath::twoPi;

CoreNodeField::CoreNodeField() noexcept
{
    for (unsigned i = 0; i < (unsigned) numNodes; ++i)
        nodes[i] = seedNode (i);
}

CoreNode CoreNodeField::seedNode (unsigned index) noexcept
{
    // b starts at 1, so node 0 does not get fract (0) = 0 for every seeded value.
    const float b = (float) (index + 1);
    CoreNode n;
    n.phaseSeed = fract (0.3472963f * b);
    n.lightThreshold = fract (0.7548777f * b);
    n.angle = n.previousAngle = twoPi * fract (0.6180339f * b);
    // Indices 0, 3, 6 and so on start outward at radius 0.36 to 0.60, and the rest start inward at
    // 0.82 to just under 1.08.
    n.inward = index % 3 != 0;
    n.radius = n.previousRadius = n.inward ? 0.82f + 0.26f * fract (0.5698403f * b)
                                           : 0.36f + 0.24f * fract (0.4385791f * b);
    n.radialVelocity = 0.0f;
    n.pulse = fract (0.4142136f * b);
    n.speed = 0.62f + 0.84f * fract (0.2718282f * b);
    n.band = (std::uint8_t) (index % 5);
    // 23 is odd, so indices 0..63 reach each of the 64 bins once and indices 64..95 repeat 32 of
    // them. For example, index 0 gets bin 5 and index 1 gets bin 28.
    n.spectrumIndex = (std::uint8_t) ((23 * index + 5) & 63);
    n.brightness = 0.0f;
    n.size = 1.0f;
    return n;
}

void CoreNodeField::update (const Drive& d) noexcept
{
    const auto& m = *d.meters;
    const auto& bands = *d.bands;
    const auto& spectrum = *d.spectrum;
    const float en = d.en, dt = d.dt;

    const float e26 = 0.26f * en;
    const float lightLimit = 0.035f + 0.965f * en;
    const float lightGain = 0.05f + 0.95f * en;
    const float jitter = (1.0f - m.stability) * en * (0.035f + 0.12f * m.noisePosition);
    const float swirl = 0.18f + 0.82f * m.stability;
    const float kick = -0.03f * en;
    // The velocity closes part of the gap to its target each step with a 0.09 s time constant. At
    // dt = 1/60 that part is 1 - exp(-0.185), about 17%.
    const float damp = std::exp (-dt / 0.09f);
    const float swirlRate = (0.055f + 0.19f * bands[2] + 0.1f * m.pitchPosition) * m.sustain;

    for (size_t i = 0; i < nodes.size(); ++i)
    {
        auto& n = nodes[i];
        n.previousRadius = n.radius;
        n.previousAngle = n.angle;

        const float level = bands[n.band];
        const float a = juce::jlimit (0.0f, 1.0f, 0.44f * level + e26 + 0.3f * spectrum[n.spectrumIndex]);
        // Drive pushes inward nodes toward the centre and outward nodes toward the rim. It is zero
        // when en is 0.
        const float drive = (0.018f + 0.105f * a) * (n.inward ? -en : en) * (0.72f + 0.28f * n.speed);
        const float learnPull = (n.inward && d.learning) ? -(0.018f + 0.035f * d.learnProgress) : 0.0f;
        n.radialVelocity += (1.0f - damp) * ((0.18f + 0.24f * level) * m.transient + learnPull + drive - n.radialVelocity);
        const float r = n.radius + n.radialVelocity * dt;

        // Even-indexed nodes swirl one way and odd ones the other.
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const float jitterPhase = d.phases->nodeJitterPhase (n.speed, n.phaseSeed, m.pitchPosition);
        // The angle wraps at 10 turns, not one, so the pulse's 1.7 times the angle covers 17 whole
        // turns and stays continuous across the wrap.
        n.angle = CoreMath::wrapped (n.angle + (jitter * std::sin (jitterPhase) + sign * swirlRate * swirl) * dt, anglePeriod);
        n.radius = r + 0.28f * jitter * dt * std::cos (d.phases->nodeWobblePhase (n.phaseSeed));

        // Only one bounce can happen per step. At the centre limit the velocity restarts outward
        // with the transient, and at the rim it restarts at kick = -0.03 en, which points inward.
        if (n.inward && n.radius <= 0.27f)
        {
            n.radius = 0.27f;
            n.inward = false;
            n.radialVelocity = 0.16f * m.transient;
        }
        else if (! n.inward && n.radius >= 1.07f)
        {
            n.radius = 1.07f;
            n.inward = true;
            n.radialVelocity = kick;
        }

        n.pulse = 0.5f + 0.5f * std::sin (1.7f * n.angle + twoPi * n.phaseSeed + d.phases->pulseDrift());
        // With en = 0 the limit is 0.035, so only nodes whose threshold is at most 0.035 get a
        // target, scaled by lightGain 0.05. The target is capped at 0.2.
        const float target = n.lightThreshold <= lightLimit
                               ? juce::jmin ((0.042f + 0.21f * a) * (0.55f + 0.45f * n.pulse) * lightGain, 0.2f)
                               : 0.0f;
        // Rising uses the 0.055 smoothing time and falling uses 0.24.
        n.brightness += CoreMath::smoothingCoefficient (dt, target > n.brightness ? 0.055f : 0.24f) * (target - n.brightness);
        n.size = 0.86f + 1.72f * n.pulse + 0.62f * bands[1] + 0.4f * m.transient;
    }
}
