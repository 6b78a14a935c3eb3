// Fader and knob drawing of KelzorLookAndFeel.

#include "ui/theme/KelzorLookAndFeel.h"

#include "ui/theme/ComponentPaintCache.h"

#include "ui/theme/KnobGeometry.h"
#include "ui/theme/Palette.h"

namespace
{
// Any style not listed here, including the vertical and rotary ones, is drawn as a vertical fader.
bool isHorizontalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
           || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

// The recessed groove a fader runs in, 7 pixels thick and inset 7 at both ends.
juce::Rectangle<float> grooveBounds (int x, int y, int width, int height, bool horizontal)
{
    // For x 0, width 200, y 0 and height 40 the groove is (7, 16.5, 186, 7), centred across the
    // track; jmax keeps its length at least 1 when the area is under 15 pixels long.
    if (horizontal)
        return { (float) x + 7.0f, (float) y + (float) height / 2.0f - 3.5f, (float) juce::jmax (width - 14, 1), 7.0f };
    return { (float) x + (float) width / 2.0f - 3.5f, (float) y + 7.0f, 7.0f, (float) juce::jmax (height - 14, 1) };
}

// A slider position clamped to the groove's extent along its length.
float clampToGroove (float position, juce::Rectangle<float> groove, bool horizontal)
{
    // Only the coordinate along the groove is clamped; the fill and the thumb take their cross
    // position from the groove itself.
    return horizontal ? juce::jlimit (groove.getX(), groove.getRight(), position)
                      : juce::jlimit (groove.getY(), groove.getBottom(), position);
}

// The point at `angle` (0 up, clockwise) and `radius` around `centre`.
juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    // Screen y grows downwards, hence the minus: angle 0 gives (cx, cy - radius), straight up, and
    // pi/2 gives (cx + radius, cy).
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// Adds the quadrilateral a line of the given thickness makes (a tick) to
// `path`, with its corners on the 1/256-pixel grid the software renderer works
// in. A nearly horizontal edge then has either no height or a real one, never
// a sliver so thin that the renderer runs a faint edge out to the clip's side.
void addTick (juce::Path& path, juce::Line<float> line, float thickness)
{
    // Rounds each coordinate to the nearest multiple of 1/256, for example 10.003 to 10.00390625.
    const auto snap = [] (juce::Point<float> p)
    { return juce::Point<float> (std::round (p.x * 256.0f) / 256.0f, std::round (p.y * 256.0f) / 256.0f); };
    const float half = 0.5f * thickness;
    // On the reversed line the perpendicular offset points the other way, so a and d lie on one
    // side and b and c on the other, and a-b-c-d runs round the quadrilateral without crossing
    // itself.
    const auto reversed = line.reversed();
    const auto a = snap (line.getPointAlongLine (0.0f, half)), b = snap (line.getPointAlongLine (0.0f, -half));
    const auto c = snap (reversed.getPointAlongLine (0.0f, half)), d = snap (reversed.getPointAlongLine (0.0f, -half));
    path.addQuadrilateral (a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

} // namespace

juce::Rectangle<float> KelzorLookAndFeel::linearSliderFillBounds (const juce::Slider& slider, int x, int y, int width,
                                                                  int height, float sliderPos, bool horizontal)
{
    const auto groove = grooveBounds (x, y, width, height, horizontal);

    // A range that spans 0 fills outwards from 0 (a gain of -12..+12 dB shows
    // its sign); any other range fills from its low end.
    float start = horizontal ? groove.getX() : groove.getBottom();
    // Both bounds must lie strictly on either side of 0; a range of 0..1 or -1..0 fills from its
    // low end.
    if (slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0)
        start = (float) slider.getPositionOfValue (0.0);

    // Clamping both ends keeps the fill inside the groove even where the position of 0 or the
    // thumb falls in the 7-pixel inset.
    start = clampToGroove (start, groove, horizontal);
    const float position = clampToGroove (sliderPos, groove, horizontal);
    // Example: start 100 (the position of 0) and position 60 give a fill from 60 to 100, 40 long;
    // a value of exactly 0 still shows a 1-pixel fill.
    const float length = juce::jmax (std::abs (position - start), 1.0f);

    if (horizontal)
        return { juce::jmin (start, position), groove.getY(), length, groove.getHeight() };
    return { groove.getX(), juce::jmin (start, position), groove.getWidth(), length };
}

void KelzorLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float /*minSliderPos*/, float /*maxSliderPos*/,
                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const bool horizontal = isHorizontalStyle (style);
    const float level = signalLevel;
    // The true argument lets the colour come from a parent component when the slider sets none.
    const auto track = slider.findColour (juce::Slider::trackColourId, true);

    const auto groove = grooveBounds (x, y, width, height, horizontal);
    const float gx = groove.getX(), gy = groove.getY(), gw = groove.getWidth(), gh = groove.getHeight();

    // Drop shadow: 2.5 wider on each side, 1 above and 4 below the groove.
    g.setColour (withAlphaByte (Palette::black, 214));
    g.fillRoundedRectangle (gx - 2.5f, gy - 1.0f, juce::jmax (gw + 5.0f, 0.0f), juce::jmax (gh + 5.0f, 0.0f), 5.0f);

    g.setGradientFill (makeGradient ({ gx, gy }, { gx + gw, gy + gh },
                                     { { 0.0, juce::Colour (0xff44505a) },
                                       { 0.36, juce::Colour (0xff151c22) },
                                       { 1.0, juce::Colour (0xff040608) } }));
    // A rim 1.5 wider than the groove, light at the top-left; the darker interior is then filled
    // over it.
    g.fillRoundedRectangle (groove.expanded (1.5f), 4.5f);

    g.setGradientFill (makeGradient ({ gx, gy }, { gx + gw, gy + gh },
                                     { { 0.0, juce::Colour (0xff010305) },
                                       { 0.42, juce::Colour (0xff071016) },
                                       { 0.72, juce::Colour (0xff111c23) },
                                       { 1.0, juce::Colour (0xff18232b) } }));
    g.fillRoundedRectangle (groove, 3.0f);
    g.setColour (withAlphaByte (Palette::black, 199));
    g.drawRoundedRectangle (groove.reduced (0.25f), 3.0f, 0.9f);

    // The coloured fill with a glow that grows with the input level.
    const auto fill = linearSliderFillBounds (slider, x, y, width, height, sliderPos, horizontal);
    // Three halos, widest first: halo n grows by n along the fill and 1.6 n across it, with alpha
    // (0.018 level + 0.022)(4 - n), so at level 1 the innermost is 0.12 and the outermost 0.04.
    for (int n = 3; n >= 1; --n)
    {
        const float grow = (float) n;
        g.setColour (withAlphaFraction (track, (0.018f * level + 0.022f) * (float) (4 - n)));
        g.fillRoundedRectangle (horizontal ? fill.expanded (grow, 1.6f * grow) : fill.expanded (1.6f * grow, grow),
                                grow + 3.5f);
    }

    // Horizontally the gradient runs from the fill's top to its bottom, vertically from left to
    // right, so the shading lies across the fill and does not stretch along its length.
    const auto fillEnd = horizontal ? fill.getBottomLeft() : fill.getTopRight();
    g.setGradientFill (makeGradient (fill.getTopLeft(), fillEnd,
                                     { { 0.0, track.brighter (0.55f) },
                                       { 0.24, track.brighter (0.18f) },
                                       { 0.76, track.darker (0.12f) },
                                       { 1.0, track.darker (0.34f) } }));
    g.fillRoundedRectangle (fill, 3.0f);
    // A thin highlight 1 pixel inside the fill's top (or left) edge, stopping 1.25 short of each
    // end.
    g.setColour (withAlphaByte (Palette::white, 122));
    if (horizontal)
        g.drawLine (fill.getX() + 1.25f, fill.getY() + 1.0f, fill.getRight() - 1.25f, fill.getY() + 1.0f, 0.75f);
    else
        g.drawLine (fill.getX() + 1.0f, fill.getY() + 1.25f, fill.getX() + 1.0f, fill.getBottom() - 1.25f, 0.75f);

    // Sheen over the groove's upper (or left) half.
    const auto sheen = horizontal
                           ? juce::Rectangle<float> (gx + 0.8f, gy + 0.35f, juce::jmax (gw - 1.6f, 0.0f),
                                                     juce::jmax (juce::jmax (0.46f * gh, 0.0f) - 0.7f, 0.0f))
                           : juce::Rectangle<float> (gx + 0.35f, gy + 0.8f,
                                                     juce::jmax (juce::jmax (0.46f * gw, 0.0f) - 0.7f, 0.0f),
                                                     juce::jmax (gh - 1.6f, 0.0f));
    // The sheen fades from white at the groove's corner to clear at its middle line (horizontal)
    // or its right edge (vertical); its rectangle is 46% of the thickness less 0.7, never
    // negative.
    const juce::Point<float> sheenEnd = horizontal ? juce::Point<float> (gx, gy + gh / 2.0f)
                                                   : juce::Point<float> (gx + gw, gy);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::white, 56), { gx, gy },
                                             withAlphaByte (Palette::white, 0), sheenEnd, false));
    g.fillRoundedRectangle (sheen, 2.4f);
    g.setColour (withAlphaByte (Palette::white, 28));
    g.drawRoundedRectangle (groove.reduced (0.55f), 2.6f, 0.55f);

    // A 17-mark scale, the centre mark brightest.
    for (int i = 0; i <= 16; ++i)
    {
        // Marks sit at sixteenths of the groove's length, both ends included, with i 8 in the
        // middle; even marks are 5 long and 0.9 thick, odd ones 3 long and 0.65 thick.
        const bool even = i % 2 == 0;
        const float alpha = i == 8 ? 0.24f : (even ? 0.11f : 0.055f);
        const float length = even ? 5.0f : 3.0f;
        const float fraction = (float) i / 16.0f;
        g.setColour (withAlphaFraction (Palette::white, alpha));
        if (horizontal)
        {
            // Horizontal marks stand above the groove; vertical ones stand to its right.
            const float mx = gx + gw * fraction;
            g.drawLine (mx, gy - length, mx, gy - 1.0f, even ? 0.9f : 0.65f);
        }
        else
        {
            const float my = gy + gh * fraction;
            g.drawLine (gx + gw + 1.0f, my, gx + gw + length, my, even ? 0.9f : 0.65f);
        }
    }

    // The metal thumb.
    const float thumbPos = clampToGroove (sliderPos, groove, horizontal);
    // At either end of a horizontal groove, half the 28-wide thumb reaches 7 beyond the 7-pixel
    // inset.
    const auto centre = horizontal ? juce::Point<float> (thumbPos, gy + gh / 2.0f)
                                   : juce::Point<float> (gx + gw / 2.0f, thumbPos);
    const auto thumb = horizontal ? juce::Rectangle<float> (28.0f, 18.0f).withCentre (centre)
                                  : juce::Rectangle<float> (18.0f, 30.0f).withCentre (centre);

    // Glow 4 pixels round the thumb: alpha 0.12 at silence, rising to 0.28 at full level.
    g.setColour (withAlphaFraction (track, 0.16f * level + 0.12f));
    g.fillRoundedRectangle (thumb.expanded (4.0f), 5.0f);
    g.setColour (withAlphaByte (Palette::black, 199));
    g.fillRoundedRectangle (thumb.translated (0.0f, 2.0f), 4.0f);

    g.setGradientFill (makeGradient (thumb.getTopLeft(), thumb.getBottomRight(),
                                     { { 0.0, juce::Colour (0xffe6eef0) },
                                       { 0.25, juce::Colour (0xff8f9da4) },
                                       { 0.55, juce::Colour (0xff3d4a53) },
                                       { 1.0, juce::Colour (0xff26323a) } }));
    g.fillRoundedRectangle (thumb, 4.0f);

    // The face, 2.2 inside the rim, lays a light top-left to dark bottom-right sheen over the
    // metal.
    const auto face = thumb.reduced (2.2f);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::white, 76), face.getTopLeft(),
                                             withAlphaByte (Palette::black, 66), face.getBottomRight(), false));
    g.fillRoundedRectangle (face, 2.8f);

    g.setColour (withAlphaByte (Palette::white, 173));
    g.drawRoundedRectangle (thumb.reduced (0.7f), 3.6f, 0.85f);

    // The track-coloured stripe is 2 thick: horizontally it spans the thumb 3.2 below its centre,
    // vertically it spans the thumb from 5.2 to 3.2 left of centre.
    g.setColour (withAlphaByte (track, 245));
    g.fillRoundedRectangle (horizontal ? juce::Rectangle<float> (centre.x - 14.0f, centre.y + 3.2f, 28.0f, 2.0f)
                                       : juce::Rectangle<float> (centre.x - 5.2f, centre.y - 15.0f, 2.0f, 30.0f),
                            1.0f);

    g.setColour (withAlphaByte (Palette::white, 184));
    g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre (centre));
}

void KelzorLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    // Per KnobGeometry::forArea, macro knobs get 49 ticks and scale labels; the others get 33
    // ticks and no labels.
    const bool macro = KnobGeometry::isMacroKnob (slider);
    const float level = signalLevel;
    const auto fillColour = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const float sweep = rotaryEndAngle - rotaryStartAngle;
    // Example: start -2.5, end 2.5 and position 0.25 give a sweep of 5 and a value angle of -1.25
    // radians.
    const float valueAngle = rotaryStartAngle + sliderPosProportional * sweep;

    // The knob as large as its area allows with the ring, the glow and the scale
    // inside it (the area already excludes the text box). What does not move with
    // the value or the signal (the drop shadow, the machined body and cap, the hub
    // and reflections) is drawn once per size into pictures kept with the knob;
    // the halo, ticks and pointer are drawn live between them, in their places in
    // the stack.
    auto& cache = ComponentPaintCache::of (slider);
    // The key mixes in unsigned arithmetic, where wrapping around is defined.
    juce::uint64 mixedKey = macro ? 1u : 0u;
    // Every input of the geometry goes into the key: the drawn area, the component size and both
    // angles. The angles are scaled by 4096 and rounded, so 2.5 radians becomes 10240 and a change
    // of about 1/4096 radian gives another key.
    for (const int value : { x, y, width, height, slider.getWidth(), slider.getHeight(),
                             juce::roundToInt (rotaryStartAngle * 4096.0f), juce::roundToInt (rotaryEndAngle * 4096.0f) })
        mixedKey = mixedKey * 1000003u + (juce::uint64) (juce::int64) value;
    const auto shapeKey = (juce::int64) mixedKey;
    const auto& geometry = cache.knobGeometry (shapeKey, [&]
    {
        return KnobGeometry::forArea ({ x, y, width, height }, slider.getLocalBounds(), macro, rotaryStartAngle,
                                      rotaryEndAngle);
    });
    const float m = geometry.side;
    const float kx = geometry.square.getX();
    const float ky = geometry.square.getY();
    const juce::Point<float> centre = geometry.centre;
    // The pictures cover the knob's own extent together with its drop shadow, rounded out to whole
    // pixels; the shadow may reach into the text box's row.
    const auto knobArea = geometry.extent.getUnion (geometry.shadowExtent).getSmallestIntegerContainer();
    // The pictures' own origin is the top-left of knobArea.
    const auto inKnobArea = [&knobArea] (juce::Graphics& layer) { layer.setOrigin (-knobArea.getX(), -knobArea.getY()); };

    // Layer 0 lies under everything drawn live: shadowSteps discs, largest first, with alpha
    // 0.025k. Disc k is m + 1.5k across and shifted 0.75k left, so it stays centred; its top is
    // 0.05k lower, so it ends 1.55k below the square, the shadow's reach in forArea.
    cache.layer (0).draw (g, knobArea, shapeKey, [&] (juce::Graphics& layer)
    {
        inKnobArea (layer);
        for (int n = KnobGeometry::shadowSteps; n >= 1; --n)
        {
            const float k = (float) n;
            const float side = juce::jmax (m + 1.5f * k, 0.0f);
            layer.setColour (withAlphaFraction (Palette::black, 0.025f * k));
            layer.fillEllipse (kx - 0.75f * k, ky + 0.05f * k, side, side);
        }
    });

    // Rings of light around the knob while the bass is played.
    if (level > 0.03f)
    {
        // Nothing is drawn at a level of 0.03 or below. Ring k lies haloRingStep·k outside the
        // square, outermost first; its alpha 0.012·level·k rises outwards, and its stroke (level +
        // 1) is 1 to 2 pixels wide.
        for (int n = KnobGeometry::haloRings; n >= 1; --n)
        {
            const float k = (float) n;
            const float grow = KnobGeometry::haloRingStep * k;
            const float side = juce::jmax (m + 2.0f * grow, 0.0f);
            g.setColour (withAlphaFraction (fillColour, 0.012f * level * k));
            g.drawEllipse (kx - grow, ky - grow, side, side, level + 1.0f);
        }
    }

    // The tick ring, lit up to the value: the ticks of each kind gathered into
    // one path and filled at once (a tick is the quadrilateral a thick line makes).
    const int ticks = geometry.ticks;
    const float outerRadius = geometry.outerTickRadius;
    const float innerRadius = geometry.innerTickRadius;
    // Four paths taken from the cache; each is emptied below before this paint's ticks are added.
    auto& unlitTicks = cache.scratchPath (0);
    auto& litGlows = cache.scratchPath (1);
    auto& litTicks = cache.scratchPath (2);
    auto& litDots = cache.scratchPath (3);
    for (auto* path : { &unlitTicks, &litGlows, &litTicks, &litDots })
        path->clear();
    const auto radialLine = [centre] (float angle, float fromRadius, float toRadius)
    {
        return juce::Line<float> (pointOnCircle (centre, fromRadius, angle), pointOnCircle (centre, toRadius, angle));
    };
    for (int i = 0; i < ticks; ++i)
    {
        // Ticks span the sweep end to end: i 0 sits at the start angle and i ticks-1 at the end.
        const float tickAngle = rotaryStartAngle + sweep * ((float) i / (float) (ticks - 1));
        // A tick is lit once the value reaches it. Tick 0 is lit even at the lowest value; at
        // position 0.5 with 33 ticks, ticks 0 to 16 (17 in all) are lit.
        if (valueAngle >= tickAngle)
        {
            // The glow runs from 1.5 inside the inner radius to tickGlowOverhang past the outer
            // one, and widens from 3.8 to 4.6 as the level rises.
            addTick (litGlows, radialLine (tickAngle, innerRadius - 1.5f, outerRadius + KnobGeometry::tickGlowOverhang),
                     0.8f * level + 3.8f);
            addTick (litTicks, radialLine (tickAngle, innerRadius, outerRadius), 2.5f);
            litDots.addEllipse (juce::Rectangle<float> (1.5f, 1.5f).withCentre (pointOnCircle (centre, outerRadius, tickAngle)));
        }
        else
        {
            addTick (unlitTicks, radialLine (tickAngle, innerRadius, outerRadius), 1.15f);
        }
    }
    // Filled in stacking order: the dark unlit ticks, the glows, the lit ticks over their glows,
    // then the dots.
    g.setColour (juce::Colour (0xff26313a));
    g.fillPath (unlitTicks);
    g.setColour (withAlphaFraction (fillColour, 0.16f * level + 0.075f));
    g.fillPath (litGlows);
    g.setColour (withAlphaFraction (fillColour, 0.1f * level + 0.9f));
    g.fillPath (litTicks);
    g.setColour (withAlphaByte (Palette::white, 76));
    g.fillPath (litDots);

    // The cap is inset 8.5 on every side, so it shares the knob's centre; the dimple (0.51 of the
    // cap side, placed 0.245 in) is centred too. For m 60: cap 43, dimple about 21.9.
    const float capSide = juce::jmax (m - 17.0f, 0.0f);
    const juce::Rectangle<float> cap (kx + 8.5f, ky + 8.5f, capSide, capSide);
    const float dimpleSide = juce::jmax (0.51f * capSide, 0.0f);
    const juce::Rectangle<float> dimple (cap.getX() + 0.245f * capSide, cap.getY() + 0.245f * capSide,
                                         dimpleSide, dimpleSide);
    // Layer 1 lies over the halo and ticks: a dark disc m + 4 across, a lighter ring, then the
    // gradient body inset 5 on each side.
    cache.layer (1).draw (g, knobArea, shapeKey, [&] (juce::Graphics& layer)
    {
        inKnobArea (layer);
        // The machined body.
        layer.setColour (juce::Colour (0xff05070a));
        layer.fillEllipse (kx - 2.0f, ky - 2.0f, m + 4.0f, m + 4.0f);
        layer.setColour (juce::Colour (0xff3a424b));
        layer.drawEllipse (kx - 1.0f, ky - 1.0f, m + 2.0f, m + 2.0f, 1.2f);
        layer.setGradientFill (makeGradient ({ kx, ky }, { kx + m, ky + m },
                                         { { 0.0, juce::Colour (0xff68727c) },
                                           { 0.45, juce::Colour (0xff252c34) },
                                           { 1.0, juce::Colour (0xff080b0f) } }));
        const float bodySide = juce::jmax (m - 10.0f, 0.0f);
        layer.fillEllipse (kx + 5.0f, ky + 5.0f, bodySide, bodySide);

        // The cap with its brushed finish.
        layer.setGradientFill (makeGradient (cap.getTopLeft(), cap.getBottomRight(),
                                         { { 0.0, juce::Colour (0xff4b555f) },
                                           { 0.22, juce::Colour (0xff2b333b) },
                                           { 0.58, juce::Colour (0xff10161c) },
                                           { 1.0, juce::Colour (0xff06090c) } }));
        layer.fillEllipse (cap);

        // 28 faint diameters through the centre make the brushed finish; their half-length cycles
        // through 0.3, 0.312, 0.324 and 0.336 of the cap side, and their alpha alternates.
        for (int j = 0; j < 28; ++j)
        {
            const float u = juce::MathConstants<float>::twoPi * (float) j / 28.0f;
            const float r = (0.3f + 0.012f * (float) (j % 4)) * capSide;
            const juce::Point<float> offset (r * std::cos (u), r * std::sin (u));
            layer.setColour (withAlphaFraction (Palette::white, j % 2 == 0 ? 0.018f : 0.008f));
            layer.drawLine ({ centre - offset, centre + offset }, 0.6f);
        }

        // This dark ring is centred 2 pixels below the cap's centre, so it shades the lower edge
        // more; the light ring after it is centred.
        layer.setColour (withAlphaByte (Palette::black, 148));
        layer.drawEllipse (cap.getX() + 3.5f, cap.getY() + 5.5f, juce::jmax (capSide - 7.0f, 0.0f),
                           juce::jmax (capSide - 7.0f, 0.0f), 3.2f);
        layer.setColour (withAlphaByte (Palette::white, 38));
        layer.drawEllipse (cap.getX() + 1.5f, cap.getY() + 1.5f, juce::jmax (capSide - 3.0f, 0.0f),
                           juce::jmax (capSide - 3.0f, 0.0f), 1.0f);

        layer.setGradientFill (makeGradient (dimple.getTopLeft(), dimple.getBottomRight(),
                                         { { 0.0, withAlphaByte (Palette::white, 36) },
                                           { 0.4, withAlphaByte (juce::Colour (0xff27313a), 56) },
                                           { 1.0, withAlphaByte (Palette::black, 56) } }));
        layer.fillEllipse (dimple);
        layer.setColour (withAlphaByte (Palette::white, 31));
        layer.drawEllipse (dimple, 0.9f);
    });

    // The pointer, its shadow offset down and right.
    const auto tip = pointOnCircle (centre, 0.37f * capSide, valueAngle);
    // The pointer runs from the centre to 0.37 of the cap side along the value angle: an offset
    // black shadow, a tinted stroke 3.4 wide, then a white core 2.15 wide.
    const juce::Point<float> shadowOffset (1.2f, 1.3f);
    g.setColour (withAlphaByte (Palette::black, 199));
    g.drawLine ({ centre + shadowOffset, tip + shadowOffset }, 3.6f);
    g.setColour (withAlphaByte (fillColour, 82));
    g.drawLine ({ centre, tip }, 3.4f);
    g.setColour (withAlphaByte (Palette::white, 245));
    g.drawLine ({ centre, tip }, 2.15f);

    // Drawn after the pointer, so the hub covers the pointer's root; the hub's dark disc sits 1
    // pixel below the centre.
    cache.layer (2).draw (g, knobArea, shapeKey, [&] (juce::Graphics& layer)
    {
        inKnobArea (layer);
        layer.setColour (withAlphaByte (Palette::black, 158));
        layer.fillEllipse (centre.x - 3.0f, centre.y - 2.0f, 6.0f, 6.0f);
        layer.setColour (withAlphaByte (Palette::white, 56));
        layer.drawEllipse (centre.x - 2.5f, centre.y - 2.5f, 5.0f, 5.0f, 0.8f);

        // Reflections on the cap and in the dimple.
        const juce::PathStrokeType reflectionStroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        juce::Path capReflection;
        // Arc angles follow pointOnCircle's convention (0 up, clockwise): 3.86 to 5.78 radians
        // places the reflection on the cap's left side, from lower left to upper left.
        capReflection.addCentredArc (centre.x, centre.y, 0.46f * capSide, 0.46f * capSide, 0.0f, 3.86f, 5.78f, true);
        layer.setColour (withAlphaByte (Palette::white, 66));
        layer.strokePath (capReflection, juce::PathStrokeType (1.65f, juce::PathStrokeType::mitered,
                                                           juce::PathStrokeType::butt));
        juce::Path dimpleReflection;
        const auto dimpleCentre = dimple.getCentre();
        // The dimple gets a shorter arc on the same side at 0.43 of its side from its centre,
        // drawn with the thinner shared stroke.
        dimpleReflection.addCentredArc (dimpleCentre.x, dimpleCentre.y, 0.43f * dimpleSide, 0.43f * dimpleSide, 0.0f,
                                        3.95f, 5.55f, true);
        layer.setColour (withAlphaByte (Palette::white, 41));
        layer.strokePath (dimpleReflection, reflectionStroke);

        // The macro knobs carry a 0 / 50 / 100 scale just outside their ring.
        if (macro)
        {
            // The label texts and bounds come precomputed from KnobGeometry::forArea; only the
            // colour and font are set here.
            layer.setColour (withAlphaByte (juce::Colour (0xff9aa9af), 209));
            layer.setFont (KnobGeometry::labelFont (geometry.labelFontHeight));
            for (const auto& label : geometry.labels)
                layer.drawText (label.text, label.bounds, juce::Justification::centred, false);
        }
    });
}
