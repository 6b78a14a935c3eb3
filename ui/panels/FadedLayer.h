#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture drawn once into an image and blitted at an opacity chosen per
// frame: a glow whose shape is fixed and whose strength follows the audio.
// Like CachedLayer, it is redrawn only when its area, the pixel scale or the
// caller's key changes; drawing it allocates nothing. A picture that covers its
// whole area can be kept without an alpha channel, which blits faster.
class FadedLayer
{
public:
    explicit FadedLayer (juce::Image::PixelFormat formatToUse = juce::Image::ARGB) : format (formatToUse) {}

    template <typename PaintFunction>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::int64 key, float opacity, PaintFunction&& paintLayer)
    {
        if (area.isEmpty() || ! (opacity > 0.0f))
            return;

        const float pixelScale = juce::jlimit (0.25f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
        if (! image.isValid() || area != cachedArea || pixelScale != cachedScale || key != cachedKey)
        {
            image = juce::Image (format, juce::roundToInt ((float) area.getWidth() * pixelScale),
                                 juce::roundToInt ((float) area.getHeight() * pixelScale), true);
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (pixelScale));
            paintLayer (ig);
            cachedArea = area;
            cachedScale = pixelScale;
            cachedKey = key;
            ++rebuilds;
        }
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (juce::jmin (opacity, 1.0f));
        g.drawImage (image, area.toFloat());
    }

    int rebuildCount() const noexcept { return rebuilds; }

private:
    juce::Image::PixelFormat format;
    juce::Image image;
    juce::Rectangle<int> cachedArea;
    float cachedScale = 0.0f;
    juce::int64 cachedKey = 0;
    int rebuilds = 0;
};
