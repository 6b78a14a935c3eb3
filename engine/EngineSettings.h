#pragma once

// Per-block record of the processed path: what the engine choice, the DNA type,
// the macros and the module switches ask of the chain for one block.
// The seven module amounts and the blend arrive already glided.
struct EngineSettings
{
    int engine = 0;
    float texture = 0.5f;
    float weight = 0.5f;
    float motion = 0.25f;
    float chaos = 0.25f;
    float space = 0.2f;
    float octaverAmount = 0.0f;
    float octaveRatio = 0.5f;
    float driveAmount = 0.0f;
    float driveBite = 0.0f;
    float filterAmount = 0.0f;
    float chorusAmount = 0.0f;
    float synthLayerAmount = 0.0f;
    float spaceAmount = 0.0f;
    float cabAmount = 0.0f;
    float blend = 0.0f;
    float engineGain = 1.0f;
    float driveGain = 1.0f;
    float driveLowKeep = 1.0f;
    float filterBase = 0.25f;
    float filterSweep = 0.0f;
    float filterResonance = 0.35f;
    float chorusRateHz = 0.3f;
    float chorusDepthMs = 3.0f;
    float synthLayerSaw = 0.2f;
    float synthLayerHarmonic = 0.1f;
    float synthLayerCutoffHz = 1800.0f;
    float synthLayerRatio = 1.0f;
    float spaceTimeMs = 90.0f;
    float spaceFeedback = 0.25f;
    float spaceWidth = 0.7f;
};

// The engine core's view of one block: the macros, the blend and the live
// analysis. The core clamps every field when it takes the record.
struct EngineContext
{
    static constexpr int numBands = 5;

    int engine = 0;
    float texture = 0.5f;
    float weight = 0.5f;
    float motion = 0.25f;
    float chaos = 0.25f;
    float space = 0.2f;
    float blend = 0.8f;
    float pitchHz = 0.0f;
    float confidence = 0.0f;
    bool pitchValid = false;
    bool profileReady = false;
    float liveBands[numBands] {};
    float learnedBands[numBands] {};
    float crestDb = 0.0f;
    float noiseFloorDb = -90.0f;
    float inputLevelDb = -90.0f;
    float stability = 0.0f;
};
