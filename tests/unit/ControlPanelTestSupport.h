#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Helpers for tests of the control panels.
namespace control_panel_testing
{
// Delivers the asynchronous parts of a click (triggerClick posts the click).
inline void pumpMessages (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

// Installed on a visible parent, it counts every repaint that reaches the
// parent: the component's own and those of all its children.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}
};

// The counter is owned by the component from then on.
inline RepaintCounter& installRepaintCounter (juce::Component& parent)
{
    auto* counter = new RepaintCounter();
    parent.setCachedComponentImage (counter);
    counter->count = 0;
    return *counter;
}

// Sum over a region of (red - green): positive where pink dominates, negative where mint does.
inline juce::int64 redOverGreen (const juce::Image& image, juce::Rectangle<int> region)
{
    juce::int64 sum = 0;
    const auto r = region.getIntersection (image.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            sum += (int) c.getRed() - (int) c.getGreen();
        }
    return sum;
}

// Number of pixels that differ between two images of the same size inside a region.
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region)
{
    int n = 0;
    const auto r = region.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    for (int y = r.getY(); y < r.getBottom(); ++y)
        for (int x = r.getX(); x < r.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++n;
    return n;
}

// Number of pixels with any opacity.
inline int paintedPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ++n;
    return n;
}
} // namespace control_panel_testing
