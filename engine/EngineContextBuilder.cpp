/*
 * Collects pitch-tracking and analysis values into the plain records the engine chain reads.
 * readTracking condenses the tracker and the stability figure into a ChainTracking; build copies
 * the user settings, that tracking and the analysis levels into one EngineContext.
 */
#include "engine/EngineContextBuilder.h"

#include <juce_core/juce_core.h>

#include "engine/PitchNote.h"

ChainTracking EngineContextBuilder::readTracking (float trackingParameter, const AnalysisValues& analysis,
                                                  const PitchTracker& tracker) noexcept
{
    ChainTracking t;
    t.pitchHz = tracker.trackerSmoothedPitch;
    // The tracking parameter scales 0.72 to 1, times stability out of 100; a parameter of 0.5 and
    // a stability of 50 give 0.86 x 0.5 = 0.43.
    t.confidence = (0.72f + 0.28f * trackingParameter)
                   * juce::jlimit (0.0f, 1.0f, analysis.trackingStability.load() / 100.0f);
    t.pitchValid = isTrackedPitchUsable (analysis.inputLevelDb.load(), tracker.trackerSmoothedPitch,
                                         tracker.trackerStableFrames);
    return t;
}

EngineContext EngineContextBuilder::build (const EngineSettings& s, const ChainTracking& tracking,
                                           const AnalysisValues& analysis) noexcept
{
    EngineContext c;
    c.engine = s.engine;
    c.texture = s.texture;
    c.weight = s.weight;
    c.motion = s.motion;
    c.chaos = s.chaos;
    c.space = s.space;
    c.blend = s.blend;
    c.pitchHz = tracking.pitchHz;
    c.confidence = tracking.confidence;
    c.pitchValid = tracking.pitchValid;
    c.profileReady = analysis.learnedProfileReady.load();
    // Each figure is loaded on its own, so the set is not one atomic snapshot of the analysis.
    for (int b = 0; b < EngineContext::numBands; ++b)
    {
        c.liveBands[b] = analysis.bandLevels[(size_t) b].load();
        c.learnedBands[b] = analysis.learnedBands[(size_t) b].load();
    }
    c.crestDb = analysis.dynamicRangeDb.load();
    c.noiseFloorDb = analysis.noiseFloorDb.load();
    c.inputLevelDb = analysis.inputLevelDb.load();
    // Scaled from 0..100 by 0.01, without the clamp applied to confidence.
    c.stability = analysis.trackingStability.load() * 0.01f;
    return c;
}
