#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <unordered_set>
#include <unistd.h>

#include "support/BassSignal.h"
#include "support/DesktopWindows.h"
#include "ui/editor/EditorShape.h"
#include "support/WaitFor.h"

#include <X11/Xutil.h>

#if defined(__SANITIZE_ADDRESS__)
 #define KESTRAMON_HOST_UNDER_ASAN 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define KESTRAMON_HOST_UNDER_ASAN 1
 #endif
#endif

#if KESTRAMON_HOST_UNDER_ASAN
// The sanitizer runtime's count of live heap bytes (its public allocator
// interface; the compiler here ships the library without the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// A host opens and closes a plug-in's editor many times in a session while the
// audio keeps running on its own thread. Each opening here goes the way a host
// does it: the framework's VST3 hosting asks the bundle for its view, the view
// is embedded in a real window on the desktop, the message loop runs it for a
// moment, then the editor and the window are deleted. After a few warm-up
// cycles the process must not grow: no thread, no open file, and no memory
// beyond a small allowance may be left behind by a closed editor.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int cycles = 20;
constexpr int warmUpCycles = 3;
constexpr int openMilliseconds = 150;

std::unique_ptr<juce::AudioPluginInstance> loadBundle()
{
    // The binary sits at KESTRAMON.vst3/Contents/<arch>/KESTRAMON.so.
    const auto bundle = juce::File (KESTRAMON_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    if (types.isEmpty())
        return {};
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

//==============================================================================
// What the process holds, read from the kernel's view of it.
struct ProcessFigures
{
    double residentMiB = 0; // pages in memory, shared libraries included
    double heapMiB = 0;     // live heap blocks, where the allocator can tell (sanitizer builds)
    int threads = 0;
    int openFiles = 0;

    static int entriesIn (const char* directory)
    {
        std::error_code error;
        int count = 0;
        for (std::filesystem::directory_iterator it (directory, error), end; ! error && it != end; it.increment (error))
            ++count;
        return count;
    }

    static ProcessFigures now()
    {
        ProcessFigures f;
        std::ifstream statm ("/proc/self/statm");
        long totalPages = 0, residentPages = 0;
        statm >> totalPages >> residentPages;
        f.residentMiB = (double) residentPages * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
       #if KESTRAMON_HOST_UNDER_ASAN
        f.heapMiB = (double) __sanitizer_get_current_allocated_bytes() / (1024.0 * 1024.0);
       #endif
        f.threads = entriesIn ("/proc/self/task");
        f.openFiles = entriesIn ("/proc/self/fd"); // the directory's own descriptor is in every count alike
        return f;
    }

    std::string describe() const
    {
        std::ostringstream s;
        s.setf (std::ios::fixed);
        s.precision (1);
        s << "RSS " << residentMiB << " MiB";
       #if KESTRAMON_HOST_UNDER_ASAN
        s << ", live heap " << heapMiB << " MiB";
       #endif
        s << ", " << threads << " threads, " << openFiles << " open files";
        return s.str();
    }
};

//==============================================================================
// Plays a bass line through the hosted plug-in in real time on a thread of its
// own, as a host's audio callback would, and keeps account of what came out.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p), worker ([this] { run(); }) {}

    ~AudioThread()
    {
        quit = true;
        worker.join();
    }

    long long blocks() const { return blocksDone.load(); }
    long long nonFiniteSamples() const { return nonFinite.load(); }
    float peak() const { return peakOut.load(); }

private:
    void run()
    {
        testsupport::BassSignal bass (sampleRate);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::microseconds ((long long) (1.0e6 * blockSize / sampleRate));
        auto due = std::chrono::steady_clock::now();

        while (! quit)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float x = bass.next();
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, x);
            }
            midi.clear();
            plugin.processBlock (buffer, midi);

            float blockPeak = 0.0f;
            long long bad = 0;
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                {
                    const float y = buffer.getSample (c, i);
                    if (! std::isfinite (y))
                        ++bad;
                    else
                        blockPeak = std::max (blockPeak, std::abs (y));
                }
            nonFinite += bad;
            if (blockPeak > peakOut.load())
                peakOut = blockPeak;
            ++blocksDone;

            // Keep the pace of a sound card; a slow (sanitized) build that falls
            // behind carries on from now instead of catching up in a burst.
            due += period;
            const auto t = std::chrono::steady_clock::now();
            if (due < t)
                due = t;
            else
                std::this_thread::sleep_until (due);
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> quit { false };
    std::atomic<long long> blocksDone { 0 }, nonFinite { 0 };
    std::atomic<float> peakOut { 0.0f };
    std::thread worker;
};

//==============================================================================
// Reads back what the X server shows, on a connection of its own.
class ScreenReader
{
public:
    ScreenReader() : display (XOpenDisplay (nullptr)) {}
    ~ScreenReader()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool ok() const { return display != nullptr; }

    // Distinct pixel values in the part of `physicalArea` that lies on the screen,
    // sampled every other pixel and counted up to `enough`. Tests running beside
    // this one may share the display, so `topLevel` is raised above their windows
    // first (a plain request, which takes effect at once without a window manager).
    int distinctColours (::Window topLevel, juce::Rectangle<int> physicalArea, int enough) const
    {
        XRaiseWindow (display, topLevel);
        const auto screen = juce::Rectangle<int> (DisplayWidth (display, DefaultScreen (display)),
                                                  DisplayHeight (display, DefaultScreen (display)));
        const auto area = physicalArea.getIntersection (screen);
        if (area.isEmpty())
            return 0;
        XSync (display, False);
        auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        std::unordered_set<unsigned long> seen;
        for (int y = 0; y < area.getHeight() && (int) seen.size() < enough; y += 2)
            for (int x = 0; x < area.getWidth(); x += 2)
                seen.insert (XGetPixel (image, x, y));
        XDestroyImage (image);
        return (int) seen.size();
    }

    // The size of the innermost window under `topLevel`: the plug-in's own window,
    // which the host's frame embeds in a window of its own.
    juce::Rectangle<int> innermostWindowSize (::Window topLevel) const
    {
        int deepest = -1;
        juce::Rectangle<int> size;
        visit (topLevel, 0, deepest, size);
        return size;
    }

private:
    void visit (::Window window, int depth, int& deepest, juce::Rectangle<int>& size) const
    {
        if (depth > deepest)
        {
            ::Window root;
            int x, y;
            unsigned int width, height, border, bitDepth;
            if (XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &bitDepth))
            {
                deepest = depth;
                size = { (int) width, (int) height };
            }
        }
        ::Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;
        for (unsigned int i = 0; i < count; ++i)
            visit (children[i], depth + 1, deepest, size);
        if (children != nullptr)
            XFree (children);
    }

    Display* display;
    JUCE_DECLARE_NON_COPYABLE (ScreenReader)
};

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Until the plug-in draws, its area shows the host frame's black fill or what lay
// beneath: one or two colours. Its drawing (panels, text, anti-aliased edges)
// shows hundreds.
constexpr int drawnColours = 8;

// Puts the plug-in's editor on the desktop in a window of the host's and lets
// it settle there.
std::unique_ptr<juce::DocumentWindow> showInHostWindow (juce::AudioProcessorEditor* editor)
{
    auto window = std::make_unique<juce::DocumentWindow> ("KESTRAMON", juce::Colours::darkgrey, 0, true);
    window->setContentOwned (editor, true);
    window->setTopLeftPosition (0, 0);
    window->setVisible (true);
    pump (openMilliseconds);
    return window;
}

struct CycleResult
{
    bool opened = false;
    juce::Rectangle<int> editorSize;
    int colours = 0;
};

// Opens the plug-in's editor in a window on the desktop, runs the message loop
// while it shows, and closes it the way a host does: the editor is deleted
// while its window is still on the desktop, then the window.
CycleResult openShowAndClose (juce::AudioPluginInstance& plugin, const ScreenReader& screen)
{
    CycleResult result;
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
        return result;

    auto window = showInHostWindow (editor);

    // The plug-in draws through its own connection to the display, driven by the
    // host's run loop; a slow (sanitized) build may need longer than the pause.
    auto* peer = window->getPeer();
    if (peer == nullptr)
        return result;
    const auto topLevel = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (editor->getScreenBounds());
    testsupport::waitUntil ([&]
    {
        result.colours = screen.distinctColours (topLevel, physical, drawnColours);
        return result.colours >= drawnColours;
    }, true);

    result.opened = editor->isShowing() && plugin.getActiveEditor() == editor;
    result.editorSize = editor->getLocalBounds();

    window->clearContentComponent();
    window.reset();
    // Deletions the framework posts as messages happen before anything is counted.
    pump (50);
    return result;
}

bool displayAvailable()
{
    const char* name = std::getenv ("DISPLAY");
    return name != nullptr && *name != 0 && desktop_windows::prepare();
}
} // namespace

TEST (EditorHost, OpensAndClosesTwentyTimesWhileAudioRunsWithoutLeavingAnythingBehind)
{
    if (! displayAvailable())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";

    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (sampleRate, blockSize);

    ScreenReader screen;
    ASSERT_TRUE (screen.ok());

    ProcessFigures afterWarmUp, last;
    {
        AudioThread audio (*plugin);

        for (int cycle = 1; cycle <= cycles; ++cycle)
        {
            SCOPED_TRACE ("cycle " + std::to_string (cycle));
            const auto blocksBefore = audio.blocks();
            const auto r = openShowAndClose (*plugin, screen);

            ASSERT_TRUE (r.opened) << "the editor did not show in its window";
            // The host's frame starts at 10 x 10 and takes the size the plug-in's view reports.
            EXPECT_GT (r.editorSize.getWidth(), 100);
            EXPECT_GT (r.editorSize.getHeight(), 100);
            // Each cycle waits up to seconds for the drawing: one failure is enough.
            ASSERT_GE (r.colours, drawnColours) << "the plug-in drew nothing into its window";
            EXPECT_EQ (plugin->getActiveEditor(), nullptr);
            EXPECT_GT (audio.blocks(), blocksBefore) << "audio stalled while the editor opened or closed";

            if (cycle == warmUpCycles)
                afterWarmUp = ProcessFigures::now();
        }
        last = ProcessFigures::now();

        EXPECT_EQ (audio.nonFiniteSamples(), 0);
        EXPECT_GT (audio.peak(), 0.0f) << "the plug-in played nothing";
        std::cout << "[ figures  ] " << audio.blocks() << " audio blocks processed\n";
    }
    plugin->releaseResources();

    std::cout << "[ figures  ] after cycle " << warmUpCycles << ": " << afterWarmUp.describe() << "\n"
              << "[ figures  ] after cycle " << cycles << ": " << last.describe() << std::endl;

    // Threads and descriptors are whole things: a closed editor that leaves one
    // behind leaves one per opening, so nothing is tolerated.
    EXPECT_EQ (last.threads, afterWarmUp.threads);
    EXPECT_EQ (last.openFiles, afterWarmUp.openFiles);

    // Memory moves a little without leaking (allocator arenas, caches filled on
    // first use of a glyph or a size). 8 MiB is under two of the editor's window
    // images (1380 x 900 x 4 bytes is 4.7 MiB), so keeping closed editors' images
    // fails it, and so does any loss of half a MiB or more per opening over the
    // seventeen counted.
    constexpr double allowanceMiB = 8.0;
   #if KESTRAMON_HOST_UNDER_ASAN
    // The sanitizer holds freed blocks back in quarantine, so the resident size
    // grows by design there; the allocator's count of live blocks is the measure.
    EXPECT_LE (last.heapMiB - afterWarmUp.heapMiB, allowanceMiB);
   #else
    EXPECT_LE (last.residentMiB - afterWarmUp.residentMiB, allowanceMiB);
   #endif
}

// A host resizes the plug-in's view the VST3 way: it asks checkSizeConstraint for
// the nearest size the view accepts, then hands that size to onSize (the
// framework's hosting does both whenever its frame is resized). Requests of any
// shape end at the editor's proportions, in the host's frame and in the
// plug-in's own window alike.
TEST (EditorHost, ResizeRequestsEndAtTheEditorsShape)
{
    if (! displayAvailable())
        GTEST_SKIP() << "no X display (run under xvfb-run -a)";

    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);
    ScreenReader screen;
    ASSERT_TRUE (screen.ok());
    auto* editor = plugin->createEditorIfNeeded();
    ASSERT_NE (editor, nullptr);

    auto window = showInHostWindow (editor);
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto topLevel = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (1380, 900));

    for (auto request : { juce::Point<int> (1800, 720), juce::Point<int> (1600, 900), juce::Point<int> (1100, 1180),
                          juce::Point<int> (1060, 720), juce::Point<int> (1800, 1180) })
    {
        SCOPED_TRACE (request.toString());
        editor->setSize (request.x, request.y);
        const auto reached = editor->getLocalBounds();
        EXPECT_TRUE (EditorShape::isAllowed (reached)) << reached.toString();

        // The plug-in resizes its window through its own connection to the display.
        const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (reached);
        juce::Rectangle<int> inner;
        testsupport::waitUntil ([&]
        {
            inner = screen.innermostWindowSize (topLevel);
            return inner.getWidth() == physical.getWidth();
        }, true);
        EXPECT_EQ (inner.getWidth(), physical.getWidth());
        EXPECT_EQ (inner.getHeight(), physical.getHeight());
        EXPECT_EQ (editor->getLocalBounds(), reached) << "the size moved again after the host settled it";
    }

    window->clearContentComponent();
    window.reset();
    pump (50);
}
