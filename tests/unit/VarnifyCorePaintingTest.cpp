/*
 * Checks that three cached drawing helpers give the pixels of the direct drawing calls: a tick
 * ring kept as lit and unlit pictures, dot sprites shared across sizes and subpixel places, and a
 * layer painted once and blitted at an opacity. Each test draws both ways onto matching panelNight
 * backdrops and compares them channel by channel. Rebuild counts, sprite counts and paint counts
 * check how often pictures are made.
 */
#include <gtest/gtest.h>

#include "ui/panels/CachedTickRing.h"
#include "ui/panels/DotSprites.h"
#include "ui/panels/FadedLayer.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Palette.h"

// The cheaper ways the adaptive core draws its scales, dots and glows give the
// pixels of the plain drawing calls they stand for.
namespace
{
// The panelNight fill gives every pixel a known colour before drawing, so differences and ink come
// only from what was drawn.
juce::Image backdrop (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (Palette::panelNight);
    return image;
}

// largest holds the worst single-channel difference seen at any pixel, and total holds the sum of
// those per-pixel differences.
struct Difference
{
    int largest = 0;
    long total = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            // A pixel's difference is its worst channel, so channel differences of (3, 1, 2) give
            // 3.
            const int delta = juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                          std::abs ((int) p.getBlue() - (int) q.getBlue()));
            d.largest = juce::jmax (d.largest, delta);
            d.total += delta;
        }
    return d;
}

// Sums the red channel over the whole image. Since the backdrop's red is the same everywhere,
// subtracting width times height times that red leaves the amount a drawing added.
long ink (const juce::Image& image)
{
    long sum = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, y).getRed();
    return sum;
}
} // namespace

// The centre sits off the pixel grid, and the values run from 0 to 1 with several close to each
// end, comparing the cached ring with drawTickRing over 96 ticks between radii 86 and 96.
TEST (VarnifyCorePainting, CachedTickRingGivesThePixelsOfTheTickRing)
{
    const juce::Point<float> centre (120.3f, 118.6f);
    CachedTickRing ring;
    ring.setGeometry (centre, 86.0f, 96.0f, 96, Palette::hotPink);
    for (float value : { 0.0f, 0.004f, 0.006f, 0.3f, 0.5f, 0.97f, 0.9949f, 0.995f, 1.0f })
    {
        auto cached = backdrop (240, 240);
        auto direct = backdrop (240, 240);
        {
            juce::Graphics g (cached);
            ring.draw (g, value);
        }
        {
            juce::Graphics g (direct);
            drawTickRing (g, centre, 86.0f, 96.0f, 0.0f, juce::MathConstants<float>::twoPi, 96, value, Palette::hotPink);
        }
        // The same pixels, up to the rounding of blending through an image.
        EXPECT_LE (compare (cached, direct).largest, 2) << value;
    }
    // The nine values together made exactly two pictures, so changing the value reuses them.
    EXPECT_EQ (ring.rebuildCount(), 2);   // one lit and one unlit picture for every value

    // litTicks clamps its input: 7 gives the same 95 as 1, and -1 gives the same 0 as 0. Half of
    // 96 gives 48.
    EXPECT_EQ (CachedTickRing::litTicks (96, 0.0f), 0);
    EXPECT_EQ (CachedTickRing::litTicks (96, 0.5f), 48);
    EXPECT_EQ (CachedTickRing::litTicks (96, 1.0f), 95);
    EXPECT_EQ (CachedTickRing::litTicks (96, 7.0f), 95);
    EXPECT_EQ (CachedTickRing::litTicks (96, -1.0f), 0);
}

// Six diameters at four subpixel offsets make 24 dots, each drawn in a fresh frame. Each must
// match fillEllipse within 40 per channel at any pixel, and its total ink must be within 12% of
// the drawn amount plus 40.
TEST (VarnifyCorePainting, DotSpritesLookLikeFilledEllipses)
{
    DotSprites dots;
    for (float diameter : { 0.6f, 1.3f, 2.4f, 3.7f, 7.9f, 12.5f })
        for (float offset : { 0.0f, 0.13f, 0.5f, 0.87f })
        {
            const juce::Point<float> centre (20.0f + offset, 21.0f + 0.5f * offset);
            auto sprite = backdrop (48, 48);
            auto direct = backdrop (48, 48);
            {
                juce::Graphics g (sprite);
                dots.beginFrame();
                dots.draw (g, centre, diameter, Palette::mintGlow, 0.6f);
            }
            {
                juce::Graphics g (direct);
                g.setColour (withAlphaFraction (Palette::mintGlow, 0.6f));
                g.fillEllipse (centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter);
            }
            // Placed and sized to an eighth of a pixel: only the soft edge may differ a little.
            const auto d = compare (sprite, direct);
            EXPECT_LE (d.largest, 40) << diameter << " " << offset;
            // The drawn amount is floored at 1, so the tolerance stays positive even when the
            // direct dot barely marks the backdrop.
            const double drawn = (double) juce::jmax (1L, std::abs (ink (direct) - 48L * 48L * (long) Palette::panelNight.getRed()));
            EXPECT_LT ((double) std::abs (ink (sprite) - ink (direct)), 0.12 * drawn + 40.0) << diameter << " " << offset;
        }
    // The 24 draws made between 17 and 24 pictures.
    EXPECT_GT (dots.size(), 16u);   // sizes and places that round to the same quarter pixel share a picture
    EXPECT_LE (dots.size(), 24u);
}

// Forty dots of distinct diameters in one frame create only newPicturesPerFrame pictures, yet each
// still has red above 150 at its centre. A dot drawn under a 2x transform adds no picture and
// leaves exact hotPink at its scaled centre.
TEST (VarnifyCorePainting, DotsBeyondTheFramesBudgetOrInAScaledContextAreFilledAsPaths)
{
    DotSprites dots;
    dots.beginFrame();
    auto image = backdrop (300, 40);
    juce::Graphics g (image);
    for (int i = 0; i < 40; ++i)
        dots.draw (g, { 5.0f + 7.0f * (float) i, 20.0f }, 2.0f + 0.25f * (float) i, Palette::hotPink, 0.8f);
    EXPECT_EQ (dots.size(), (size_t) DotSprites::newPicturesPerFrame);
    // Every dot was drawn, with or without its picture.
    for (int i = 0; i < 40; ++i)
        EXPECT_GT (image.getPixelAt (5 + 7 * i, 20).getRed(), 150) << i;

    auto scaled = backdrop (80, 80);
    juce::Graphics sg (scaled);
    sg.addTransform (juce::AffineTransform::scale (2.0f));
    dots.beginFrame();
    dots.draw (sg, { 20.0f, 20.0f }, 5.0f, Palette::hotPink, 1.0f);
    EXPECT_EQ (dots.size(), (size_t) DotSprites::newPicturesPerFrame);
    EXPECT_EQ (scaled.getPixelAt (40, 40), Palette::hotPink);
}

// The paint callback runs once across all four opacities. The inside pixel must blend from
// panelNight toward white by the opacity, so 0.5 lands halfway within 2. The pixel at (2, 2),
// outside the layer's rectangle, must stay panelNight.
TEST (VarnifyCorePainting, FadedLayerIsDrawnOnceAndBlittedAtTheOpacityAsked)
{
    FadedLayer layer;
    int paints = 0;
    const auto paint = [&paints] (juce::Graphics& g)
    {
        ++paints;
        g.fillAll (Palette::white);
    };
    for (float opacity : { 1.0f, 0.5f, 0.0f, 0.25f })
    {
        auto image = backdrop (20, 20);
        {
            juce::Graphics g (image);
            layer.draw (g, { 5, 5, 10, 10 }, 7, opacity, paint);
        }
        const int expected = juce::roundToInt ((float) Palette::panelNight.getRed()
                                               + opacity * (255.0f - (float) Palette::panelNight.getRed()));
        EXPECT_NEAR (image.getPixelAt (10, 10).getRed(), expected, 2) << opacity;
        EXPECT_EQ (image.getPixelAt (2, 2), Palette::panelNight);
    }
    EXPECT_EQ (paints, 1);
    EXPECT_EQ (layer.rebuildCount(), 1);
}
