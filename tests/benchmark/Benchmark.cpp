#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "benchmark/CustomCabinetLatency.h"
#include "benchmark/EditorPaintCost.h"
#include "benchmark/EditorTickCost.h"
#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"
#include "support/DesktopWindows.h"
#include "support/ParameterTools.h"

// Cost of the audio block: a played bass line (plucked notes from 41 to 196 Hz)
// through the processor in the settings that cost the most, with twelve held
// synthesiser voices where the mode has a synthesiser. Prints one table row per
// scenario: real-time factor (audio seconds per CPU second of the processing
// thread), percent of one core, the slowest single block in CPU time of the
// processing thread (a second run; preemption by other work on the machine does
// not count), the time one block lasts and the time prepareToPlay took.
//
// The input is generated before the clock starts, and the first run reads the
// thread's CPU clock only at its start and end: on a virtual machine each read
// is a system call of a few microseconds, which per block would weigh on the
// cost of small blocks.
//
// Then the editor's ticks and repaints (see EditorTickCost.cpp), the
// adaptive-core panel's paint cost (EditorPaintCost.cpp) and how soon a state
// naming a user's cabinet file is heard (CustomCabinetLatency.cpp).
//
//   kestramon_benchmark [--seconds S] [--editor-only] [--varnify-core-paint] [--custom-cabinet]
//   (default 20 s of audio per scenario; the three flags measure only that part)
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

struct Measurement
{
    double cpuSeconds = 0.0;
    double worstBlockMicroseconds = 0.0;
    double prepareMilliseconds = 0.0;
};

// One run of the scenario over pre-generated input; perBlock reads the CPU clock
// around every block for the worst one, otherwise only around the whole run.
Measurement measure (const Scenario& s, const Config& c, int numBlocks, bool perBlock)
{
    KelzorAudioProcessor p;
    if (auto* mode = testsupport::findChoice (p, "mode"))
        testsupport::setChoice (*mode, s.mode);
    if (auto* engine = testsupport::findChoice (p, "engine"); engine != nullptr && s.engine >= 0)
        testsupport::setChoice (*engine, s.engine);
    testsupport::setAllSwitches (p, s.modulesOn);

    Measurement m;
    const auto prepareStart = std::chrono::steady_clock::now();
    p.prepareToPlay (c.rate, c.block);
    m.prepareMilliseconds = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - prepareStart).count();

    testsupport::BassSignal bass (c.rate, 0.5f);
    std::vector<float> input ((size_t) numBlocks * (size_t) c.block);
    for (auto& x : input)
        x = bass.next();

    const int retrigger = juce::jmax (1, (int) (2.0 * c.rate / c.block));
    std::vector<juce::MidiBuffer> midiAt (2);
    for (int v = 0; v < 12; ++v)
    {
        const int note = 28 + 2 * v;
        midiAt[0].addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 1);
        midiAt[1].addEvent (juce::MidiMessage::noteOff (1, note), 0);
        midiAt[1].addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 1);
    }
    juce::MidiBuffer noMidi, midi;
    juce::AudioBuffer<float> buffer (2, c.block);

    const double runStart = threadCpuSeconds();
    for (int b = 0; b < numBlocks; ++b)
    {
        const float* x = input.data() + (size_t) b * (size_t) c.block;
        buffer.copyFrom (0, 0, x, c.block);
        buffer.copyFrom (1, 0, x, c.block);
        midi.clear();
        if (s.heldVoices && b % retrigger == 0)
            midi.addEvents (midiAt[b > 0 ? 1 : 0], 0, -1, 0);

        if (perBlock)
        {
            const double blockStart = threadCpuSeconds();
            p.processBlock (buffer, midi);
            m.worstBlockMicroseconds = juce::jmax (m.worstBlockMicroseconds, 1.0e6 * (threadCpuSeconds() - blockStart));
        }
        else
        {
            p.processBlock (buffer, midi);
        }
    }
    m.cpuSeconds = threadCpuSeconds() - runStart;
    return m;
}

void run (const Scenario& s, const Config& c, double seconds)
{
    const int numBlocks = (int) std::ceil (seconds * c.rate / c.block);
    const auto total = measure (s, c, numBlocks, false);
    const auto perBlock = measure (s, c, numBlocks, true);

    // The copies of the input into the block are part of the measured run;
    // they are a few hundred nanoseconds per block.
    const double audioSeconds = (double) numBlocks * c.block / c.rate;
    const double blockBudget = 1.0e6 * c.block / c.rate;
    std::printf ("| %-34s | %6.0f | %5d | %10.1f | %6.2f | %9.1f | %9.1f | %10.1f |\n", s.name.toRawUTF8(), c.rate, c.block,
                 audioSeconds / juce::jmax (total.cpuSeconds, 1.0e-9), 100.0 * total.cpuSeconds / audioSeconds,
                 perBlock.worstBlockMicroseconds, blockBudget, juce::jmax (total.prepareMilliseconds, perBlock.prepareMilliseconds));
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 20.0;
    bool editorOnly = false, varnifyCoreOnly = false, customCabinetOnly = false;
    for (int i = 1; i < argc; ++i)
    {
        if (juce::String (argv[i]) == "--seconds" && i + 1 < argc)
            seconds = juce::jmax (0.01, juce::String (argv[i + 1]).getDoubleValue());
        editorOnly = editorOnly || juce::String (argv[i]) == "--editor-only";
        varnifyCoreOnly = varnifyCoreOnly || juce::String (argv[i]) == "--varnify-core-paint";
        customCabinetOnly = customCabinetOnly || juce::String (argv[i]) == "--custom-cabinet";
    }

    // The editor's on-screen measurement opens a window on the (virtual) display.
    desktop_windows::prepare();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // A short run (the suite's smoke test) measures a handful of ticks and
    // leaves the adaptive-core panel's few hundred frames out.
    const bool fullRun = seconds >= 1.0;
    const int editorTicks = fullRun ? 300 : 5;
    const int cabinetChanges = fullRun ? 20 : 1;
    if (editorOnly || varnifyCoreOnly || customCabinetOnly)
    {
        if (editorOnly)
            measureEditorTicks (editorTicks);
        if (varnifyCoreOnly)
            measureVarnifyCorePaint();
        if (customCabinetOnly)
            measureCustomCabinetLatency (cabinetChanges);
        return 0;
    }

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

    const Config configs[] = { { 48000.0, 64 }, { 48000.0, 512 }, { 96000.0, 64 }, { 48000.0, 32 }, { 48000.0, 2048 } };

    std::printf ("%.1f s of audio per scenario\n\n", seconds);
    std::printf ("| %-34s | %6s | %5s | %10s | %6s | %9s | %9s | %10s |\n", "scenario", "rate", "block", "x realtime", "% core",
                 "worst us", "budget us", "prepare ms");
    std::printf ("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string (36, '-').c_str(), std::string (8, '-').c_str(), std::string (7, '-').c_str(),
                 std::string (12, '-').c_str(), std::string (8, '-').c_str(), std::string (11, '-').c_str(), std::string (11, '-').c_str(),
                 std::string (12, '-').c_str());
    for (const auto& c : configs)
        for (const auto& s : scenarios)
            run (s, c, seconds);
    measureEditorTicks (editorTicks);
    if (fullRun)
        measureVarnifyCorePaint();
    measureCustomCabinetLatency (cabinetChanges);
    return 0;
}
