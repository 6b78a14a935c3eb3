#include <juce_events/juce_events.h>

#include <cstdio>
#include <ctime>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"
#include "support/ParameterTools.h"

// Cost of the audio block: a played bass line (plucked notes from 41 to 196 Hz)
// through the processor in the settings that cost the most, with twelve held
// synthesiser voices where the mode has a synthesiser. Prints one table row per
// scenario: real-time factor (audio seconds per CPU second of the processing
// thread), percent of one core, the slowest single block (CPU time of the
// processing thread, so time the system gave to other programs is not counted)
// and the time one block lasts.
//
//   kestramon_benchmark [--seconds S]   (default 20 s of audio per scenario)
namespace
{
struct Scenario
{
    juce::String name;
    int mode;
    int engine;          // -1: leave the default
    bool modulesOn;
    bool heldVoices;
};

struct Config
{
    double rate;
    int block;
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

void run (const Scenario& s, const Config& c, double seconds)
{
    KelzorAudioProcessor p;
    if (auto* mode = testsupport::findChoice (p, "mode"))
        testsupport::setChoice (*mode, s.mode);
    if (auto* engine = testsupport::findChoice (p, "engine"); engine != nullptr && s.engine >= 0)
        testsupport::setChoice (*engine, s.engine);
    testsupport::setAllSwitches (p, s.modulesOn);
    p.prepareToPlay (c.rate, c.block);

    testsupport::BassSignal bass (c.rate, 0.5f);
    juce::AudioBuffer<float> buffer (2, c.block);
    juce::MidiBuffer midi;
    const int numBlocks = (int) std::ceil (seconds * c.rate / c.block);
    const int retrigger = juce::jmax (1, (int) (2.0 * c.rate / c.block));

    double cpu = 0.0, worst = 0.0;
    for (int b = 0; b < numBlocks; ++b)
    {
        for (int j = 0; j < c.block; ++j)
        {
            const float x = bass.next();
            buffer.setSample (0, j, x);
            buffer.setSample (1, j, x);
        }
        midi.clear();
        if (s.heldVoices && b % retrigger == 0)
            for (int v = 0; v < 12; ++v)
            {
                const int note = 28 + 2 * v;
                if (b > 0)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 1);
            }

        const double cpuStart = threadCpuSeconds();
        p.processBlock (buffer, midi);
        const double blockCpu = threadCpuSeconds() - cpuStart;
        cpu += blockCpu;
        worst = juce::jmax (worst, 1.0e6 * blockCpu);
    }

    const double audioSeconds = (double) numBlocks * c.block / c.rate;
    const double blockBudget = 1.0e6 * c.block / c.rate;
    std::printf ("| %-34s | %6.0f | %5d | %10.1f | %6.2f | %9.1f | %9.1f |\n", s.name.toRawUTF8(), c.rate, c.block,
                 audioSeconds / juce::jmax (cpu, 1.0e-9), 100.0 * cpu / audioSeconds, worst, blockBudget);
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 20.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (juce::String (argv[i]) == "--seconds")
            seconds = juce::jmax (0.01, juce::String (argv[i + 1]).getDoubleValue());

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    KelzorAudioProcessor probe;
    auto* modeChoice = testsupport::findChoice (probe, "mode");
    auto* engineChoice = testsupport::findChoice (probe, "engine");
    if (modeChoice == nullptr || engineChoice == nullptr)
    {
        std::fprintf (stderr, "the processor has no mode or engine parameter\n");
        return 1;
    }
    auto modeIndex = [&] (const char* name) { return juce::jmax (0, modeChoice->choices.indexOf (name)); };

    std::vector<Scenario> scenarios;
    scenarios.push_back ({ "LIVE, all modules off", modeIndex ("LIVE"), -1, false, false });
    for (int e = 0; e < engineChoice->choices.size(); ++e)
        scenarios.push_back ({ "LIVE, all modules, " + engineChoice->choices[e], modeIndex ("LIVE"), e, true, false });
    scenarios.push_back ({ "SYNTH, 12 voices, all modules", modeIndex ("SYNTH"), -1, true, true });
    scenarios.push_back ({ "HYBRID, 12 voices, all modules", modeIndex ("HYBRID"), -1, true, true });

    const Config configs[] = { { 48000.0, 64 }, { 48000.0, 512 }, { 96000.0, 64 } };

    std::printf ("%.1f s of audio per scenario\n\n", seconds);
    std::printf ("| %-34s | %6s | %5s | %10s | %6s | %9s | %9s |\n", "scenario", "rate", "block", "x realtime", "% core",
                 "worst us", "budget us");
    std::printf ("|%s|%s|%s|%s|%s|%s|%s|\n", std::string (36, '-').c_str(), std::string (8, '-').c_str(), std::string (7, '-').c_str(),
                 std::string (12, '-').c_str(), std::string (8, '-').c_str(), std::string (11, '-').c_str(), std::string (11, '-').c_str());
    for (const auto& c : configs)
        for (const auto& s : scenarios)
            run (s, c, seconds);
    return 0;
}
