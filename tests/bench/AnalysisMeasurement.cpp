// Measures the block analysis and the pitch tracker on their own: a bass line
// in 64-sample blocks at 48, 96 and 192 kHz. Prints CPU microseconds per second
// of audio and the cost of the dearest blocks (those with an FFT frame or a
// detection); not a test.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <juce_events/juce_events.h>

#include "engine/KelzorAudioProcessor.h"

namespace
{
constexpr int blockSize = 64;
constexpr int seconds = 30;

float bassLine (double t)
{
    // A new note every second, with five harmonics and a faint hiss.
    const double notes[] = { 41.2, 55.0, 82.4, 110.0, 73.4, 98.0 };
    const double f = notes[(int) t % 6];
    const double local = t - std::floor (t);
    double s = 0.0;
    const double partials[] = { 1.0, 0.6, 0.35, 0.25, 0.15 };
    for (int h = 0; h < 5; ++h)
        s += partials[h] * std::sin (2.0 * M_PI * (h + 1) * f * local);
    return (float) (0.4 * std::exp (-local / 0.8) * s);
}

double percentile (std::vector<double> v, double q)
{
    std::sort (v.begin(), v.end());
    return v[(size_t) (q * (double) (v.size() - 1))];
}

void measure (double rate)
{
    AnalysisValues values;
    BlockAnalyser analyser;
    LearnTone learnTone;
    PitchTracker tracker;
    std::atomic<float> tracking { 0.68f };
    analyser.prepare (rate);
    tracker.reset (values, rate);
    learnTone.start (values);

    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    juce::Random random (3);
    const int numBlocks = (int) (rate * seconds) / blockSize;
    std::vector<double> analysisTimes, trackerTimes;
    analysisTimes.reserve ((size_t) numBlocks);
    trackerTimes.reserve ((size_t) numBlocks);

    using clock = std::chrono::steady_clock;
    for (int b = 0; b < numBlocks; ++b)
    {
        for (int j = 0; j < blockSize; ++j)
            block.setSample (0, j, bassLine ((b * blockSize + j) / rate) + 0.0005f * (random.nextFloat() - 0.5f));
        const auto t0 = clock::now();
        analyser.process (block, blockSize, values, learnTone);
        const auto t1 = clock::now();
        const float* x = block.getReadPointer (0);
        for (int j = 0; j < blockSize; ++j)
            tracker.pushSample (x[j], values, tracking);
        const auto t2 = clock::now();
        analysisTimes.push_back (std::chrono::duration<double, std::micro> (t1 - t0).count());
        trackerTimes.push_back (std::chrono::duration<double, std::micro> (t2 - t1).count());
    }

    auto total = [] (const std::vector<double>& v) { double s = 0.0; for (double x : v) s += x; return s / seconds; };
    std::printf ("%6.0f Hz   analysis %7.0f us/s (p99 %5.1f, p99.9 %5.1f us)   tracker %7.0f us/s (p99 %5.1f, p99.9 %5.1f us)\n",
                 rate, total (analysisTimes), percentile (analysisTimes, 0.99), percentile (analysisTimes, 0.999),
                 total (trackerTimes), percentile (trackerTimes, 0.99), percentile (trackerTimes, 0.999));
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::printf ("Block analysis and pitch tracker, %d-sample blocks; CPU per second of audio and per dear block\n", blockSize);
    for (double rate : { 48000.0, 96000.0, 192000.0 })
        measure (rate);
    return 0;
}
