#pragma once

#include <atomic>
#include <cstdint>

#include "engine/AnalysisValues.h"

// LEARN TONE: averages the band levels, the crest and the noise floor, weighted
// by block length, over thirty seconds of playing into the learned profile.
// A run starts on the message thread and is counted and completed on the audio
// thread. A start and a completion exclude each other: the start claims the
// control word (spinning only on the message thread), and a completion stores
// the profile only if it can claim the word for the run it has been counting.
class LearnTone
{
public:
    static constexpr double runSeconds = 30.0;
    static constexpr float gateAboveNoiseFloorDb = 9.0f;
    static constexpr float gateMinimumDb = -58.0f;

    // Message thread: starts or restarts a run and discards the learned profile.
    void start (AnalysisValues& values) noexcept;

    // What the audio thread decided for one block, before it touches the noise floor.
    struct Ticket
    {
        bool counts = false;
        std::uint32_t run = 0;
    };

    // Audio thread: whether a block of this level counts towards the running run.
    Ticket checkBlock (const AnalysisValues& values, float levelDb, float noiseFloorDb) const noexcept;

    // Audio thread: adds a counted block of `blockLength` samples; completes the
    // run once thirty seconds at `sampleRate` have been counted.
    void addBlock (AnalysisValues& values, const Ticket& ticket, double blockLength, double sampleRate) noexcept;

private:
    void complete (AnalysisValues& values, std::uint32_t run, double count) noexcept;

    // Run number times two; the low bit is set while a start or a completion
    // is writing the learned values.
    std::atomic<std::uint32_t> control { 0 };
};
