// Measures the steady cost of the processed path: LIVE mode at 48 kHz in
// 64-sample blocks with the engine core, octaver, drive and envelope filter on,
// for every engine. Prints microseconds of CPU per second of audio; not a test.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <juce_events/juce_events.h>

#include "engine/KelzorAudioProcessor.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr int seconds = 20;

void set (KelzorAudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// Each note lasts 12000 samples (0.25 s at 48 kHz), and t restarts at every note so the decay
// plucks again. At j = 30000, k = 2 gives 61.7 Hz and t = 0.125 s.
std::vector<float> bassLine (int numSamples)
{
    std::vector<float> x ((size_t) numSamples);
    juce::Random random (11);
    const double notes[] = { 41.2, 55.0, 61.7, 73.4, 82.4, 98.0 };
    for (int j = 0; j < numSamples; ++j)
    {
        const int noteLength = 12000;
        const int k = j / noteLength;
        const double t = (j % noteLength) / sampleRate;
        const double f = notes[k % 6];
        x[(size_t) j] = (float) (0.5 * std::exp (-t / 0.4) * (std::sin (2 * M_PI * f * t) + 0.3 * std::sin (4 * M_PI * f * t)))
                        + 0.001f * (random.nextFloat() - 0.5f);
    }
    return x;
}

// Both figures are microseconds of CPU per second of audio.
struct Figures { double wholeBlock, chain; };

Figures measure (int engine, bool fullMix)
{
    KelzorAudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    set (p, "mode", 0.0f);
    set (p, "engine", (float) engine);
    const char* switches[] = { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" };
    const char* mixes[] = { "octaverMix", "driveMix", "filterMix" };
    // Only the first three switches (octaver, drive, filter) are turned on, the same modules whose
    // mixes are listed above.
    for (int m = 0; m < 7; ++m)
        set (p, switches[m], m < 3 ? 1.0f : 0.0f);
    // Without fullMix the three mixes keep their defaults.
    if (fullMix)
        for (auto* id : mixes)
            set (p, id, 1.0f);

    // 20 s × 48000 = 960000 samples, exactly 15000 blocks of 64, so the loops below drop no
    // partial block.
    const int total = seconds * (int) sampleRate;
    const auto x = bassLine (total);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    auto publishPitch = [&p] (int start)
    {
        // Uses the same table and 12000-sample note length as bassLine, so the published pitch is
        // the note sounding in this block.
        const float hz = (float) std::array<double, 6> { 41.2, 55.0, 61.7, 73.4, 82.4, 98.0 }[(size_t) ((start / 12000) % 6)];
        // The pitch state is written directly before every block, so the pitch-following modules
        // run as if tracking were stable.
        p.tracker.trackerSmoothedPitch = hz;
        p.tracker.trackerStableFrames = 10;
        p.analysis.trackingStability.store (90.0f);
        p.analysis.inputLevelDb.store (-14.0f);
    };

    using clock = std::chrono::steady_clock;
    clock::duration whole {}, chain {};
    for (int start = 0; start + blockSize <= total; start += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, x.data() + start, blockSize);
        publishPitch (start);
        const auto t0 = clock::now();
        p.processBlock (buffer, midi);
        // Only processBlock is timed; copying the input and publishing the pitch stay outside.
        whole += clock::now() - t0;
    }
    // The chain alone: settings and module chain on a block that already holds the live signal.
    for (int start = 0; start + blockSize <= total; start += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, x.data() + start, blockSize);
        publishPitch (start);
        const auto t0 = clock::now();
        // The same processor carries on from the first pass. Computing the settings is part of the
        // timed span.
        p.processModuleChain (buffer, p.computeEngineSettings (blockSize));
        chain += clock::now() - t0;
    }
    auto perSecond = [] (clock::duration d) { return std::chrono::duration<double, std::micro> (d).count() / seconds; };
    return { perSecond (whole), perSecond (chain) };
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    const char* names[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };
    std::printf ("LIVE, 48 kHz, %d-sample blocks, stereo; CPU microseconds per second of audio\n", blockSize);
    std::printf ("%-15s %14s %14s %14s %14s\n", "engine", "block default", "chain default", "block full", "chain full");
    for (int e = 0; e < 5; ++e)
    {
        // Each measure builds a fresh processor, so the default and full-mix runs share no state.
        const auto d = measure (e, false);
        const auto f = measure (e, true);
        std::printf ("%-15s %14.0f %14.0f %14.0f %14.0f\n", names[e], d.wholeBlock, d.chain, f.wholeBlock, f.chain);
    }
    return 0;
}
