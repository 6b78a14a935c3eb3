// Paint cost of the editor's heaviest picture, the adaptive-core panel, in the
// release build with the bass riff playing: the panel is stepped once per
// editor tick (three blocks of 512 samples at 48 kHz) and painted into an image
// the size of the panel, as the software renderer paints it on screen.
//
// Prints, per editor size, the median, the 95th percentile and the worst of the
// measured frames:
// CPU time of the measuring thread for the paint alone and for the animation
// step alone (time the thread spent preempted by other work does not count).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "benchmark/EditorPaintCost.h"
#include "engine/KelzorAudioProcessor.h"
#include "support/BassRiff.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorShape.h"
#include "ui/panels/VarnifyCoreComponent.h"


namespace
{
constexpr double tickSeconds = 0.032;
constexpr int warmUpFrames = 60;
constexpr int measuredFrames = 400;

struct Stats
{
    double median = 0.0, p95 = 0.0, worst = 0.0;
};

double threadMilliseconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return 1.0e3 * (double) t.tv_sec + 1.0e-6 * (double) t.tv_nsec;
}

Stats statsOf (std::vector<double> ms)
{
    std::sort (ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back() };
}

void measureAt (juce::Point<int> editorSize, bool playing)
{
    KelzorAudioProcessor processor;
    juce::Component editor;   // stands in for the editor: the panel takes its scale from this width
    editor.setSize (editorSize.x, editorSize.y);
    VarnifyCoreComponent panel (processor);
    const auto bounds = EditorLayout::forSize (editorSize.x, editorSize.y).varnifyCore;
    editor.addAndMakeVisible (panel);
    panel.setBounds (bounds);
    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);

    double riffTime = 0.0;
    bool riffFound = true;
    std::vector<double> paintMs, stepMs;
    for (int frame = 0; frame < warmUpFrames + measuredFrames; ++frame)
    {
        if (playing)
        {
            riffFound = bass_riff::play (processor, riffTime, tickSeconds) && riffFound;
            riffTime = std::fmod (riffTime + tickSeconds, 14.0);
        }

        const double stepStart = threadMilliseconds();
        panel.advanceAnimation ((float) tickSeconds);
        const double paintStart = threadMilliseconds();
        {
            juce::Graphics g (image);
            panel.paintEntireComponent (g, true);
        }
        const double paintEnd = threadMilliseconds();
        if (frame >= warmUpFrames)
        {
            stepMs.push_back (paintStart - stepStart);
            paintMs.push_back (paintEnd - paintStart);
        }
    }

    const auto paint = statsOf (paintMs);
    const auto step = statsOf (stepMs);
    std::printf ("| %4dx%-4d | %3dx%-3d | %-7s | %8.2f | %8.2f | %9.2f | %8.3f | %8.3f |\n", editorSize.x, editorSize.y,
                 bounds.getWidth(), bounds.getHeight(), playing ? (riffFound ? "riff" : "NO RIFF") : "silent", paint.median, paint.p95,
                 paint.worst, step.median, step.worst);
    std::fflush (stdout);
}
} // namespace

void measureVarnifyCorePaint()
{
    std::printf ("\nAdaptive-core panel, %d frames per row after %d frames of warm-up (times in ms)\n\n", measuredFrames, warmUpFrames);
    std::printf ("| %-9s | %-7s | %-7s | %8s | %8s | %9s | %8s | %8s |\n", "editor", "panel", "input", "paint md", "paint 95%",
                 "paint max", "step md", "step max");
    std::printf ("|-----------|---------|---------|----------|----------|-----------|----------|----------|\n");
    for (auto size : { juce::Point<int> (EditorShape::initialWidth, EditorShape::initialHeight),
                       juce::Point<int> (EditorShape::maximumWidth, EditorShape::maximumHeight),
                       juce::Point<int> (EditorShape::minimumWidth, EditorShape::minimumHeight) })
    {
        measureAt (size, true);
        measureAt (size, false);
    }
}
