/*
 * Copies every analysis value into the plain telemetry struct with one atomic load each, sizing
 * the loops by the struct's own arrays, so the animation step then reads plain fields.
 */
#include "ui/panels/CoreTelemetry.h"

void CoreTelemetry::read (const AnalysisValues& analysis, CoreTelemetry& t) noexcept
{
    t.inputLevelDb = analysis.inputLevelDb.load();
    t.dynamicRangeDb = analysis.dynamicRangeDb.load();
    t.noiseFloorDb = analysis.noiseFloorDb.load();
    t.trackingStability = analysis.trackingStability.load();
    t.trackedPitchHz = analysis.trackedPitchHz.load();
    t.learnProgress = analysis.learnProgress.load();
    t.learnToneActive = analysis.learnToneActive.load();
    for (std::size_t k = 0; k < t.bandLevels.size(); ++k)
        t.bandLevels[k] = analysis.bandLevels[k].load();
    for (std::size_t k = 0; k < t.spectrum.size(); ++k)
        t.spectrum[k] = analysis.spectrumBins[k].load();
    for (std::size_t k = 0; k < t.scope.size(); ++k)
        t.scope[k] = analysis.scopeSamples[k].load();
}
