#pragma once

#include <array>

#include "ui/panels/CoreEllipse.h"
#include "ui/panels/CoreEnvelopes.h"
#include "ui/panels/CoreLayout.h"
#include "ui/panels/CoreMeters.h"
#include "ui/panels/CoreNodeField.h"
#include "ui/panels/CoreParticleField.h"
#include "ui/panels/CorePaths.h"
#include "ui/panels/CorePhases.h"
#include "ui/panels/CoreTelemetry.h"

// The moving picture of the adaptive core as a model: one step takes the
// analysis values and the elapsed time, smooths them into the display meters,
// moves the nodes, rebuilds the paths and turns the phases. It draws nothing
// and reads no clock, so a step is a function of its inputs and the state the
// previous steps left; every instance starts from the same seeded pattern.
class CoreAnimation
{
public:
    CoreAnimation() = default;

    // A new layout; the paths are rebuilt at once so that a resize while idle
    // shows correct shapes.
    void setLayout (const CoreLayout& newLayout);

    // One animation step of dt seconds. Returns true when the picture moved and
    // needs repainting: always while there is signal, while learning or while
    // the envelopes decay; when idle only on every sixth step.
    bool advanceAnimation (float dt, const CoreTelemetry& telemetry);

    // The parts of a step, in the order advanceAnimation runs them.
    void pullTelemetry (const CoreTelemetry& telemetry, float dt);
    void updateNodes (float dt);
    void buildCorePaths();
    void buildWaveformPaths();

    // The elapsed time a step uses: 0 for a negative or undefined time, at most 0.05 s.
    static float clampStep (float dt) noexcept;

    // Screen position of a node or particle.
    juce::Point<float> nodePoint (float angle, float radius) const noexcept { return ellipse().pointAt (angle, radius); }
    CoreEllipse ellipse() const noexcept { return CoreEllipse::of (layout, meters); }

    const CoreLayout& getLayout() const noexcept { return layout; }
    const CoreMeters& getMeters() const noexcept { return meters; }
    bool isSignalPresent() const noexcept { return signalPresent; }
    bool isLearning() const noexcept { return learning; }
    // The energy the picture is drawn with: the energy meter with signal, else 0.
    float shownEnergy() const noexcept { return signalPresent ? meters.energy : 0.0f; }
    const std::array<float, AnalysisValues::numBands>& getBandLevels() const noexcept { return bandLevels; }
    const std::array<float, AnalysisValues::numSpectrumBins>& getSpectrum() const noexcept { return spectrum; }
    const std::array<float, AnalysisValues::numScopeSamples>& getScope() const noexcept { return scope; }
    const CoreEnvelopes& getEnvelopes() const noexcept { return envelopes; }
    const CoreNodeField& getNodes() const noexcept { return nodes; }
    const CoreParticleField& getParticles() const noexcept { return particles; }
    const CorePhases& getPhases() const noexcept { return phases; }
    const CorePaths& getPaths() const noexcept { return paths; }
    int getIdleTickCount() const noexcept { return idleTickCount; }

private:
    CoreLayout layout;
    std::array<float, AnalysisValues::numBands> bandLevels {};
    std::array<float, AnalysisValues::numSpectrumBins> spectrum {};
    std::array<float, AnalysisValues::numScopeSamples> scope {};
    CoreMeters meters;
    bool signalPresent = false;
    bool learning = false;
    float learnProgress = 0.0f;
    CoreEnvelopes envelopes;
    CoreNodeField nodes;
    CoreParticleField particles;
    CorePhases phases;
    CorePaths paths;
    int idleTickCount = 0;
};
