// Cost of the editor's interface clock: the editor on a processor fed the bass
// riff, each 33 ms tick followed by a full software repaint into an image, as
// the screen would get it if every panel had changed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <cxxabi.h>
#include <typeinfo>

#include "benchmark/EditorTickCost.h"
#include "support/BassRiff.h"
#include "support/DesktopWindows.h"
#include "ui/editor/EditorShape.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"

namespace
{
std::atomic<long> allocations { 0 };

long residentKilobytes()
{
    long pages = 0, resident = 0;
    if (auto* f = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (f);
    }
    return resident * 4;
}

double milliseconds (std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli> (d).count();
}

struct Figures
{
    double medianMs = 0, worstMs = 0, medianTickMs = 0;
    double tickAllocations = 0, paintAllocations = 0;
};

// Silence between ticks instead of the riff when riffPosition is negative.
void feed (KelzorAudioProcessor& processor, double& riffPosition)
{
    if (riffPosition < 0.0)
    {
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < 3; ++i)
        {
            block.clear();
            processor.processBlock (block, midi);
        }
        return;
    }
    bass_riff::play (processor, riffPosition, 0.033);
    riffPosition = riffPosition > 12.0 ? 0.5 : riffPosition + 0.033;
}

Figures measure (KelzorAudioProcessor& processor, KelzorAudioProcessorEditor& editor, int ticks, double& riffPosition)
{
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    std::vector<double> total, tickOnly;
    long tickAllocs = 0, paintAllocs = 0;
    for (int i = 0; i < ticks; ++i)
    {
        // About one tick's worth of audio between ticks, looping over the riff.
        feed (processor, riffPosition);

        const long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        editor.tick();
        const auto ticked = std::chrono::steady_clock::now();
        const long afterTick = allocations.load();
        {
            juce::Graphics g (frame);
            editor.paintEntireComponent (g, true);
        }
        const auto painted = std::chrono::steady_clock::now();
        tickAllocs += afterTick - before;
        paintAllocs += allocations.load() - afterTick;
        total.push_back (milliseconds (painted - start));
        tickOnly.push_back (milliseconds (ticked - start));
    }
    Figures f;
    std::sort (total.begin(), total.end());
    std::sort (tickOnly.begin(), tickOnly.end());
    f.medianMs = total[total.size() / 2];
    f.worstMs = total.back();
    f.medianTickMs = tickOnly[tickOnly.size() / 2];
    f.tickAllocations = (double) tickAllocs / ticks;
    f.paintAllocations = (double) paintAllocs / ticks;
    return f;
}
// The editor in a real window: each tick followed by the window painting what
// the tick marked dirty (as the screen gets it), timed together.
std::pair<double, double> measureOnScreen (KelzorAudioProcessor& processor, KelzorAudioProcessorEditor& editor, int ticks,
                                           double& riffPosition)
{
    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    if (peer == nullptr)
        return { -1.0, -1.0 };
    // Let the window map, then check that it really paints: a whole repaint
    // takes as long as painting everything.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    editor.repaint();
    const auto wholeStart = std::chrono::steady_clock::now();
    peer->performAnyPendingRepaintsNow();
    const double wholeMs = milliseconds (std::chrono::steady_clock::now() - wholeStart);
    if (wholeMs < 1.0)
        std::printf ("(the window did not paint: on-screen figures are not valid)\n");
    std::vector<double> times;
    for (int i = 0; i < ticks + 30; ++i)
    {
        feed (processor, riffPosition);
        // The window takes no new picture while the display still works on the
        // last one: let it finish, outside the measured time.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        const auto start = std::chrono::steady_clock::now();
        editor.tick();
        peer->performAnyPendingRepaintsNow();
        if (i >= 30)
            times.push_back (milliseconds (std::chrono::steady_clock::now() - start));
    }
    editor.removeFromDesktop();
    std::sort (times.begin(), times.end());
    return { times[times.size() / 2], times.back() };
}

// Median time to paint each visible child of the editor on its own, the most
// expensive first: where a full repaint goes.
std::string breakdown (KelzorAudioProcessor& processor, KelzorAudioProcessorEditor& editor, double& riffPosition)
{
    struct Part
    {
        std::string name;
        double medianMs;
    };
    std::vector<Part> parts;
    for (auto* child : editor.getChildren())
    {
        if (! child->isVisible() || child->getBounds().isEmpty())
            continue;
        juce::Image image (juce::Image::ARGB, child->getWidth(), child->getHeight(), true);
        std::vector<double> times;
        for (int i = 0; i < 60; ++i)
        {
            feed (processor, riffPosition);
            editor.tick();
            const auto start = std::chrono::steady_clock::now();
            juce::Graphics g (image);
            child->paintEntireComponent (g, true);
            times.push_back (milliseconds (std::chrono::steady_clock::now() - start));
        }
        std::sort (times.begin(), times.end());
        int status = 0;
        char* demangled = abi::__cxa_demangle (typeid (*child).name(), nullptr, nullptr, &status);
        parts.push_back ({ status == 0 ? demangled : typeid (*child).name(), times[times.size() / 2] });
        std::free (demangled);
    }
    std::sort (parts.begin(), parts.end(), [] (const Part& a, const Part& b) { return a.medianMs > b.medianMs; });
    char line[200];
    std::snprintf (line, sizeof (line), "\nWhere a full repaint at %dx%d goes (median ms per child, painted alone):\n",
                   editor.getWidth(), editor.getHeight());
    std::string text = line;
    for (size_t i = 0; i < parts.size() && i < 12; ++i)
    {
        std::snprintf (line, sizeof (line), "  %-40s %7.3f\n", parts[i].name.c_str(), parts[i].medianMs);
        text += line;
    }
    return text;
}
} // namespace

#if KESTRAMON_COUNT_ALLOCATIONS
// Counts every allocation of the process; the figures above take differences.
// (Sanitizer builds keep their own allocator and report no counts.)
void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
#endif

void measureEditorTicks (int ticks)
{
    std::printf ("\nEditor: %d ticks, each followed by a full repaint into an image (bass riff playing)\n\n", ticks);
    std::printf ("| %-13s | %11s | %10s | %14s | %12s | %13s | %12s | %19s | %22s |\n", "size", "median ms", "worst ms",
                 "tick only ms", "allocs/tick", "allocs/paint", "editor MiB", "silent: allocs/tick", "on screen: median/worst");
    std::printf ("|---------------|-------------|------------|----------------|--------------|---------------|--------------|---------------------|------------------------|\n");
    std::string whereItGoes;
    struct Setting
    {
        juce::Point<int> size;
        bool dnaLab;   // the DNA Lab open over the middle and bottom rows
    };
    const juce::Point<int> initial (EditorShape::initialWidth, EditorShape::initialHeight);
    const juce::Point<int> largest (EditorShape::maximumWidth, EditorShape::maximumHeight);
    for (auto [size, dnaLab] : { Setting { initial, false }, Setting { largest, false }, Setting { initial, true } })
    {
        KelzorAudioProcessor processor;
        double position = 0.5;
        bass_riff::play (processor, 0.0, 2.0);

        const long before = residentKilobytes();
        auto editor = std::make_unique<KelzorAudioProcessorEditor> (processor);
        editor->setSize (size.x, size.y);
        editor->setAdvancedVisible (dnaLab);
        // Warm-up: caches, cached layers and the animation settle before measuring.
        measure (processor, *editor, juce::jmin (ticks, 30), position);
        const long withEditor = residentKilobytes();
        const auto f = measure (processor, *editor, ticks, position);
        // Then the input falls silent: once the displays have settled, a tick
        // with nothing new to show should allocate nothing.
        double silence = -1.0;
        measure (processor, *editor, 150, silence);
        const auto quiet = measure (processor, *editor, juce::jmin (ticks, 100), silence);
        // On screen needs a display (the suite runs on a virtual one).
        const auto screen = desktop_windows::prepare() ? measureOnScreen (processor, *editor, ticks, position)
                                                       : std::pair<double, double> (-1.0, -1.0);
        std::printf ("| %4dx%-4d%s | %11.2f | %10.2f | %14.3f | %12.1f | %13.1f | %12.1f | %19.2f | %10.2f / %9.2f |\n", size.x,
                     size.y, dnaLab ? " lab" : "    ", f.medianMs, f.worstMs, f.medianTickMs, f.tickAllocations, f.paintAllocations,
                     (double) (withEditor - before) / 1024.0, quiet.tickAllocations, screen.first, screen.second);
        std::fflush (stdout);
        if (size.x == 1380 && ! dnaLab)
            whereItGoes = breakdown (processor, *editor, position);
    }
    std::printf ("%s", whereItGoes.c_str());
}
