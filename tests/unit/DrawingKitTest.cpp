/*
 * Pixel-level unit tests for the drawing kit's free functions: each test draws into an off-screen
 * image through ImageProbe's render helper, then checks pixels, drawn bounds or path vertices
 * against values worked out from the kit's layout rules. A table binds every rectangle-based
 * function to fixed arguments and to the pixels it may spill past its rectangle. That table drives
 * the shared checks for rectangles without area and for staying in bounds. The remaining tests
 * each cover one function, reading the green channel as the signal for mint accents and red minus
 * green for pink ones, on black or transparent canvases where both start at zero.
 */
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"

#include <cmath>

using ImageProbe::blackCanvas;
using ImageProbe::drawnBounds;
using ImageProbe::render;
using ImageProbe::samePixels;
using ImageProbe::transparentCanvas;

namespace
{
using DrawInRect = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

// Lets the generic tests call any kit function with only a Graphics context and a rectangle, and
// report it by name when an expectation fails.
struct KitFunction
{
    const char* name;
    DrawInRect draw;
    // How far the function may draw past its rectangle by design (shadows cast
    // downward, strokes centred on the outline, the glow around lit segments),
    // in whole pixels: left, top, right, bottom.
    int spillLeft, spillTop, spillRight, spillBottom;
};

// Built at scale 1 so that metric-based sizes (shadow offset, stroke width) match the spill
// figures below. A function added here is checked by both the no-area test and the stays-inside
// test, so its spills must cover everything it draws outside its rectangle.
std::vector<KitFunction> everyRectangleFunction()
{
    // Captured by value in the lambdas that use it, so the table stays usable after this function
    // returns.
    const auto m = makeUiMetrics (1.0f);
    return {
        // The drop shadow reaches 3.2 s below; the border stroke (2 px) sits half outside.
        { "drawPanelCard", [m] (auto& g, auto r) { drawPanelCard (g, r, m, Palette::mintGlow, true, 1.0f); }, 1, 1, 1, 5 },
        { "drawSectionHeader", [m] (auto& g, auto r) { drawSectionHeader (g, r, "Section title", m, Palette::hotPink); }, 0, 0, 0, 0 },
        // The shadow copy is shifted right by 0.25 t and down by 0.6 t (t = 2).
        { "drawFramedPanel", [] (auto& g, auto r) { drawFramedPanel (g, r, 10.0f, 2.0f, Palette::mintGlow, Palette::hotPink); }, 1, 0, 1, 2 },
        { "drawScanlineTexture", [] (auto& g, auto r) { drawScanlineTexture (g, r, 1.0f); }, 0, 0, 0, 0 },
        { "drawGlow", [] (auto& g, auto r) { drawGlow (g, r, 10.0f, 12.0f, Palette::mintGlow); }, 0, 0, 0, 0 },
        { "drawPanelSheen", [] (auto& g, auto r) { drawPanelSheen (g, r, 10.0f, 1.0f); }, 0, 0, 0, 0 },
        // A lit segment's halo is 1.5 larger on every side.
        { "drawSegmentedMeter", [] (auto& g, auto r) { drawSegmentedMeter (g, r, 1.0f, 12, Palette::mintGlow); }, 2, 2, 2, 2 },
        // The shadow circle is 1.5 b lower than the disc (b = 2).
        { "drawOrb sine", [] (auto& g, auto r) { drawOrb (g, r, orbSine, Palette::mintGlow, 2.0f); }, 0, 0, 0, 4 },
        { "drawOrb rings", [] (auto& g, auto r) { drawOrb (g, r, orbRings, Palette::mintGlow, 2.0f); }, 0, 0, 0, 4 },
        { "drawOrb hill", [] (auto& g, auto r) { drawOrb (g, r, orbHill, Palette::mintGlow, 2.0f); }, 0, 0, 0, 4 },
        { "drawOrb pulse", [] (auto& g, auto r) { drawOrb (g, r, orbPulse, Palette::mintGlow, 2.0f); }, 0, 0, 0, 4 },
        { "drawOrb arcs", [] (auto& g, auto r) { drawOrb (g, r, orbArcs, Palette::mintGlow, 2.0f); }, 0, 0, 0, 4 },
    };
}

// Pixel brightness of the green channel (every accent used here is green-rich).
int greenAt (const juce::Image& image, int x, int y)
{
    // On a black canvas an unlit pixel keeps green near 0 while a lit mint segment raises it; the
    // meter tests compare this value against 120 for lit and 60 for unlit.
    return image.getPixelAt (x, y).getGreen();
}

// Returns the positions of the first `count` start and line elements in path order, skipping
// curves and closes; it returns fewer points when the path has fewer such elements.
std::vector<juce::Point<float>> firstVertices (const juce::Path& path, int count)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);
    // The size check comes first so the iterator is not advanced once enough points have been
    // collected.
    while ((int) points.size() < count && it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}
} // namespace

// A rectangle with positive width and height, even a fractional 0.5, must come back unchanged. A
// zero or negative side on either axis must yield the default empty rectangle.
TEST (DrawingKit, NonEmptyBoundsKeepsOnlyRectanglesWithArea)
{
    EXPECT_EQ (nonEmptyBounds ({ 3.0f, 4.0f, 10.0f, 0.5f }), juce::Rectangle<float> (3.0f, 4.0f, 10.0f, 0.5f));
    for (auto r : { juce::Rectangle<float> (3.0f, 4.0f, 0.0f, 5.0f), juce::Rectangle<float> (3.0f, 4.0f, 5.0f, 0.0f),
                    juce::Rectangle<float> (3.0f, 4.0f, -5.0f, 5.0f), juce::Rectangle<float> (3.0f, 4.0f, 5.0f, -1.0f) })
        EXPECT_EQ (nonEmptyBounds (r), juce::Rectangle<float>()) << r.toString();
}

TEST (DrawingKit, HashNoiseKnownValues)
{
    // Fixed expected outputs pin the hash, so any change to its formula shows up here; each
    // expected value is an exact fraction of 65535.
    EXPECT_EQ (hashNoise (0, 0), 0.0f);
    EXPECT_EQ (hashNoise (1, 0), 7079.0f / 65535.0f);
    EXPECT_EQ (hashNoise (0, 1), 36074.0f / 65535.0f);

    // Negative coordinates wrap as unsigned and still land in 0..1.
    for (int v : { -1, -100000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        // The negation is done in unsigned arithmetic, so the smallest int maps back to itself
        // instead of overflowing; for example, v = -1 gives w = 1 and v = INT_MAX gives w =
        // -INT_MAX.
        const int w = (int) (0u - (unsigned) v); // -v, wrapping for the smallest int
        const float n = hashNoise (v, w);
        EXPECT_GE (n, 0.0f);
        EXPECT_LE (n, 1.0f);
        // Two calls with the same input must agree, which shows no state is carried between calls.
        EXPECT_EQ (n, hashNoise (v, w)) << "stateless";
    }
}

TEST (DrawingKit, ChamferedRectCutIsLimitedAndNegativeMeansNone)
{
    // A negative cut must leave the corners square: the first vertex is the top-left corner and
    // the next two are both expected at the top-right corner.
    const auto plain = firstVertices (makeChamferedRect ({ 10.0f, 20.0f, 50.0f, 20.0f }, -3.0f), 3);
    ASSERT_EQ (plain.size(), 3u);
    EXPECT_EQ (plain[0], juce::Point<float> (10.0f, 20.0f));
    EXPECT_EQ (plain[1], juce::Point<float> (60.0f, 20.0f));
    EXPECT_EQ (plain[2], juce::Point<float> (60.0f, 20.0f));

    // 0.24 x the shorter side (20) caps a cut of 100 at 4.8.
    const auto cut = firstVertices (makeChamferedRect ({ 10.0f, 20.0f, 50.0f, 20.0f }, 100.0f), 8);
    ASSERT_EQ (cut.size(), 8u);
    // Vertices run clockwise from the top edge, two per corner, each 4.8 along an adjacent edge;
    // for example, the top-left corner (10, 20) yields (14.8, 20) first and (10, 24.8) last.
    const juce::Point<float> expected[] = { { 14.8f, 20.0f }, { 55.2f, 20.0f }, { 60.0f, 24.8f }, { 60.0f, 35.2f },
                                            { 55.2f, 40.0f }, { 14.8f, 40.0f }, { 10.0f, 35.2f }, { 10.0f, 24.8f } };
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_NEAR (cut[i].x, expected[i].x, 1.0e-4f) << i;
        EXPECT_NEAR (cut[i].y, expected[i].y, 1.0e-4f) << i;
    }

    // A cut of 2 is below the cap 0.24 × 20 = 4.8, so it is used unchanged and the first vertex
    // lands 2 to the right of the top-left corner.
    const auto smallCut = firstVertices (makeChamferedRect ({ 0.0f, 0.0f, 50.0f, 20.0f }, 2.0f), 1);
    EXPECT_EQ (smallCut[0], juce::Point<float> (2.0f, 0.0f));
}

TEST (DrawingKit, NothingDrawnForARectangleWithoutArea)
{
    // Covers a zero width, a zero height, a negative width, a negative height, both sides negative
    // and both zero. Spills and shadows must vanish too, not only the body.
    const juce::Rectangle<float> noArea[] = { { 40.0f, 30.0f, 0.0f, 60.0f }, { 40.0f, 30.0f, 60.0f, 0.0f },
                                              { 40.0f, 30.0f, -20.0f, 60.0f }, { 40.0f, 30.0f, 60.0f, -20.0f },
                                              { 40.0f, 30.0f, -5.0f, -5.0f }, { 40.0f, 30.0f, 0.0f, 0.0f } };
    for (const auto& f : everyRectangleFunction())
        for (auto r : noArea)
        {
            // A fresh canvas for each case keeps a stray pixel from one case from being blamed on
            // another.
            const auto image = render (transparentCanvas (160, 140), [&] (auto& g) { f.draw (g, r); });
            EXPECT_TRUE (drawnBounds (image).isEmpty()) << f.name << " " << r.toString();
        }
}

TEST (DrawingKit, EachFunctionDrawsInsideItsRectangle)
{
    // The rectangle sits well inside the 240 × 180 canvas, so drawing beyond the allowed spill
    // lands on the image and is seen rather than being cut off at the canvas edge.
    const juce::Rectangle<int> r (40, 30, 120, 90);
    for (const auto& f : everyRectangleFunction())
    {
        const auto image = render (transparentCanvas (240, 180), [&] (auto& g) { f.draw (g, r.toFloat()); });
        const auto drawn = drawnBounds (image);
        // Grows r by each spill; for drawPanelCard (spills 1, 1, 1, 5) this gives (39, 29, 122,
        // 96).
        const juce::Rectangle<int> allowed (r.getX() - f.spillLeft, r.getY() - f.spillTop,
                                            r.getWidth() + f.spillLeft + f.spillRight, r.getHeight() + f.spillTop + f.spillBottom);
        // Also requiring some drawing stops a function that silently draws nothing from passing
        // the containment check.
        EXPECT_FALSE (drawn.isEmpty()) << f.name;
        EXPECT_TRUE (allowed.contains (drawn)) << f.name << " drew " << drawn.toString() << " allowed " << allowed.toString();
    }
}

TEST (DrawingKit, SectionHeaderStaysInsideItsStrip)
{
    // With a scale of 1 the strip is 42 high; on a shorter card it is the card's height.
    for (int cardHeight : { 200, 30 })
    {
        const juce::Rectangle<int> card (20, 10, 300, cardHeight);
        const auto image = render (transparentCanvas (340, 240), [&] (auto& g)
                                   { drawSectionHeader (g, card.toFloat(), "Strip", makeUiMetrics (1.0f), Palette::mintGlow); });
        // Expected bounds are exactly the strip: a card 200 high gives (20, 10, 300, 42), and a
        // card 30 high gives the whole card (20, 10, 300, 30).
        EXPECT_EQ (drawnBounds (image), card.withHeight (juce::jmin (42, cardHeight))) << cardHeight;
    }
}

TEST (DrawingKit, ClippingFunctionsRestoreTheClipRegion)
{
    auto image = transparentCanvas (200, 200);
    juce::Graphics g (image);
    // Starting from a reduced clip lets the check catch a function that resets, enlarges or leaves
    // behind a smaller clip; checking after every call shows which function changed it.
    g.reduceClipRegion (10, 10, 150, 150);
    const auto before = g.getClipBounds();
    const juce::Rectangle<float> r (20.0f, 20.0f, 60.0f, 40.0f);

    drawPanelCard (g, r, makeUiMetrics (1.0f), Palette::mintGlow, false, 0.5f);
    EXPECT_EQ (g.getClipBounds(), before);
    drawScanlineTexture (g, r, 0.5f);
    EXPECT_EQ (g.getClipBounds(), before);
    drawGlow (g, r, 6.0f, 4.0f, Palette::shadowInk);
    EXPECT_EQ (g.getClipBounds(), before);
    drawPanelSheen (g, r, 6.0f, 0.7f);
    EXPECT_EQ (g.getClipBounds(), before);
}

TEST (DrawingKit, ScanlineRowsHaveTheHashedColourAndAlpha)
{
    // Intensity 1: rows every 5 pixels from the top edge. The pixel one to the
    // right of the left edge carries the row alone (specks sit on other columns).
    const juce::Rectangle<int> r (10, 20, 50, 30);
    // With the top edge at 20, rows fall at y = 20, 25 … 45, and their hash index is the absolute
    // y divided by 5, so 4 to 9.
    const auto image = render (transparentCanvas (80, 60), [&] (auto& g) { drawScanlineTexture (g, r.toFloat(), 1.0f); });
    for (int row = r.getY(); row < r.getBottom(); row += 5)
    {
        const float n = hashNoise (r.getX(), row / 5);
        // The hash picks the colour (frost white above 0.5, shadow ink otherwise) and sets the
        // alpha fraction, which runs from 0.004 at n = 0 to 0.013 at n = 1.
        const auto expected = withAlphaFraction (n > 0.5f ? Palette::frostWhite : Palette::shadowInk, 0.009f * n + 0.004f);
        EXPECT_EQ (image.getPixelAt (r.getX() + 1, row).getAlpha(), expected.getAlpha()) << row;
        // The pixel line just below each row must stay empty in that column, so a row does not
        // bleed into the next line.
        EXPECT_EQ (image.getPixelAt (r.getX() + 1, row + 1).getAlpha(), 0) << "between rows " << row;
    }

    // Intensity 0 must leave the canvas untouched, specks included.
    const auto none = render (transparentCanvas (80, 60), [&] (auto& g) { drawScanlineTexture (g, r.toFloat(), 0.0f); });
    EXPECT_TRUE (drawnBounds (none).isEmpty());
}

TEST (DrawingKit, SegmentedMeterLightsRoundedShareOfSegments)
{
    // 400 long, 10 segments: gap 3 (6.4 clamped), segment 37.3.
    const juce::Rectangle<float> r (10.0f, 10.0f, 400.0f, 20.0f);
    // Samples each segment's centre at y = 20, the vertical middle of r (10 to 30). For example,
    // with a segment of 37.3 and a gap of 3, segment 1 is sampled at 10 + 40.3 + 18.65 = 68.95,
    // which is pixel 68.
    const auto litSegments = [&] (float value, int segments, float segmentLength, float gap)
    {
        const auto image = render (blackCanvas (420, 40), [&] (auto& g) { drawSegmentedMeter (g, r, value, segments, Palette::mintGlow); });
        std::vector<bool> lit;
        // Applies the same 1 to 256 clamp on the segment count that the next test expects from the
        // meter, so the sampled count matches what is drawn.
        const int n = juce::jlimit (1, 256, segments);
        for (int i = 0; i < n; ++i)
        {
            const float centre = r.getX() + (float) i * (segmentLength + gap) + segmentLength * 0.5f;
            lit.push_back (greenAt (image, (int) centre, 20) > 120);
        }
        return lit;
    };

    // Ten segments share 400 px with nine gaps of 3 between them: (400 − 27) / 10 = 37.3.
    const float seg10 = (400.0f - 9.0f * 3.0f) / 10.0f;
    const std::vector<bool> half { true, true, true, true, true, false, false, false, false, false };
    EXPECT_EQ (litSegments (0.5f, 10, seg10, 3.0f), half);
    EXPECT_EQ (litSegments (1.0f, 10, seg10, 3.0f), std::vector<bool> (10, true));
    EXPECT_EQ (litSegments (0.0f, 10, seg10, 3.0f), std::vector<bool> (10, false));
    EXPECT_EQ (litSegments (7.0f, 10, seg10, 3.0f), std::vector<bool> (10, true)) << "value clamped to 1";
    // Ties go to the even count: 2.5 lights 2, 7.5 lights 8.
    const auto lowTie = litSegments (0.25f, 10, seg10, 3.0f);
    const auto highTie = litSegments (0.75f, 10, seg10, 3.0f);
    EXPECT_EQ (std::count (lowTie.begin(), lowTie.end(), true), 2);
    EXPECT_EQ (std::count (highTie.begin(), highTie.end(), true), 8);
}

TEST (DrawingKit, SegmentedMeterClampsTheSegmentCount)
{
    const juce::Rectangle<float> r (10.0f, 10.0f, 1000.0f, 16.0f);
    const auto draw = [&] (float value, int segments)
    { return render (blackCanvas (1020, 36), [&] (auto& g) { drawSegmentedMeter (g, r, value, segments, Palette::mintGlow); }); };

    // Counts of 0 and −4 must draw exactly like a count of 1, and 1000 exactly like 256.
    EXPECT_TRUE (samePixels (draw (0.5f, 0), draw (0.5f, 1)));
    EXPECT_TRUE (samePixels (draw (0.5f, -4), draw (0.5f, 1)));
    EXPECT_TRUE (samePixels (draw (0.5f, 1000), draw (0.5f, 256)));

    // One segment: lit from value 0.6 (0.5 rounds to the even 0).
    EXPECT_GT (greenAt (draw (0.6f, 0), 510, 18), 120);
    // The same single segment at value 0.5 must stay dark (green below 60) at the sample point
    // (510, 18).
    EXPECT_LT (greenAt (draw (0.5f, 0), 510, 18), 60);

    // 256 segments over 1000: gap 1, segment (1000 - 255) / 256; half lights 128.
    const auto image = draw (0.5f, 1000);
    // (1000 − 255) / 256 ≈ 2.91, so segments are about 3.91 px apart and each sample falls inside
    // its segment.
    const float seg = (1000.0f - 255.0f) / 256.0f;
    int lit = 0, firstUnlit = -1;
    for (int i = 0; i < 256; ++i)
    {
        const bool isLit = greenAt (image, (int) (r.getX() + (float) i * (seg + 1.0f) + seg * 0.5f), 18) > 120;
        lit += isLit ? 1 : 0;
        if (! isLit && firstUnlit < 0)
            firstUnlit = i;
    }
    EXPECT_EQ (lit, 128);
    // The first unlit segment being 128 shows that the lit half is the first 128 segments in a
    // row, not any 128 of them.
    EXPECT_EQ (firstUnlit, 128);
}

TEST (DrawingKit, VerticalMeterFillsFromTheBottom)
{
    // 300 high, 10 segments: gap 3, segment 27.3; 0.3 lights the lowest three.
    const juce::Rectangle<float> r (10.0f, 10.0f, 20.0f, 300.0f);
    const auto image = render (blackCanvas (40, 320), [&] (auto& g) { drawSegmentedMeter (g, r, 0.3f, 10, Palette::mintGlow); });
    // Nine gaps of 3 take 27 px of the 300, leaving 27.3 per segment.
    const float seg = (300.0f - 27.0f) / 10.0f;
    for (int i = 0; i < 10; ++i)
    {
        // Centres are measured up from the bottom edge at 310; segment 0 is sampled at 310 − 13.65
        // = 296.35, which is pixel 296.
        const float centreY = r.getBottom() - (float) i * (seg + 3.0f) - seg * 0.5f;
        EXPECT_EQ (greenAt (image, 20, (int) centreY) > 120, i < 3) << i;
    }
}

namespace
{
// Is the tick at this angle drawn in the (pink) accent where it crosses the radius?
bool tickIsAccent (const juce::Image& image, juce::Point<float> centre, float angle, float radius)
{
    // The angle runs clockwise from straight up: sin gives x and minus cos gives y, so angle 0
    // points above the centre.
    const int px = (int) std::floor (centre.x + radius * std::sin (angle));
    const int py = (int) std::floor (centre.y - radius * std::cos (angle));
    // Keeps the largest red − green in the 3 × 3 neighbourhood, so a thin antialiased tick that
    // only grazes the sample pixel still counts. The threshold of 60 separates the pink accent
    // from dim ticks and the black background.
    int best = -255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto c = image.getPixelAt (px + dx, py + dy);
            best = juce::jmax (best, (int) c.getRed() - (int) c.getGreen());
        }
    return best > 60;
}
} // namespace

TEST (DrawingKit, TickRingLightsUpToTheValueAndAlwaysTickZero)
{
    const juce::Point<float> centre (150.0f, 150.0f);
    // Eleven ticks over −2.5 to 2.5 rad are 0.5 rad apart.
    const float start = -2.5f, end = 2.5f;
    const auto litTicks = [&] (float value)
    {
        const auto image = render (blackCanvas (300, 300), [&] (auto& g)
                                   { drawTickRing (g, centre, 80.0f, 120.0f, start, end, 11, value, Palette::hotPink); });
        std::vector<bool> lit;
        for (int i = 0; i < 11; ++i)
            lit.push_back (tickIsAccent (image, centre, start + (float) i / 10.0f * (end - start), 100.0f));
        return lit;
    };

    std::vector<bool> onlyFirst (11, false);
    onlyFirst[0] = true;
    EXPECT_EQ (litTicks (0.0f), onlyFirst);
    // A negative value behaves like 0: tick zero stays lit and every other tick stays dim.
    EXPECT_EQ (litTicks (-1.0f), onlyFirst);
    EXPECT_EQ (litTicks (1.0f), std::vector<bool> (11, true));

    // lit = round(10 x 0.5) = 5: ticks 0 to 5.
    std::vector<bool> half (11, false);
    std::fill (half.begin(), half.begin() + 6, true);
    EXPECT_EQ (litTicks (0.5f), half);
}

TEST (DrawingKit, TickRingMajorTicksReachFurtherIn)
{
    // Major ticks start at r0 - 0.32 (r1 - r0) = 187.2; the rest at 200.
    const juce::Point<float> centre (250.0f, 250.0f);
    const int n = 96;
    // Ending at 2π × 95/96 spaces the 96 ticks 2π/96 apart, so the last one does not land on top
    // of the first at 2π.
    const float end = juce::MathConstants<float>::twoPi * 95.0f / 96.0f;
    const auto image = render (transparentCanvas (500, 500), [&] (auto& g)
                               { drawTickRing (g, centre, 200.0f, 240.0f, 0.0f, end, n, 1.0f, Palette::mintGlow); });
    for (int i = 0; i < n; ++i)
    {
        const float angle = (float) i / 95.0f * end;
        // Radius 193 lies between 187.2 and 200, so only major ticks cover the sample point.
        const auto p = centre + juce::Point<float> (193.0f * std::sin (angle), -193.0f * std::cos (angle));
        // Every fifth tick and the final tick 95 are expected to be major; all others must leave
        // that point nearly transparent (alpha 40 or less).
        const bool major = i % 5 == 0 || i == 95;
        EXPECT_EQ (image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y)).getAlpha() > 40, major) << i;
    }
}

TEST (DrawingKit, PanelCardHighlightChangesOnlyTheTopRule)
{
    const juce::Rectangle<float> r (20.0f, 20.0f, 300.0f, 200.0f);
    const auto m = makeUiMetrics (1.0f);
    const auto card = [&] (bool highlighted)
    { return render (blackCanvas (340, 240), [&] (auto& g) { drawPanelCard (g, r, m, Palette::mintGlow, highlighted, 0.5f); }); };

    const auto plain = card (false);
    const auto lit = card (true);
    // The highlight flag must change something, and only near the top rule.
    const auto changed = ImageProbe::differingBounds (plain, lit);
    ASSERT_FALSE (changed.isEmpty());

    // Rule inset a = 6 s + c with c = 8; the glow lines reach n s past it and
    // down to ry + 1.2 s + 2 s (ry = y + 1).
    const float inset = 6.0f + 8.0f;
    // Works out to left 30, top 19, right 310 and bottom 25.2, which rounds outward to (30, 19,
    // 280, 7).
    const auto near = juce::Rectangle<float>::leftTopRightBottom (r.getX() + inset - 4.0f, r.getY() - 1.0f,
                                                                   r.getRight() - inset + 4.0f, r.getY() + 1.0f + 3.2f + 1.0f)
                          .getSmallestIntegerContainer();
    EXPECT_TRUE (near.contains (changed)) << changed.toString();

    // The highlighted rule is much brighter in the accent than the plain one.
    EXPECT_GT (greenAt (lit, 170, 21), greenAt (plain, 170, 21) + 50);
}

TEST (DrawingKit, PanelCardIntensityScalesOnlyTheTexture)
{
    const juce::Rectangle<float> r (20.0f, 20.0f, 200.0f, 120.0f);
    const auto m = makeUiMetrics (1.0f);
    const auto card = [&] (float intensity)
    { return render (blackCanvas (240, 160), [&] (auto& g) { drawPanelCard (g, r, m, Palette::mintGlow, false, intensity); }); };

    const auto changed = ImageProbe::differingBounds (card (0.0f), card (1.0f));
    ASSERT_FALSE (changed.isEmpty());
    // Changing intensity may only alter pixels inside r shrunk by 2 px on every side, (22, 22) to
    // (218, 138); border, shadow and rule must stay identical.
    EXPECT_TRUE (r.reduced (2.0f).getSmallestIntegerContainer().contains (changed)) << changed.toString();
}

TEST (DrawingKit, OrbGlyphsDifferAndUnknownGlyphIsArcs)
{
    const juce::Rectangle<float> r (10.0f, 10.0f, 60.0f, 60.0f);
    const auto orb = [&] (int glyph)
    { return render (transparentCanvas (80, 80), [&] (auto& g) { drawOrb (g, r, glyph, Palette::mintGlow, 1.5f); }); };

    std::vector<juce::Image> glyphs;
    for (int glyph = 0; glyph < 5; ++glyph)
        glyphs.push_back (orb (glyph));
    // Ids 0 to 4 must produce five different images, checked pair by pair.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_FALSE (samePixels (glyphs[(size_t) a], glyphs[(size_t) b])) << a << " vs " << b;

    // Out-of-range ids, above or below, must draw exactly like id 4.
    EXPECT_TRUE (samePixels (orb (7), glyphs[4]));
    EXPECT_TRUE (samePixels (orb (-1), glyphs[4]));
}

TEST (DrawingKit, LedDotIsASmallStudAroundItsCentre)
{
    const auto image = render (transparentCanvas (40, 40), [] (auto& g) { drawLedDot (g, { 20.0f, 20.0f }, 2.0f); });
    // Diameter 14 centred on (20, 20), antialiased edge included.
    const auto drawn = drawnBounds (image);
    EXPECT_FALSE (drawn.isEmpty());
    // The box (12, 12) to (28, 28) allows one pixel of antialiasing around the 14 px disc that
    // spans 13 to 27.
    EXPECT_TRUE (juce::Rectangle<int> (12, 12, 16, 16).contains (drawn)) << drawn.toString();
    // (20, 17) lies 3 px above the centre, well inside the body, so it must be exactly shadow ink,
    // alpha included.
    EXPECT_EQ (image.getPixelAt (20, 17).getARGB(), Palette::shadowInk.getARGB()) << "opaque dark body";

    // A zero size must draw nothing.
    const auto none = render (transparentCanvas (40, 40), [] (auto& g) { drawLedDot (g, { 20.0f, 20.0f }, 0.0f); });
    EXPECT_TRUE (drawnBounds (none).isEmpty());
}

TEST (DrawingKit, FittedLinesGiveEachLineItsOwnRow)
{
    const juce::Rectangle<int> area (5, 5, 200, 40);
    // Both renders get the same colour and font, so any pixel difference comes from layout alone.
    const auto withFont = [] (juce::Graphics& g)
    {
        g.setColour (Palette::frostWhite);
        g.setFont (Fonts::sans (14.0f, true));
    };

    const auto lines = render (transparentCanvas (220, 50), [&] (auto& g)
                               {
                                   withFont (g);
                                   drawFittedLines (g, "FIRST LINE\nSECOND LINE", area, juce::Justification::centredLeft);
                               });
    // The reference splits the 40 px height into two 20 px rows with at most one line each, which
    // is what drawFittedLines must reproduce pixel for pixel.
    const auto rows = render (transparentCanvas (220, 50), [&] (auto& g)
                              {
                                  withFont (g);
                                  g.drawFittedText ("FIRST LINE", area.withHeight (20), juce::Justification::centredLeft, 1);
                                  g.drawFittedText ("SECOND LINE", area.withTrimmedTop (20), juce::Justification::centredLeft, 1);
                              });
    EXPECT_FALSE (drawnBounds (lines).isEmpty());
    EXPECT_TRUE (samePixels (lines, rows));

    // A line too long for its row is squeezed or cut to one line, never wrapped into the next row.
    const auto longLine = render (transparentCanvas (220, 50), [&] (auto& g)
                                  {
                                      withFont (g);
                                      // The trailing 0.5 is passed through as the minimum
                                      // horizontal scale; the reference below uses the same value,
                                      // so only the layout differs.
                                      drawFittedLines (g, "A VERY LONG FIRST LINE THAT CANNOT FIT\nB", area, juce::Justification::centredLeft, 0.5f);
                                  });
    const auto oneLine = render (transparentCanvas (220, 50), [&] (auto& g)
                                 {
                                     withFont (g);
                                     g.drawFittedText ("A VERY LONG FIRST LINE THAT CANNOT FIT", area.withHeight (20), juce::Justification::centredLeft, 1, 0.5f);
                                     g.drawFittedText ("B", area.withTrimmedTop (20), juce::Justification::centredLeft, 1, 0.5f);
                                 });
    EXPECT_TRUE (samePixels (longLine, oneLine));

    const auto empty = render (transparentCanvas (220, 50), [&] (auto& g)
                               {
                                   withFont (g);
                                   // A zero-width area must leave the canvas untouched.
                                   drawFittedLines (g, "TEXT", area.withWidth (0), juce::Justification::centredLeft);
                               });
    EXPECT_TRUE (drawnBounds (empty).isEmpty());
}
