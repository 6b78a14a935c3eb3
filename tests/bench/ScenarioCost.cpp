#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"
#include "support/ParameterTools.h"

// One benchmark scenario on its own, for profilers and quick comparisons: the
// played bass line, every module on, twelve held voices outside LIVE. Prints
// the best of several runs (the least disturbed by other work on the machine)
// in milliseconds of processing per second of audio, and the time prepareToPlay took.
//   kestramon_scenario_cost MODE ENGINE RATE BLOCK [SECONDS] [RUNS]
//   (MODE 0 LIVE, 1 SYNTH, 2 HYBRID; ENGINE 0..4)
namespace
{
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf (stderr, "usage: kestramon_scenario_cost MODE ENGINE RATE BLOCK [SECONDS] [RUNS]\n");
        return 2;
    }
    const int mode = std::atoi (argv[1]), engine = std::atoi (argv[2]);
    const double rate = std::atof (argv[3]);
    const int block = std::atoi (argv[4]);
    const double seconds = argc > 5 ? std::atof (argv[5]) : 2.0;
    const int runs = argc > 6 ? std::atoi (argv[6]) : 3;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    double best = 1.0e9, bestPrepare = 1.0e9;
    for (int run = 0; run < runs; ++run)
    {
        KelzorAudioProcessor p;
        testsupport::setChoice (*testsupport::findChoice (p, "mode"), mode);
        testsupport::setChoice (*testsupport::findChoice (p, "engine"), engine);
        testsupport::setAllSwitches (p, true);
        const auto prepareStart = std::chrono::steady_clock::now();
        p.prepareToPlay (rate, block);
        bestPrepare = std::min (bestPrepare, std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - prepareStart).count());

        testsupport::BassSignal bass (rate, 0.5f);
        const int numBlocks = (int) std::ceil (seconds * rate / block);
        std::vector<float> input ((size_t) numBlocks * (size_t) block);
        for (auto& x : input)
            x = bass.next();
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        const int retrigger = std::max (1, (int) (2.0 * rate / block));

        // The CPU clock is read once around the run: per block, its system call
        // would weigh on the cost of small blocks.
        const double start = threadCpuSeconds();
        for (int b = 0; b < numBlocks; ++b)
        {
            buffer.copyFrom (0, 0, input.data() + (size_t) b * (size_t) block, block);
            buffer.copyFrom (1, 0, input.data() + (size_t) b * (size_t) block, block);
            midi.clear();
            if (mode != 0 && b % retrigger == 0)
                for (int v = 0; v < 12; ++v)
                {
                    const int note = 28 + 2 * v;
                    if (b > 0)
                        midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 1);
                }
            p.processBlock (buffer, midi);
        }
        const double cpu = threadCpuSeconds() - start;
        best = std::min (best, 1000.0 * cpu / ((double) numBlocks * block / rate));
    }
    std::printf ("%.2f ms per second of audio (x%.1f real time), prepareToPlay %.1f ms\n", best, 1000.0 / best, bestPrepare);
    return 0;
}
