#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Helpers for tests that render drawing code into an image and look at the pixels.
namespace ImageProbe
{
// A transparent ARGB canvas; anything drawn on it leaves a pixel with alpha.
inline juce::Image transparentCanvas (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

// An opaque black canvas, for reading colours without blending against nothing.
inline juce::Image blackCanvas (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::black);
    return image;
}

inline juce::Image render (juce::Image image, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Graphics g (image);
    draw (g);
    return image;
}

// The smallest rectangle holding every pixel with any alpha (empty when none).
inline juce::Rectangle<int> drawnBounds (const juce::Image& image)
{
    juce::Rectangle<int> found;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }
    return found;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The smallest rectangle holding every pixel that differs between two images.
inline juce::Rectangle<int> differingBounds (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> found;
    bool any = false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }
    return found;
}
// The pixels of `area` (clipped to the image) for which `predicate` holds.
template <typename Predicate>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate&& predicate)
{
    area = area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                ++count;
    return count;
}
} // namespace ImageProbe
