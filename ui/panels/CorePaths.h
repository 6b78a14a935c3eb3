#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "engine/AnalysisValues.h"
#include "ui/panels/CoreEllipse.h"
#include "ui/panels/CoreLayout.h"
#include "ui/panels/CoreMeters.h"
#include "ui/panels/CoreNodeField.h"
#include "ui/panels/CorePhases.h"

// The shapes of the adaptive core rebuilt at every animation step: the band
// arcs, the node trails and links, the waveform inside and outside the focus
// window and the sparks on it. Every path is cleared and refilled in storage
// reserved once, so a step allocates nothing.
class CorePaths
{
public:
    static constexpr int maxSparks = 16;

    CorePaths();

    // What the core paths are made from.
    struct CoreInputs
    {
        const CoreLayout* layout = nullptr;
        CoreEllipse ellipse;
        const CoreMeters* meters = nullptr;
        const std::array<float, AnalysisValues::numBands>* bands = nullptr;
        bool signalPresent = false;
        bool learning = false;
        const CorePhases* phases = nullptr;
        const CoreNodeField* nodes = nullptr;
    };

    // Band arcs, trails and links.
    void buildCorePaths (const CoreInputs& in);

    // The waveform and its sparks.
    void buildWaveformPaths (const CoreLayout& layout, const std::array<float, AnalysisValues::numScopeSamples>& scope,
                             bool signalPresent, const CoreMeters& meters);

    // Magnification of the scope: quiet playing is shown up to four times
    // larger, loud playing never smaller.
    static float waveformGain (bool signalPresent, float peak) noexcept;

    std::array<juce::Path, AnalysisValues::numBands> bandArcPaths;
    juce::Path inwardTrailPath, outwardTrailPath, meshPath;
    juce::Path outerWavePath, focusWavePath;
    std::array<juce::Point<float>, maxSparks> sparkPoints {};
    std::array<bool, maxSparks> sparkInFocus {};
    unsigned sparkCount = 0;
};
