#pragma once

#include <cstdint>

// One of the moving nodes of the adaptive core. It travels between the centre
// (inward) and the rim (outward) of the node ellipse, turning around the centre.
struct CoreNode
{
    float angle = 0.0f;          // around the centre, 0 along +x, clockwise on screen
    float previousAngle = 0.0f;  // before the last step (where its trail starts)
    float radius = 0.0f;         // fraction of the node ellipse; bounces at 0.27 and 1.07
    float previousRadius = 0.0f;
    float radialVelocity = 0.0f; // ellipse fractions per second, positive outward
    float pulse = 0.0f;          // 0..1 brightness pulse
    float speed = 0.0f;          // 0.62..1.46 speed factor
    float phaseSeed = 0.0f;      // 0..1 phase offset
    float lightThreshold = 0.0f; // the node lights up only when the energy term reaches it
    float brightness = 0.0f;     // 0..0.2, the alpha it is drawn with
    float size = 1.0f;           // dot diameter in units of the panel scale
    std::uint8_t band = 0;       // analysis band 0..4 that drives it
    std::uint8_t spectrumIndex = 0;
    bool inward = true;
};
