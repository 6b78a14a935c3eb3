#pragma once

#include <array>

#include "engine/AnalysisValues.h"
#include "ui/panels/CoreMeters.h"
#include "ui/panels/CoreNode.h"
#include "ui/panels/CorePhases.h"

// The 96 moving nodes of the adaptive core: their fixed starting pattern and
// how they travel between the centre and the rim with the audio.
class CoreNodeField
{
public:
    static constexpr int numNodes = 96;

    // Every instance starts with the same seeded pattern.
    CoreNodeField() noexcept;

    // The fixed starting values of node `index`.
    static CoreNode seedNode (unsigned index) noexcept;

    // What one step of the nodes reads.
    struct Drive
    {
        float dt = 0.0f;
        float en = 0.0f;              // the energy meter with signal, else 0
        bool learning = false;
        float learnProgress = 0.0f;
        const CoreMeters* meters = nullptr;
        const std::array<float, AnalysisValues::numBands>* bands = nullptr;
        const std::array<float, AnalysisValues::numSpectrumBins>* spectrum = nullptr;
        const CorePhases* phases = nullptr;
    };

    // Moves every node by one step, in index order.
    void update (const Drive& drive) noexcept;

    const CoreNode& operator[] (size_t index) const noexcept { return nodes[index]; }
    const std::array<CoreNode, numNodes>& all() const noexcept { return nodes; }

    // Angles are kept within one period shared by every angle made from them
    // (the position turns with the angle, the pulse with 1.7 times it).
    static constexpr float anglePeriod = 10.0f * CoreMath::twoPi;

private:
    std::array<CoreNode, numNodes> nodes;
};
