/*
 * Checks that CachedSegmentedMeter draws what drawSegmentedMeter draws directly. Both are rendered
 * onto black canvases, and the test counts pixels that differ by more than six levels in any
 * channel. A rectangle with no positive width must draw nothing. One CachedSegmentedMeter is
 * reused for every case, so its cache is exercised as the rectangle, segment count, value and
 * colour change between calls.
 */
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui/theme/CachedSegmentedMeter.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Palette.h"

namespace
{
// Pixels whose colour differs by more than a few levels in any channel.
int clearlyDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    // Both images are taken to be the same size; only a's dimensions bound the loops.
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()));
            // A threshold of 6 tolerates antialiasing and rounding noise. A pixel counts once
            // however many of its channels differ.
            count += d > 6 ? 1 : 0;
        }
    return count;
}

TEST (CachedSegmentedMeter, LooksLikeTheMeterItCaches)
{
    struct Case
    {
        juce::Rectangle<float> r;
        int segments;
    };
    // Fractional origins and sizes, one vertical meter and different segment counts place the
    // meter off the pixel grid. The values 0 and 1.7 probe the empty and over-full ends.
    const Case cases[] = { { { 10.3f, 12.6f, 180.0f, 9.0f }, 20 }, { { 20.0f, 8.0f, 14.0f, 120.0f }, 12 }, { { 5.0f, 5.0f, 90.5f, 7.2f }, 14 } };
    CachedSegmentedMeter cached;
    for (const auto& c : cases)
        for (float value : { 0.0f, 0.05f, 0.5f, 0.84f, 1.0f, 1.7f })
            for (auto colour : { Palette::mintGlow, Palette::hotPink })
            {
                const auto direct = ImageProbe::render (ImageProbe::blackCanvas (220, 150),
                                                        [&] (juce::Graphics& g) { drawSegmentedMeter (g, c.r, value, c.segments, colour); });
                const auto fromCache = ImageProbe::render (ImageProbe::blackCanvas (220, 150),
                                                           [&] (juce::Graphics& g) { cached.draw (g, c.r, value, c.segments, colour); });
                // Only the faint halo in the gap where lit meets unlit may differ:
                // two columns across the meter's thickness and its halo.
                const int thickness = (int) std::ceil (juce::jmin (c.r.getWidth(), c.r.getHeight())) + 4;
                EXPECT_LE (clearlyDifferentPixels (direct, fromCache), 2 * thickness)
                    << c.r.toString() << " value " << value;
            }
}

TEST (CachedSegmentedMeter, DrawsNothingWithoutArea)
{
    CachedSegmentedMeter cached;
    const auto image = ImageProbe::render (ImageProbe::transparentCanvas (50, 50), [&] (juce::Graphics& g)
    {
        // Zero and negative widths both count as having no area.
        cached.draw (g, { 10.0f, 10.0f, 0.0f, 10.0f }, 1.0f, 10, Palette::mintGlow);
        cached.draw (g, { 10.0f, 10.0f, -5.0f, 10.0f }, 1.0f, 10, Palette::mintGlow);
    });
    EXPECT_TRUE (ImageProbe::drawnBounds (image).isEmpty());
}
} // namespace
