/*
 * Paints the layers of the adaptive core panel that sit around the moving parts: the card, halos,
 * sphere, tick rings, focus disc and centre emblem. setLayout must run first. It stores the
 * layout, bounds and metrics, bumps generation, and builds every path, clip rectangle and cache
 * area the draw methods read. Parts that change only with layout, accent or language are drawn
 * through CachedLayer objects keyed by generation. Alphas that follow the meters and the moving
 * dots are painted live each frame. Squares known to be covered by the opaque sphere, disc or
 * bottom strip are cut out of the clip where they lie under them.
 */
#include "ui/panels/CorePaintLayers.h"

#include "ui/theme/DrawingKit.h"
#include "ui/theme/Palette.h"

namespace
{
// Colours of this picture that the palette does not hold.
const juce::Colour washMiddle { 0xff111922 };
const juce::Colour sphereLight { 0xff87939d };
const juce::Colour sphereUpper { 0xff414a54 };
const juce::Colour sphereMiddle { 0xff1b222a };
const juce::Colour discLight { 0xff26323c };
const juce::Colour discUpper { 0xff111a22 };
const juce::Colour discDark { 0xff030609 };
const juce::Colour paleRose { 0xffffd0df };
const juce::Colour paleMint { 0xffb8fff0 };

constexpr float twoPi = juce::MathConstants<float>::twoPi;


// The halos' strengths with input, peak and transient at their largest.
constexpr float fullPinkStrength = 0.006f + 0.022f + 0.04f;
constexpr float fullAccentStrength = 0.014f + 0.035f + 0.078f;

// The band a ring of thickness t around ellipse r covers, as an even-odd path
// (what the framework fills for a circle drawn with drawEllipse).
void makeRing (juce::Path& p, juce::Rectangle<float> r, float t)
{
    p.clear();
    // The band is t wide and centred on r's outline. For example, width 100 and t 4 give ellipses
    // 104 and 96 wide.
    p.addEllipse (r.expanded (0.5f * t));
    p.addEllipse (r.reduced (0.5f * t));
    // Even-odd filling leaves the inner ellipse empty, whereas two same-direction ellipses under
    // non-zero winding would fill it.
    p.setUsingNonZeroWinding (false);
}

// The band between two concentric ellipses.
void makeBand (juce::Path& p, juce::Rectangle<float> outer, juce::Rectangle<float> inner)
{
    p.clear();
    p.addEllipse (outer);
    p.addEllipse (inner);
    p.setUsingNonZeroWinding (false);
}

// The largest whole-pixel rectangle inside r.
juce::Rectangle<int> wholePixelsWithin (juce::Rectangle<float> r)
{
    // Rounding inward keeps the result wholly inside r. For example, 10.3 to 20.7 becomes 11 to
    // 20. Rectangles thinner than one whole pixel give an empty result.
    const int x0 = (int) std::ceil (r.getX()), y0 = (int) std::ceil (r.getY());
    const int x1 = (int) std::floor (r.getRight()), y1 = (int) std::floor (r.getBottom());
    return x1 > x0 && y1 > y0 ? juce::Rectangle<int> (x0, y0, x1 - x0, y1 - y0) : juce::Rectangle<int>();
}

juce::Rectangle<float> circleAt (juce::Point<float> centre, float diameter)
{
    return { centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter };
}

// Draws a cached image whose pixels start at `area`, painting it in panel coordinates.
template <typename Paint>
void drawCached (CachedLayer& layer, juce::Graphics& g, juce::Rectangle<int> area, juce::int64 key, Paint&& paint)
{
    layer.draw (g, area, key, [&] (juce::Graphics& ig)
    {
        // The cached image's pixel (0, 0) is area's top-left corner, so panel coordinates are
        // shifted by minus the area's origin before painting.
        ig.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
        paint (ig);
    });
}
} // namespace

CorePaintLayers::CorePaintLayers (DotSprites& dotsToUse) : dots (dotsToUse)
{
    // An ellipse is a start, four cubics and a close (3 + 4 x 7 + 1 floats); a
    // ring two of them. The learning arc of one radian has about 21 points.
    ringScratch.preallocateSpace (2 * 32);
    lineScratch.preallocateSpace (16);
    hexagon.preallocateSpace (6 * 3 + 1);
    learningArc.preallocateSpace (24 * 3);
}

int CorePaintLayers::cacheRebuilds() const noexcept
{
    // The total over all eight cached layers, including the two tick scales.
    return card.rebuildCount() + sphere.rebuildCount() + disc.rebuildCount() + emblem.rebuildCount()
           + energyTicks.rebuildCount() + stabilityTicks.rebuildCount() + pinkHalo.rebuildCount() + accentHalo.rebuildCount();
}

void CorePaintLayers::setLayout (const CoreLayout& newLayout, juce::Rectangle<int> newBounds, const UiMetrics& m)
{
    layout = newLayout;
    bounds = newBounds;
    metrics = m;
    // Every cache key built in this file includes generation, so each cached image is rebuilt
    // after a layout change.
    ++generation;

    const float s = m.scale;
    const auto core = layout.coreArea;
    const auto inner = layout.innerRingArea;
    const auto focus = layout.focusArea;
    const float fw = focus.getWidth();
    const auto c = layout.centre();

    // The halos are seen only outside the opaque sphere drawn over them: the
    // innermost band ends just inside the sphere's edge.
    const auto underSphere = core.reduced (1.5f);
    // Edge 0 is just inside the sphere. Pink edges k = 1..6 lie 13.7s to 27s outside the core, and
    // accent edges k = 1..3 lie 5.7s to 11s outside.
    const auto pinkEdge = [&] (int k) { return k == 0 ? underSphere : core.expanded ((11.0f + 16.0f * (float) k / 6.0f) * s); };
    const auto accentEdge = [&] (int k) { return k == 0 ? underSphere : core.expanded ((3.0f + 8.0f * (float) k / 3.0f) * s); };
    // The bands are stored widest first. Index 0 lies between edges 6 and 5, and the last index
    // lies between edge 1 and the under-sphere edge. paintHalo reads them in this order.
    for (int k = 6; k >= 1; --k)
        makeBand (pinkHaloBands[(size_t) (6 - k)], pinkEdge (k), pinkEdge (k - 1));
    for (int k = 3; k >= 1; --k)
        makeBand (accentHaloBands[(size_t) (3 - k)], accentEdge (k), accentEdge (k - 1));
    // The outermost edge is rounded out to whole pixels with a one-pixel margin, so the cached
    // image holds the antialiased rim.
    pinkHaloArea = pinkEdge (6).getSmallestIntegerContainer().expanded (1);
    accentHaloArea = accentEdge (3).getSmallestIntegerContainer().expanded (1);

    // Squares inside the circles, two pixels clear of their soft edges.
    const auto insideCircle = [] (juce::Rectangle<float> circle)
    {
        // The inscribed square's side is d x sqrt2 / 2, and 4 is taken off to keep two pixels on
        // each side. For example, a 200-pixel circle gives 141.4 - 4 = 137.4 before rounding
        // inward.
        const float side = juce::jmax (circle.getWidth() * juce::MathConstants<float>::sqrt2 * 0.5f - 4.0f, 0.0f);
        return wholePixelsWithin (juce::Rectangle<float> (side, side).withCentre (circle.getCentre()));
    };
    coveredBySphere = insideCircle (core);
    // The sphere's inside as a square and two bars across it, for the halos' blits.
    insideSphere.clear();
    insideSphere.add (coveredBySphere);
    // Each bar has its corners on a circle two pixels inside the sphere's edge. At 0.35 rad the
    // bar is wide and flat, and at 1.22 rad it is tall and narrow. Together they cover more of the
    // sphere than the square alone.
    for (const float angle : { 0.35f, 1.22f })
    {
        const float half = 0.5f * core.getWidth() - 2.0f;
        insideSphere.add (wholePixelsWithin (juce::Rectangle<float> (2.0f * half * std::cos (angle), 2.0f * half * std::sin (angle))
                                                 .withCentre (core.getCentre())));
    }
    coveredByDisc = insideCircle (focus);
    // The bottom strip is inset by 5s + 2 on the left and right and by 2 on the top and bottom.
    coveredByFlowRow = wholePixelsWithin (layout.bottomStripArea.reduced (5.0f * s + 2.0f, 2.0f));

    // The four strokes are built once per layout, so drawRingLayer only sets each one's colour and
    // fills it, in index order.
    makeRing (innerRingStrokes[0], inner, 3.0f * s);
    makeRing (innerRingStrokes[1], inner.expanded (1.5f * s), 0.8f * s);
    makeRing (innerRingStrokes[2], inner.expanded (7.0f * s), 1.45f * s);
    makeRing (innerRingStrokes[3], inner.expanded (8.5f * s), 0.65f * s);

    juce::Path arc;
    // The arc runs from 4.04 to 5.7 rad, measured clockwise from 12 o'clock, on the disc's upper
    // left. It is stroked into two filled outlines on the same centre line, one 10s wide and one
    // 1s wide.
    arc.addCentredArc (c.x, c.y, 0.45f * fw, 0.45f * focus.getHeight(), 0.0f, 4.04f, 5.7f, true);
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    juce::PathStrokeType (10.0f * s, curved, juce::PathStrokeType::rounded).createStrokedPath (glassArcs[0], arc);
    juce::PathStrokeType (s, curved, juce::PathStrokeType::rounded).createStrokedPath (glassArcs[1], arc);

    // The guide and accent rings sit 13% and 25% of the disc width outside the focus area on each
    // side.
    makeRing (focusGuideRing, focus.expanded (0.13f * fw), 0.7f * s);
    makeRing (focusAccentRing, focus.expanded (0.25f * fw), 0.6f * s);
    centreLine.clear();
    centreLine.addLineSegment ({ focus.getX() + 0.12f * fw, c.y, focus.getX() + 0.88f * fw, c.y }, 0.6f * s);

    // The box is 38% of the focus area, centred on c, and q is the emblem's radius unit.
    // paintStillEmblem and drawCentreEmblemLayer recompute box and q the same way, so the three
    // must stay equal.
    const juce::Rectangle<float> box (c.x - 0.19f * fw, c.y - 0.19f * focus.getHeight(), 0.38f * fw, 0.38f * focus.getHeight());
    const float q = 0.114f * fw;
    makeRing (emblemRing, box, s);
    juce::Path ring;
    // The radii are 0.97q and 0.67q for the mode-colour rings and 0.82q for the accent ring, each
    // 0.15q apart.
    makeRing (emblemModeRings, circleAt (c, 2.0f * (0.52f + 0.15f * 3.0f) * q), 0.72f * s);
    makeRing (ring, circleAt (c, 2.0f * (0.52f + 0.15f * 1.0f) * q), 0.72f * s);
    // The combined path is still filled even-odd, so the two separate bands remain hollow between
    // them.
    emblemModeRings.addPath (ring);
    makeRing (emblemAccentRing, circleAt (c, 2.0f * (0.52f + 0.15f * 2.0f) * q), 1.35f * s);

    const float oW = layout.outerRingArea.getWidth();
    // The energy scale has 96 ticks between 0.43 and 0.48 of the outer ring's width, and the
    // stability scale has 72 between 0.385 and 0.405.
    energyTicks.setGeometry (c, 0.43f * oW, 0.48f * oW, 96, Palette::hotPink);
    stabilityTicks.setGeometry (c, 0.385f * oW, 0.405f * oW, 72, Palette::mintGlow);
    // Every tick and dot of the stability scale ends within a pixel or two of
    // its outer radius; inside the disc's edge it cannot show.
    stabilityRingHidden = 0.405f * oW + 3.0f < 0.5f * fw;

    // Each cache area is rounded out with a two-pixel margin. The disc's extra 9s covers its four
    // dark rims, the widest reaching 6.8s + 1.5s. The emblem's area reaches 5s below the box for
    // its shadow, which is offset 2s down.
    sphereArea = core.getSmallestIntegerContainer().expanded (2);
    discArea = focus.expanded (9.0f * s).getSmallestIntegerContainer().expanded (2);
    emblemArea = box.expanded (3.0f * s).withBottom (box.getBottom() + 5.0f * s).getSmallestIntegerContainer().expanded (2);
}

//==============================================================================
void CorePaintLayers::drawCardLayer (juce::Graphics& g, const Frame& f)
{
    // There are four cached card variants per generation: 2 for a mint accent and 1 for language
    // 1. A change to either, or to the layout, rebuilds the card.
    const juce::int64 key = generation * 4 + (f.accent == Palette::mintGlow ? 2 : 0) + (f.language == 1 ? 1 : 0);
    juce::Graphics::ScopedSaveState saved (g);
    g.excludeClipRegion (coveredBySphere);
    g.excludeClipRegion (coveredByFlowRow);
    card.draw (g, bounds, key, 1.0f, [&] (juce::Graphics& ig) { paintCard (ig, f.accent, *f.title); });
}

void CorePaintLayers::paintCard (juce::Graphics& g, juce::Colour accent, const juce::String& title) const
{
    const float s = metrics.scale;
    const auto local = bounds.toFloat();
    const float w = local.getWidth(), h = local.getHeight();

    g.fillAll (Palette::voidTop);
    drawPanelCard (g, local, metrics, accent, true, 0.34f);

    // The header band is at most 42s high, and the wash fills the inset area below it. For
    // example, h = 300 and s = 1 give a wash from y = 46 that is 250 high.
    const float h0 = juce::jmin (juce::jmax (h - 8.0f * s, 0.0f), 42.0f * s);
    const juce::Rectangle<float> wash (4.0f * s, 4.0f * s + h0, juce::jmax (w - 8.0f * s, 0.0f), juce::jmax (h - 8.0f * s, 0.0f) - h0);
    juce::ColourGradient fill (withAlphaFraction (Palette::voidTop, 0.2f), wash.getCentreX(), wash.getY(),
                               withAlphaFraction (Palette::shadowInk, 0.5f), wash.getCentreX(), wash.getBottom(), false);
    fill.addColour (0.5, withAlphaFraction (washMiddle, 0.42f));
    g.setGradientFill (fill);
    g.fillRect (wash);

    drawSectionHeader (g, local, title, metrics, accent);
}

//==============================================================================
void CorePaintLayers::drawCoreBodyLayer (juce::Graphics& g, const Frame& f)
{
    const auto& m = f.animation->getMeters();
    const float s = metrics.scale;
    const auto core = layout.coreArea;

    // Six pink discs, the widest and faintest first, then three in the accent;
    // every alpha of a set scales with its strength.
    const float pinkStrength = 0.006f + 0.022f * m.input + 0.04f * m.transient;
    const float accentStrength = 0.014f + 0.035f * m.peak + 0.078f * m.transient;
    {
        juce::Graphics::ScopedSaveState saved (g);
        // The sphere is blitted after the halos in this method, so the halo blits skip the square
        // and bars it covers.
        for (const auto& r : insideSphere)
            g.excludeClipRegion (r);
        pinkHalo.draw (g, pinkHaloArea, generation, pinkStrength / fullPinkStrength, [this] (juce::Graphics& ig)
        {
            ig.addTransform (juce::AffineTransform::translation ((float) -pinkHaloArea.getX(), (float) -pinkHaloArea.getY()));
            paintHalo (ig, pinkHaloBands, 6, Palette::hotPink, fullPinkStrength, 0.5f);
        });
        // The accent colour is painted into the accent halo, so its key carries the mint bit. The
        // pink halo's colour is fixed, so its key is the generation alone.
        const juce::int64 accentKey = generation * 2 + (f.accent == Palette::mintGlow ? 1 : 0);
        accentHalo.draw (g, accentHaloArea, accentKey, accentStrength / fullAccentStrength, [this, &f] (juce::Graphics& ig)
        {
            ig.addTransform (juce::AffineTransform::translation ((float) -accentHaloArea.getX(), (float) -accentHaloArea.getY()));
            paintHalo (ig, accentHaloBands, 3, f.accent, fullAccentStrength, 0.34f);
        });
    }

    // These two rings are drawn live each frame, and their widths and alphas follow the meters.
    g.setColour (withAlphaFraction (Palette::hotPink, 0.02f + 0.07f * m.input + 0.055f * m.transient));
    fillRing (g, core.expanded (17.0f * s), (7.0f + 9.0f * m.transient) * s);
    g.setColour (withAlphaFraction (f.accent, 0.05f + 0.15f * m.peak));
    fillRing (g, core.expanded (5.0f * s), (4.0f + 4.0f * m.peak) * s);

    // The sphere with its rims, arcs and studs, and the outer ring's fill.
    juce::Graphics::ScopedSaveState saved (g);
    // The sphere's blit leaves out the square inside the focus disc, and this includes the outer
    // ring's fill that paintSphere draws.
    g.excludeClipRegion (coveredByDisc);
    drawCached (sphere, g, sphereArea, generation, [this] (juce::Graphics& ig) { paintSphere (ig); });
}

void CorePaintLayers::paintHalo (juce::Graphics& g, const std::array<juce::Path, 6>& bands, int count, juce::Colour colour,
                                  float strength, float taper) const
{
    // Disc k of count (the widest first) has withAlphaFraction (1 - taper k / count) x strength;
    // the band inside disc k lies under discs k..count.
    float clear = 1.0f;
    for (int k = count; k >= 1; --k)
    {
        // clear is the product of (1 - alpha) over every disc covering this band, so one fill
        // gives the same result as stacking the discs. For example, with count 3, taper 0.34 and
        // strength 0.127, band 0 gets 0.084 and band 1 gets 1 - 0.9162 x 0.9018 = 0.174.
        clear *= 1.0f - (1.0f - taper * (float) k / (float) count) * strength;
        g.setColour (withAlphaFraction (colour, 1.0f - clear));
        g.fillPath (bands[(size_t) (count - k)]);
    }
}

void CorePaintLayers::paintSphere (juce::Graphics& g) const
{
    const float s = metrics.scale;
    const auto core = layout.coreArea;
    const auto c = layout.centre();
    const float w = core.getWidth(), h = core.getHeight();

    // The gradient runs diagonally from the light top-left to the dark bottom-right.
    juce::ColourGradient body (sphereLight, core.getX(), core.getY(), Palette::voidBottom, core.getRight(), core.getBottom(), false);
    body.addColour (0.16, sphereUpper);
    body.addColour (0.43, sphereMiddle);
    body.addColour (0.72, Palette::cardNight);
    g.setGradientFill (body);
    g.fillEllipse (core);

    const float lw = metrics.lineWidth;
    g.setColour (withAlphaFraction (Palette::frostWhite, 0.22f));
    g.drawEllipse (core.reduced (lw), lw);

    juce::Path highlight;
    // Measured clockwise from 12 o'clock, the highlight runs 4.02 to 5.92 rad on the left, and the
    // shadow runs 0.82 to 2.38 rad on the right.
    highlight.addCentredArc (c.x, c.y, 0.485f * w, 0.485f * h, 0.0f, 4.02f, 5.92f, true);
    g.setColour (withAlphaFraction (Palette::frostWhite, 0.24f));
    g.strokePath (highlight, juce::PathStrokeType (2.0f * s));

    juce::Path shadow;
    shadow.addCentredArc (c.x, c.y, 0.475f * w, 0.475f * h, 0.0f, 0.82f, 2.38f, true);
    g.setColour (withAlphaFraction (Palette::black, 0.68f));
    g.strokePath (shadow, juce::PathStrokeType (3.2f * s));

    for (int k = 0; k < 8; ++k)
    {
        const float a = twoPi * (float) k / 8.0f;
        // There are eight studs at 45-degree steps on radius 0.45w. k = 0 is straight up, because
        // y is negated with cos.
        drawLedDot (g, { c.x + 0.45f * w * std::sin (a), c.y - 0.45f * w * std::cos (a) }, s);
    }

    // First two steps of the ring layer: nothing moving lies between them and the sphere.
    g.setColour (Palette::shadowInk);
    g.fillEllipse (layout.outerRingArea);
    g.setColour (withAlphaFraction (Palette::dimGrey, 0.38f));
    g.drawEllipse (layout.outerRingArea, 2.0f * s);
}

//==============================================================================
void CorePaintLayers::drawRingLayer (juce::Graphics& g, const Frame& f)
{
    const auto& anim = *f.animation;
    const auto& m = anim.getMeters();
    const bool signal = anim.isSignalPresent();
    const float s = metrics.scale;
    const auto inner = layout.innerRingArea;

    // Without a signal both scales are drawn at zero.
    energyTicks.draw (g, signal ? m.energy : 0.0f);
    if (! stabilityRingHidden)
        stabilityTicks.draw (g, signal ? m.stability : 0.0f);

    g.setColour (withAlphaFraction (f.accent, 0.045f + 0.13f * m.input + 0.11f * m.transient));
    fillRing (g, inner.expanded (6.0f * s), (4.0f + 4.0f * m.transient) * s);

    g.setColour (withAlphaFraction (Palette::hotPink, 0.58f + 0.34f * m.peak));
    // The strokes go from the innermost to the outermost. Peak drives the pink stroke, transient
    // the rose one, and stability the two outer ones.
    g.fillPath (innerRingStrokes[0]);
    g.setColour (withAlphaFraction (paleRose, 0.3f + 0.5f * m.transient));
    g.fillPath (innerRingStrokes[1]);
    g.setColour (withAlphaFraction (f.modeColour, 0.18f + 0.68f * m.stability));
    g.fillPath (innerRingStrokes[2]);
    g.setColour (withAlphaFraction (paleMint, 0.1f + 0.42f * m.stability));
    g.fillPath (innerRingStrokes[3]);
}

//==============================================================================
void CorePaintLayers::drawFocusDiscLayer (juce::Graphics& g, const Frame& f)
{
    const auto& anim = *f.animation;
    const auto& m = anim.getMeters();
    const auto& spectrum = anim.getSpectrum();
    const auto& phases = anim.getPhases();
    const float s = metrics.scale;
    const auto c = layout.centre();
    const float fw = layout.focusArea.getWidth();

    // Only the disc body is cached, and the glass arcs, dots and rings drawn over it are live.
    drawCached (disc, g, discArea, generation, [this] (juce::Graphics& ig) { paintDisc (ig); });

    g.setColour (withAlphaFraction (Palette::frostWhite, 0.06f + 0.035f * m.peak));
    g.fillPath (glassArcs[0]);
    g.setColour (withAlphaFraction (Palette::frostWhite, 0.15f + 0.08f * m.peak));
    g.fillPath (glassArcs[1]);

    const float dotRadius = 0.49f * layout.innerRingArea.getWidth();
    for (int k = 0; k < CorePhases::numSpectrumDots; ++k)
    {
        // The bin index is 11k mod 64. The angle is measured clockwise from the top, so the point
        // uses sin for x and -cos for y.
        const float v = spectrum[(size_t) ((11 * k) % 64)];
        const float a = phases.spectrumDotAngle (k);
        // Three dots of every five use the mode colour. The alpha starts at 0.035 and rises with
        // the bin value times energy.
        dots.draw (g, { c.x + dotRadius * std::sin (a), c.y - dotRadius * std::cos (a) }, (0.9f + 2.2f * v) * s,
                   k % 5 < 3 ? f.modeColour : f.accent, 0.035f + 0.62f * v * m.energy);
    }

    g.setColour (withAlphaFraction (Palette::dimGrey, 0.075f));
    g.fillPath (focusGuideRing);
    g.setColour (withAlphaFraction (f.accent, 0.04f + 0.055f * m.energy));
    g.fillPath (focusAccentRing);
    g.setColour (withAlphaFraction (Palette::dimGrey, 0.052f));
    g.fillPath (centreLine);

    // Orbiters are drawn only with a signal, and bins below 0.012 are skipped.
    if (! anim.isSignalPresent())
        return;

    for (int k = 0; k < CorePhases::numOrbiters; ++k)
    {
        const int idx = CorePhases::orbiterBin (k);
        const float v = spectrum[(size_t) idx];
        if (v < 0.012f)
            continue;
        const float t = (float) k / (float) CorePhases::numOrbiters;
        const float a = phases.orbiterAngle (k);
        // fract (7t) cycles seven times over the orbiters, so the radii sweep seven times from
        // 0.17 to 0.36 of the disc width.
        const float r = (0.17f + 0.19f * CoreMath::fract (7.0f * t)) * fw;
        const juce::Point<float> p (c.x + r * std::cos (a), c.y + r * std::sin (a));
        // Bins below 40 use the mode colour and higher bins use the accent.
        const auto colour = idx < 40 ? f.modeColour : f.accent;
        const float strength = (0.014f + 0.095f * v) * m.energy;
        const float d = (0.62f + 1.55f * v) * s;
        // Bins above 0.58 first get a faint halo dot three times as wide, so the core dot lies on
        // top.
        if (v > 0.58f)
            dots.draw (g, p, 3.0f * d, colour, 0.2f * strength);
        dots.draw (g, p, d, colour, strength);
    }
}

void CorePaintLayers::paintDisc (juce::Graphics& g) const
{
    const float s = metrics.scale;
    const auto focus = layout.focusArea;

    juce::ColourGradient glass (discLight, focus.getX(), focus.getY(), discDark, focus.getRight(), focus.getBottom(), false);
    glass.addColour (0.32, discUpper);
    glass.addColour (0.7, Palette::voidTop);
    g.setGradientFill (glass);
    g.fillEllipse (focus);

    g.setColour (withAlphaFraction (Palette::black, 0.58f));
    // Each dark rim sits 1.7s further out and is 0.75s thicker than the last. The fourth rim is
    // 6.8s out and 3s wide.
    for (int k = 1; k <= 4; ++k)
        g.drawEllipse (focus.expanded (1.7f * (float) k * s), 0.75f * (float) k * s);

    drawPanelSheen (g, focus, 0.5f * focus.getWidth(), 0.96f);
}

//==============================================================================
void CorePaintLayers::drawCentreEmblemLayer (juce::Graphics& g, const Frame& f)
{
    const auto& anim = *f.animation;
    const auto& m = anim.getMeters();
    const auto& spectrum = anim.getSpectrum();
    const auto& phases = anim.getPhases();
    const float s = metrics.scale;
    const auto c = layout.centre();
    const float fw = layout.focusArea.getWidth();
    const float q = 0.114f * fw;

    // The box's shadow, glass, outer rim and the dark disc behind the symbol;
    // the accent rim lies between the box's edge and the outer rim.
    drawCached (emblem, g, emblemArea, generation, [this] (juce::Graphics& ig) { paintStillEmblem (ig); });
    g.setColour (withAlphaFraction (f.accent, 0.11f + 0.22f * m.energy));
    g.fillPath (emblemRing);

    // Three rings, the outer and inner in the mode colour, the middle one in the
    // accent; they do not touch, so the two of one colour are filled together.
    const float ringAlpha = 0.1f + 0.16f * m.energy;
    g.setColour (withAlphaFraction (f.modeColour, ringAlpha));
    g.fillPath (emblemModeRings);
    g.setColour (withAlphaFraction (f.accent, ringAlpha));
    g.fillPath (emblemAccentRing);

    for (int k = 0; k < CorePhases::numRays; ++k)
    {
        // The bins follow 13k + 5 mod 64. Rays start at 0.55q and reach 0.73q plus 0.3q per unit
        // of the bin value. Every third ray is pink.
        const float v = spectrum[(size_t) ((13 * k + 5) & 63)];
        const float a = phases.rayAngle (k);
        const float cosA = std::cos (a), sinA = std::sin (a);
        const juce::Point<float> start (c.x + 0.55f * q * cosA, c.y + 0.55f * q * sinA);
        const float reach = (0.73f + 0.3f * v) * q;
        const juce::Point<float> end (c.x + reach * cosA, c.y + reach * sinA);
        const auto colour = k % 3 == 0 ? Palette::hotPink : f.modeColour;
        g.setColour (withAlphaFraction (colour, 0.22f + 0.65f * v));
        lineScratch.clear();
        lineScratch.addLineSegment ({ start, end }, (0.7f + 1.2f * v) * s);
        g.fillPath (lineScratch);
        dots.draw (g, end, 2.4f * s, colour, 0.22f + 0.65f * v);
    }

    // The radius grows from 0.34q to 0.39q at full energy. The first vertex is at -pi/2, straight
    // up on screen.
    const float r = (0.34f + 0.05f * m.energy) * q;
    hexagon.clear();
    for (int k = 0; k < 6; ++k)
    {
        const float a = twoPi * (float) k / 6.0f - juce::MathConstants<float>::halfPi;
        const juce::Point<float> p (c.x + r * std::cos (a), c.y + r * std::sin (a));
        if (k == 0)
            hexagon.startNewSubPath (p);
        else
            hexagon.lineTo (p);
    }
    hexagon.closeSubPath();
    g.setColour (withAlphaFraction (f.accent, 0.2f + 0.38f * m.energy));
    g.fillPath (hexagon);
    g.setColour (withAlphaByte (Palette::frostWhite, 184));
    g.strokePath (hexagon, juce::PathStrokeType (s));

    dots.draw (g, c, 4.0f * s, Palette::frostWhite, 209.0f / 255.0f);

    if (anim.isLearning())
    {
        // The arc is one radian long, starts at the spin angle, and sits at 0.43 of the focus
        // size, just inside the glass arcs at 0.45.
        const float from = phases.spinAngle (1.0);
        learningArc.clear();
        learningArc.addCentredArc (c.x, c.y, 0.43f * fw, 0.43f * layout.focusArea.getHeight(), 0.0f, from, from + 1.0f, true);
        g.setColour (withAlphaFraction (Palette::mintGlow, 0.82f));
        g.strokePath (learningArc, juce::PathStrokeType (3.0f * s));
    }
}

void CorePaintLayers::paintStillEmblem (juce::Graphics& g) const
{
    const float s = metrics.scale;
    const auto c = layout.centre();
    const auto focus = layout.focusArea;
    const float fw = focus.getWidth();
    const juce::Rectangle<float> box (c.x - 0.19f * fw, c.y - 0.19f * focus.getHeight(), 0.38f * fw, 0.38f * focus.getHeight());
    const float q = 0.114f * fw;

    // The shadow is the box shifted 2s down, which is why emblemArea extends below the box.
    g.setColour (withAlphaFraction (Palette::black, 0.28f));
    g.fillEllipse (box.translated (0.0f, 2.0f * s));

    g.setGradientFill (juce::ColourGradient (withAlphaFraction (Palette::frostWhite, 0.055f), box.getX(), box.getY(),
                                             withAlphaFraction (Palette::shadowInk, 0.46f), box.getRight(), box.getBottom(), false));
    g.fillEllipse (box);

    g.setColour (withAlphaFraction (Palette::frostWhite, 0.09f));
    g.drawEllipse (box.expanded (2.0f * s), 0.7f * s);

    g.setColour (withAlphaFraction (Palette::shadowInk, 0.68f));
    // The dark disc has radius q + 4s and lies behind the rings, which reach at most 0.97q, and
    // the rays.
    g.fillEllipse (circleAt (c, 2.0f * q + 8.0f * s));
}

//==============================================================================
void CorePaintLayers::fillRing (juce::Graphics& g, juce::Rectangle<float> r, float thickness)
{
    // The shared scratch path is rebuilt on every call, using the space preallocated in the
    // constructor for its two ellipses.
    makeRing (ringScratch, r, thickness);
    g.fillPath (ringScratch);
}
