#pragma once

#include <cstdint>

// One of the particles around the adaptive core: fixed seeds from which its
// position, size and alpha are computed at every frame.
struct CoreParticle
{
    float angle = 0.0f;  // 0..2 pi, base angle
    float radius = 0.0f; // 0.62..1.08, base radius as a fraction of the node ellipse
    float phase = 0.0f;  // 0..2 pi, phase offset
    float seed = 0.0f;   // 0..1, size and alpha variation
    std::uint8_t band = 0;
    std::uint8_t spectrumIndex = 0;
};
