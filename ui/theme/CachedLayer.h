#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture of what does not move (a card, a scale, a texture), drawn once into
// an image and then blitted, until its area, the pixel scale of the screen or
// the caller's key (language, accent, state shown) changes. Painting a cached
// layer allocates nothing; rebuilding it allocates one image.
class CachedLayer
{
public:
    // Draws the layer over `area`; calls paintLayer (juce::Graphics&) with a
    // context whose origin is the area's top-left only when the image is stale.
    template <typename PaintFunction>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::int64 key, PaintFunction&& paintLayer)
    {
        if (area.isEmpty())
            return;

        const float pixelScale = juce::jlimit (0.25f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
        if (! image.isValid() || area.getWidth() != cachedWidth || area.getHeight() != cachedHeight
            || pixelScale != cachedScale || key != cachedKey)
        {
            image = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) area.getWidth() * pixelScale),
                                 juce::roundToInt ((float) area.getHeight() * pixelScale), true);
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (pixelScale));
            paintLayer (ig);
            cachedWidth = area.getWidth();
            cachedHeight = area.getHeight();
            cachedScale = pixelScale;
            cachedKey = key;
            ++rebuilds;
        }
        g.setOpacity (1.0f);
        g.drawImage (image, area.toFloat());
    }

    // Forces the next draw to repaint the layer.
    void invalidate() { image = {}; }

    // How often the layer was repainted (the benchmark and tests read it).
    int rebuildCount() const noexcept { return rebuilds; }

private:
    juce::Image image;
    int cachedWidth = 0, cachedHeight = 0;
    float cachedScale = 0.0f;
    juce::int64 cachedKey = 0;
    int rebuilds = 0;
};
