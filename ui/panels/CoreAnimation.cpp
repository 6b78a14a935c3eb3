/*
 * Runs one frame of the core animation in a fixed order. The telemetry is copied and smoothed into
 * meters first, because the node field, the paths and the phase advance all read those meters and
 * the copied arrays. A layout change rebuilds the paths at once without moving anything. While
 * idle, most steps stop after the telemetry pull, so the picture is recomputed only every sixth
 * step.
 */
#include "ui/panels/CoreAnimation.h"

void CoreAnimation::setLayout (const CoreLayout& newLayout)
{
    layout = newLayout;
    buildCorePaths();
    buildWaveformPaths();
}

float CoreAnimation::clampStep (float dt) noexcept
{
    // A negative or NaN dt fails the comparison and gives 0; a 0.2 s stall becomes a 0.05 s step,
    // so envelopes and phases cannot leap after a hitch.
    return dt > 0.0f ? juce::jmin (dt, 0.05f) : 0.0f;
}

bool CoreAnimation::advanceAnimation (float dt, const CoreTelemetry& telemetry)
{
    dt = clampStep (dt);
    pullTelemetry (telemetry, dt);

    // The envelope checks keep the picture repainting while a released sound decays, even after
    // the signal flag has dropped.
    const bool idle = ! signalPresent && ! learning && envelopes.energyEnvelope <= 0.008f
                      && envelopes.transientEnvelope <= 0.008f;
    // Skipped steps have already run pullTelemetry, so the envelopes keep decaying; the counter
    // counts 1 to 5 returning false, and the sixth idle step falls through and resets it.
    if (idle && ++idleTickCount < 6)
        return false;

    idleTickCount = 0;
    updateNodes (dt);
    buildCorePaths();
    buildWaveformPaths();

    // Without signal only the learning boost turns the phases; e.g. energy 0.5 gives spin 0.16 +
    // 0.92 = 1.08 per second, and the orbit runs at 0.34× (lowest pitch) to 1.1× (highest) of
    // that.
    const float spinRate = signalPresent ? 0.16f + 1.84f * meters.energy : 0.0f;
    const float learnBoost = learning ? 0.3f : 0.0f;
    const float spinStep = dt * (spinRate + learnBoost);
    const float orbitStep = dt * ((0.34f + 0.76f * meters.pitchPosition) * spinRate + learnBoost);
    phases.advance (spinStep, orbitStep, shownEnergy(), meters.stability, spectrum);
    particles.advance (orbitStep, bandLevels, spectrum);
    return true;
}

void CoreAnimation::pullTelemetry (const CoreTelemetry& t, float dt)
{
    // Same -72 dB threshold that CoreEnvelopes::follow uses for its signal flag, so the meters and
    // this flag agree.
    signalPresent = t.inputLevelDb > -72.0f;
    learning = t.learnToneActive;
    learnProgress = t.learnProgress;
    bandLevels = t.bandLevels;
    spectrum = t.spectrum;
    scope = t.scope;
    meters = envelopes.follow (t, dt);
}

void CoreAnimation::updateNodes (float dt)
{
    CoreNodeField::Drive d;
    d.dt = dt;
    // Reads the meters updated by pullTelemetry, which is why this call must come after it.
    d.en = shownEnergy();
    d.learning = learning;
    d.learnProgress = learnProgress;
    d.meters = &meters;
    d.bands = &bandLevels;
    d.spectrum = &spectrum;
    d.phases = &phases;
    nodes.update (d);
}

void CoreAnimation::buildCorePaths()
{
    CorePaths::CoreInputs in;
    in.layout = &layout;
    // The ellipse is derived from the current layout and meters, so it breathes with this step's
    // dynamics and low focus.
    in.ellipse = ellipse();
    in.meters = &meters;
    in.bands = &bandLevels;
    in.signalPresent = signalPresent;
    in.learning = learning;
    in.phases = &phases;
    in.nodes = &nodes;
    paths.buildCorePaths (in);
}

void CoreAnimation::buildWaveformPaths()
{
    paths.buildWaveformPaths (layout, scope, signalPresent, meters);
}
