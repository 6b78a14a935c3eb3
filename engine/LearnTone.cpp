#include "engine/LearnTone.h"

#include <algorithm>
#include <thread>

namespace
{
constexpr std::uint32_t busy = 1;

// Atomic addition on a double (no fetch_add before C++20); returns the new value.
double atomicAdd (std::atomic<double>& target, double amount) noexcept
{
    double old = target.load();
    while (! target.compare_exchange_weak (old, old + amount))
    {
    }
    return old + amount;
}
} // namespace

void LearnTone::start (AnalysisValues& v) noexcept
{
    std::uint32_t current = control.load();
    for (;;)
    {
        if ((current & busy) != 0)
        {
            // A completion is storing its profile: it takes a handful of stores.
            std::this_thread::yield();
            current = control.load();
            continue;
        }
        if (control.compare_exchange_weak (current, (current + 2) | busy))
            break;
    }

    v.learnSampleCount.store (0.0);
    v.learnProgress.store (0.0f);
    v.learnDynamicRangeSum.store (0.0);
    v.learnNoiseFloorSum.store (0.0);
    for (auto& s : v.learnBandSums)
        s.store (0.0);
    for (auto& b : v.learnedBands)
        b.store (0.0f);
    v.learnedDynamicRange.store (0.0f);
    v.learnedNoiseFloor.store (-90.0f);
    v.learnedProfileReady.store (false);
    v.learnToneActive.store (true);

    control.store (current + 2);
}

LearnTone::Ticket LearnTone::checkBlock (const AnalysisValues& v, float levelDb, float noiseFloorDb) const noexcept
{
    Ticket ticket;
    ticket.run = control.load();
    // A block that meets a start while it clears the sums is not counted at all.
    ticket.counts = (ticket.run & busy) == 0 && v.learnToneActive.load()
                    && levelDb > std::max (noiseFloorDb + gateAboveNoiseFloorDb, gateMinimumDb);
    return ticket;
}

void LearnTone::addBlock (AnalysisValues& v, const Ticket& ticket, double w, double sampleRate) noexcept
{
    for (size_t b = 0; b < v.learnBandSums.size(); ++b)
        atomicAdd (v.learnBandSums[b], (double) v.bandLevels[b].load() * w);
    atomicAdd (v.learnDynamicRangeSum, (double) v.dynamicRangeDb.load() * w);
    atomicAdd (v.learnNoiseFloorSum, (double) v.noiseFloorDb.load() * w);
    const double count = atomicAdd (v.learnSampleCount, w);
    v.learnProgress.store ((float) std::clamp (count / (sampleRate * runSeconds), 0.0, 1.0));
    if (v.learnProgress.load() >= 1.0f)
        complete (v, ticket.run, count);
}

void LearnTone::complete (AnalysisValues& v, std::uint32_t run, double count) noexcept
{
    // A start that began after this block was checked has moved the run on (or is
    // still clearing): its run goes on, this one is dropped.
    if ((run & busy) != 0)
        return;
    std::uint32_t expected = run;
    if (! control.compare_exchange_strong (expected, run | busy))
        return;

    const double q = std::max (count, 1.0);
    for (size_t b = 0; b < v.learnedBands.size(); ++b)
        v.learnedBands[b].store ((float) std::clamp (v.learnBandSums[b].load() / q, 0.0, 1.0));
    v.learnedDynamicRange.store ((float) std::clamp (v.learnDynamicRangeSum.load() / q, 0.0, 48.0));
    v.learnedNoiseFloor.store ((float) std::clamp (v.learnNoiseFloorSum.load() / q, -120.0, 0.0));
    v.learnToneActive.store (false);
    v.learnedProfileReady.store (true);

    control.store (run);
}
