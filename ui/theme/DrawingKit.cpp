/*
 * Provides the stateless painting helpers shared by the panels: cards, header strips, framed
 * panels, textures, glows, meters, tick rings and orbs. Each rectangle-taking function first
 * passes its bounds through nonEmptyBounds and returns early on no area. Any clipping is wrapped
 * in a ScopedSaveState. drawPanelCard builds its outline with makeChamferedRect and then layers
 * drawScanlineTexture and drawGlow inside it. drawOrb works out a square glyph box (gx, gy, q) and
 * stroke widths (b, t) once, then hands them to one of the private glyph helpers. Colours come
 * from Palette with their alpha set by the alpha helpers.
 */
#include "ui/theme/DrawingKit.h"

#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"

#include <cmath>
#include <cstdint>

namespace
{
// A value limited to 0..1; a value that is not a number counts as 0.
float clampUnit (float value)
{
    // A NaN fails the comparison and falls to 0; positive infinity is limited to 1.
    return value > 0.0f ? juce::jmin (value, 1.0f) : 0.0f;
}

// Drops the fraction toward zero, as a float (a pixel row of a fractional position).
float truncated (float value)
{
    // Truncation moves negative positions toward zero, so it differs from floor for rows above the
    // origin.
    return std::trunc (value);
}

// A stroke with curved joints and rounded caps: the glyphs of the orb.
juce::PathStrokeType roundedStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

juce::Rectangle<float> circleAround (juce::Point<float> centre, float diameter)
{
    return { centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter };
}

// The rounded rectangle r as a path, for clipping.
juce::Path roundedRectPath (juce::Rectangle<float> r, float cornerRadius)
{
    juce::Path p;
    // A negative radius is raised to 0, which gives square corners.
    p.addRoundedRectangle (r, juce::jmax (cornerRadius, 0.0f));
    return p;
}

void fillWithVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                               float fromY, float toY)
{
    // The gradient spans fromY..toY, which may reach past the filled area; only the part inside
    // area is seen.
    g.setGradientFill (juce::ColourGradient (top, area.getX(), fromY, bottom, area.getX(), toY, false));
    g.fillRect (area);
}

void drawSineGlyph (juce::Graphics& g, float gx, float gy, float q, float b, float t)
{
    juce::Path wave;
    // Two cubics make one wave period across the box, from the middle of the left edge to the
    // middle of the right edge; a stem and a base line are then drawn under it.
    wave.startNewSubPath (gx, gy + q * 0.5f);
    wave.cubicTo (gx + 0.24f * q, gy, gx + 0.34f * q, gy, gx + q * 0.5f, gy + q * 0.5f);
    wave.cubicTo (gx + 0.66f * q, gy + q, gx + 0.78f * q, gy + q, gx + q, gy + q * 0.5f);
    g.strokePath (wave, roundedStroke (t));

    const float midX = gx + q * 0.5f;
    g.drawLine (midX, gy + q - 1.5f * b, midX, gy + q + 2.0f * b, t);
    g.drawLine (midX - 3.0f * b, gy + q + 2.0f * b, midX + 3.0f * b, gy + q + 2.0f * b, t);
}

void drawRingsGlyph (juce::Graphics& g, float gx, float gy, float q, float b, float t)
{
    g.drawEllipse (gx, gy, q, q, t);
    // The inner ring is half the size of the box, with its stroke no thinner than 0.8.
    g.drawEllipse (gx + q * 0.25f, gy + q * 0.25f, q * 0.5f, q * 0.5f, juce::jmax (0.8f * t, 0.8f));
    g.fillEllipse (circleAround ({ gx + q * 0.5f, gy + q * 0.5f }, 3.2f * b));

    const float midY = gy + q * 0.5f;
    // Short stubs poke out past the left and right edges of the outer ring at mid-height.
    g.drawLine (gx - 1.5f * b, midY, gx + 2.0f * b, midY, t);
    g.drawLine (gx + q - 2.0f * b, midY, gx + q + 1.5f * b, midY, t);
}

void drawHillGlyph (juce::Graphics& g, float gx, float gy, float q, float b, float t)
{
    juce::Path hill;
    // The base sits b above the box bottom, and the peak at the top centre carries a dot; a
    // thinner rule is drawn under the hill.
    hill.startNewSubPath (gx, gy + q - b);
    hill.cubicTo (gx + 0.28f * q, gy + q - b, gx + 0.29f * q, gy, gx + q * 0.5f, gy);
    hill.cubicTo (gx + 0.71f * q, gy, gx + 0.72f * q, gy + q - b, gx + q, gy + q - b);
    g.strokePath (hill, roundedStroke (t));

    g.fillEllipse (circleAround ({ gx + q * 0.5f, gy }, 3.0f * b));
    g.drawLine (gx, gy + q + 1.5f * b, gx + q, gy + q + 1.5f * b, juce::jmax (0.55f * t, 0.6f));
}

void drawPulseGlyph (juce::Graphics& g, float gx, float gy, float q, float b, float t, juce::Colour colour)
{
    juce::Path pulse;
    pulse.startNewSubPath (gx, gy + q * 0.5f);
    pulse.lineTo (gx + 0.34f * q, gy + q * 0.5f);
    pulse.lineTo (gx + 0.48f * q, gy);
    pulse.lineTo (gx + 0.58f * q, gy + q);
    pulse.lineTo (gx + 0.7f * q, gy + q * 0.5f);
    pulse.lineTo (gx + q, gy + q * 0.5f);
    g.strokePath (pulse, roundedStroke (t));

    g.setColour (withAlphaByte (colour, 76));
    // A faint marker (alpha byte 76) through the centre, rounded to a whole pixel column and
    // reaching 2b past the box at top and bottom.
    g.drawVerticalLine (juce::roundToInt (gx + q * 0.5f), gy - 2.0f * b, gy + q + 2.0f * b);
}

void drawArcsGlyph (juce::Graphics& g, float gx, float gy, float q, float b, float t, juce::Colour colour)
{
    for (int i = 0; i < 3; ++i)
    {
        // Three arcs, each pushed 4b farther from the first. For i = 0, 1, 2 the alpha is 0.92,
        // 0.70 and 0.48, and the stroke is t, t - 0.18 and t - 0.36, never thinner than 0.75.
        const float o = 4.0f * (float) i * b;
        juce::Path arc;
        arc.startNewSubPath (gx + 0.35f * o, gy + q - 0.12f * o);
        arc.cubicTo (gx + q * 0.5f - 2.0f * b + 0.15f * o, gy + q * 0.5f,
                     gx + q * 0.5f + 0.25f * o, gy + 0.18f * o,
                     gx + q - 0.12f * o, gy + 0.12f * o);
        g.setColour (withAlphaFraction (colour, 0.92f - 0.22f * (float) i));
        g.strokePath (arc, roundedStroke (juce::jmax (t - 0.18f * (float) i, 0.75f)));
    }

    // Sets its own colours per arc, so the caller's colour is replaced by the time this returns.
    g.setColour (withAlphaByte (Palette::frostWhite, 199));
    g.fillEllipse (gx + q - 2.0f * b, gy - b, 2.2f * b, 2.2f * b);
}
} // namespace

juce::Rectangle<float> nonEmptyBounds (juce::Rectangle<float> r)
{
    // Negative or NaN sides fail these tests too, so they also give the empty rectangle.
    if (r.getWidth() > 0.0f && r.getHeight() > 0.0f)
        return r;
    return {};
}

float hashNoise (int x, int y)
{
    // Negative coordinates wrap through the unsigned cast. Two multiply and xor-shift rounds mix
    // the bits, and the low 16 bits divided by 65535 land in 0..1 inclusive. The same inputs
    // always give the same value.
    auto a = ((std::uint32_t) x * 73244475u) ^ ((std::uint32_t) y * 295559667u);
    a ^= a >> 16;
    a *= 73244475u;
    a ^= a >> 16;
    return (float) (a & 0xffffu) / 65535.0f;
}

juce::Path makeChamferedRect (juce::Rectangle<float> r, float cut)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // For example, a 100 x 40 rectangle with cut 20 is limited to 0.24 * 40 = 9.6.
    const float c = cut < 0.0f ? 0.0f : juce::jmin (cut, 0.24f * juce::jmin (w, h));

    juce::Path p;
    // Eight points go clockwise from the top edge, one cut at each corner.
    p.startNewSubPath (x + c, y);
    p.lineTo (x + w - c, y);
    p.lineTo (x + w, y + c);
    p.lineTo (x + w, y + h - c);
    p.lineTo (x + w - c, y + h);
    p.lineTo (x + c, y + h);
    p.lineTo (x, y + h - c);
    p.lineTo (x, y + c);
    p.closeSubPath();
    return p;
}

void drawPanelCard (juce::Graphics& g, juce::Rectangle<float> bounds, const UiMetrics& m,
                    juce::Colour accent, bool highlighted, float intensity)
{
    const auto r = nonEmptyBounds (bounds);
    if (r.isEmpty())
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const float s = m.scale, lw = m.lineWidth;
    // For example, a 200 x 50 card gives 0.18 * 50 = 9, unless the metrics' chamferCut is smaller.
    const float c = juce::jmin (0.18f * juce::jmin (w, h), m.chamferCut);

    // Drop shadow: four offset copies, the farthest the faintest.
    for (int n = 4; n >= 1; --n)
    {
        // n = 4 is offset 3.2s down with alpha 0.09, and n = 1 is offset 0.8s with alpha 0.36. The
        // copies overlap, so the shadow darkens toward the card.
        g.setColour (withAlphaFraction (Palette::shadowInk, (float) (5 - n) * 0.09f));
        g.fillPath (makeChamferedRect (r.translated (0.0f, 0.8f * s * (float) n), c));
    }

    const auto body = makeChamferedRect (r, c);
    juce::ColourGradient bodyFill (juce::Colour (0xff252b32), x + w * 0.5f, y, Palette::cardNight, x + w * 0.5f, y + h, false);
    bodyFill.addColour (0.18, Palette::panelSlate.brighter (0.08f));
    bodyFill.addColour (0.56, Palette::panelSlate);
    bodyFill.addColour (0.88, Palette::cardNight.brighter (0.03f));
    g.setGradientFill (bodyFill);
    g.fillPath (body);

    {
        juce::Graphics::ScopedSaveState saved (g);
        // Clipping to the body keeps the texture and the faint rules out of the cut corners.
        g.reduceClipRegion (body);
        drawScanlineTexture (g, r.reduced (2.0f * s), intensity);

        g.setColour (withAlphaByte (Palette::frostWhite, 6));
        const float step = juce::jmax (8.0f * s, 5.0f);
        // The negated less-than ends the loop when a non-number position or step makes the test
        // false; otherwise it would never exit.
        for (int k = 1;; ++k)
        {
            const float yy = y + step * (float) k;
            if (! (yy < y + h))
                break;
            // Rules are inset by the chamfer so they stop short of the slanted corners, and
            // truncated onto a pixel row so they stay crisp.
            g.fillRect (juce::Rectangle<float> (x + c, truncated (yy), w - 2.0f * c, 1.0f));
        }
    }

    g.setColour (withAlphaByte (Palette::voidBottom, 242));
    // A wide dark stroke, then a thin grey one over it, gives a two-tone edge.
    g.strokePath (body, juce::PathStrokeType (juce::jmax (2.0f * lw, 1.0f)));
    g.setColour (withAlphaByte (Palette::dimGrey, 92));
    g.strokePath (body, juce::PathStrokeType (lw));

    const float k = juce::jmax (3.0f * s, 2.0f);
    // The inset outline is k in from each side, and its size is never negative on a tiny card.
    const juce::Rectangle<float> inner (x + k, y + k, juce::jmax (w - 2.0f * k, 0.0f), juce::jmax (h - 2.0f * k, 0.0f));
    g.setColour (withAlphaByte (Palette::shadowInk, 209));
    // The chamfer shrinks by k so the inner outline runs parallel to the outer one, but never
    // below 1.
    g.strokePath (makeChamferedRect (inner, juce::jmax (c - k, 1.0f)), juce::PathStrokeType (lw));

    const float inset = 6.0f * s + c;
    const float ruleY = y + lw;
    if (highlighted)
    {
        // For a highlighted card, four wider, fainter lines go under the rule as a halo. n = 4 is
        // width 4s with alpha 0.018, and n = 1 is width s with alpha 0.072, each pushed down by
        // 0.3 of its width.
        for (int n = 4; n >= 1; --n)
        {
            const float ns = (float) n * s;
            g.setColour (withAlphaFraction (accent, (float) (5 - n) * 0.018f));
            g.drawLine (x + inset - ns, ruleY + 0.3f * ns, x + w - inset + ns, ruleY + 0.3f * ns, ns);
        }
    }
    g.setColour (withAlphaFraction (accent, highlighted ? 0.88f : 0.25f));
    g.drawLine (x + inset, ruleY, x + w - inset, ruleY, juce::jmax (lw, 1.0f));

    // The shadow-coloured glow inside the inset outline darkens the card's inner edge.
    drawGlow (g, inner, 0.55f * m.cornerRadius, 3.0f * s, Palette::shadowInk);
}

void drawSectionHeader (juce::Graphics& g, juce::Rectangle<float> cardBounds, const juce::String& title,
                        const UiMetrics& m, juce::Colour accent)
{
    const auto r = nonEmptyBounds (cardBounds);
    if (r.isEmpty())
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const float s = m.scale, lw = m.lineWidth;
    // The strip never grows taller than the card itself.
    const float stripHeight = juce::jmin (m.headerHeight, h);

    fillWithVerticalGradient (g, { x, y, w, stripHeight }, withAlphaByte (Palette::deepInk, 235),
                              withAlphaByte (Palette::panelSlate, 184), y, y + stripHeight);

    g.setColour (withAlphaByte (Palette::dimGrey, 41));
    // One-pixel rules on whole rows at the strip's top and bottom.
    g.fillRect (juce::Rectangle<float> (x, truncated (y), w, 1.0f));
    g.setColour (withAlphaByte (Palette::shadowInk, 219));
    g.fillRect (juce::Rectangle<float> (x, truncated (y + stripHeight - 1.0f), w, 1.0f));

    // The glowing dot at the left end.
    const float d = juce::jlimit (3.0f, 6.0f, 4.0f * s);
    const juce::Rectangle<float> dot (x + 12.0f * s, y + stripHeight * 0.5f - d * 0.5f, d, d);
    g.setColour (withAlphaByte (accent, 33));
    // Expanded by d on each side, the halo is three times the dot's diameter.
    g.fillEllipse (dot.expanded (d));
    g.setColour (accent);
    g.fillEllipse (dot);
    g.setColour (withAlphaByte (Palette::frostWhite, 184));
    g.fillEllipse (circleAround (dot.getCentre(), 0.34f * d));

    g.setColour (withAlphaByte (Palette::frostWhite, 224));
    g.setFont (Fonts::sans (juce::jlimit (8.0f, 13.0f, 10.0f * s), true));
    // Text starts after the dot. The dot sits at 12s and takes d, plus an 8s spacing. For example,
    // s = 1 and d = 4 start the text at x + 24, and 24s of width is reserved for the margins.
    const float available = juce::jmax (w - 24.0f * s, 0.0f);
    const float lead = juce::jmin (available, 8.0f * s + d);
    g.drawFittedText (title.toUpperCase(),
                      juce::roundToInt (x + 12.0f * s + lead), juce::roundToInt (y),
                      juce::roundToInt (available - lead), juce::roundToInt (stripHeight),
                      juce::Justification::centredLeft, 1, 0.82f);

    // The rule at the right end: grey, with its last part in the accent.
    const float centreY = y + stripHeight * 0.5f;
    // The rule is at most 18% of the width or 72s, ends 12s from the right, and has its last 28%
    // drawn in the accent.
    const float length = juce::jmin (0.18f * w, 72.0f * s);
    const float end = x + w - 12.0f * s;
    g.setColour (withAlphaByte (Palette::steelGrey, 61));
    g.drawLine (end - length, centreY, end, centreY, lw);
    g.setColour (withAlphaByte (accent, 168));
    g.drawLine (end - 0.28f * length, centreY, end, centreY, lw);
}

void drawFramedPanel (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float lineWidth,
                      juce::Colour startColour, juce::Colour endColour)
{
    r = nonEmptyBounds (r);
    if (r.isEmpty())
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The line width is limited to 0.5..8, so the shadow offsets and insets below stay in
    // proportion.
    const float t = juce::jlimit (0.5f, 8.0f, lineWidth);
    const float corner = juce::jmax (cornerRadius, 0.0f);

    // A copy shifted down, as a shadow.
    g.setColour (withAlphaByte (endColour, 230));
    // The shadow copy is shifted 0.6t down and 0.25t right, and shrunk so it does not grow past
    // the frame.
    g.drawRoundedRectangle ({ x + 0.25f * t, y + 0.6f * t, juce::jmax (w - 0.5f * t, 0.0f), juce::jmax (h - 0.5f * t, 0.0f) },
                            corner, t);

    juce::ColourGradient frame (withAlphaByte (startColour, 173), x, y, withAlphaByte (endColour, 235), x + w, y + h, false);
    frame.addColour (0.42, withAlphaByte (startColour, 46));
    frame.addColour (0.58, withAlphaByte (endColour, 89));
    g.setGradientFill (frame);
    // Reducing by half the line width keeps the whole stroke inside r.
    g.drawRoundedRectangle (r.reduced (0.5f * t), corner, t);

    g.setColour (withAlphaByte (Palette::frostWhite, 14));
    // A faint highlight line sits one line width below the top, between the corners.
    g.drawLine (x + corner, y + t, x + w - corner, y + t, 0.75f);
}

void drawScanlineTexture (juce::Graphics& g, juce::Rectangle<float> r, float intensity)
{
    r = nonEmptyBounds (r);
    const float f = clampUnit (intensity);
    if (r.isEmpty() || f <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    // The rows and specks are whole-pixel fills, so the clip is the integer rectangle that
    // contains r.
    g.reduceClipRegion (r.getSmallestIntegerContainer());

    const int left = (int) std::floor (r.getX());
    const int top = (int) std::floor (r.getY());
    const int right = (int) std::ceil (r.getRight());
    const int bottom = (int) std::ceil (r.getBottom());

    // For f above 0.5 this gives a step of 5; for f of 0.5 or less it gives 6.
    const int rowStep = juce::jmax ((int) (7.0f - 2.0f * f), 3);
    for (int row = top; row < bottom; row += rowStep)
    {
        // Noise is keyed on the left column and the row's index, so a given row keeps its shade
        // across repaints.
        const float n = hashNoise (left, row / rowStep);
        // Alpha runs from 0.004 to 0.013, times f; the noise picks a light or a dark row.
        g.setColour (withAlphaFraction (n > 0.5f ? Palette::frostWhite : Palette::shadowInk, (0.009f * n + 0.004f) * f));
        g.fillRect (left, row, right - left, 1);
    }

    // Specks on a grid whose odd rows are shifted by half a cell.
    const int cell = juce::jmax ((int) (16.0f - 4.0f * f), 9);
    const int half = cell / 2;
    for (int row = top; row < bottom; row += cell)
    {
        const int k = row / cell;
        // For negative k, k % 2 is -1, which still counts as odd.
        for (int col = left + (k % 2 != 0 ? half : 0); col < right; col += cell)
        {
            const float n = hashNoise (col / cell, k);
            g.setColour (withAlphaFraction (n > 0.47f ? Palette::frostWhite : Palette::shadowInk, (0.014f * n + 0.006f) * f));
            g.fillRect (col, row, 1, 1);
        }
    }
}

void drawGlow (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float glowSize, juce::Colour colour)
{
    r = nonEmptyBounds (r);
    // The glow size is capped at 12. Zero, negative and NaN sizes become 0 and draw nothing.
    const float glow = glowSize > 0.0f ? juce::jmin (glowSize, 12.0f) : 0.0f;
    if (r.isEmpty() || glow <= 0.0f)
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (roundedRectPath (r, cornerRadius));

    // The widest, faintest ring first.
    const int rings = juce::jlimit (1, 6, (int) std::ceil (glow));
    for (int n = rings; n >= 1; --n)
    {
        const float t = (float) n * glow / (float) rings;
        g.setColour (withAlphaFraction (colour, (float) (rings - n) * 0.035f + 0.055f));
        // Each ring is inset by half its stroke so it stays inside r, and pushed down by 0.35 of
        // it. Its corner shrinks by a quarter of the stroke.
        g.drawRoundedRectangle ({ x + t * 0.5f, y + t * 0.5f + 0.35f * t, juce::jmax (w - t, 0.0f), juce::jmax (h - t, 0.0f) },
                                juce::jmax (cornerRadius - 0.25f * t, 0.0f), juce::jmax (t, 0.75f));
    }

    // A top band of 2.2 times the glow fades to transparent; it is cut to the rectangle's height.
    fillWithVerticalGradient (g, { x, y, w, juce::jmin (h, 2.2f * glow) }, withAlphaByte (colour, 76),
                              withAlphaByte (colour, 0), y, y + 2.2f * glow);
}

void drawPanelSheen (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float intensity)
{
    r = nonEmptyBounds (r);
    const float k = clampUnit (intensity);
    if (r.isEmpty() || k <= 0.0f)
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (roundedRectPath (r, cornerRadius));

    // The sheen covers the upper 39% of the height, inset 3.5% from the left and top.
    const juce::Rectangle<float> sheen (x + 0.035f * w, y + 0.035f * h, juce::jmax (0.93f * w, 0.0f), juce::jmax (0.39f * h, 0.0f));
    juce::ColourGradient fill (withAlphaFraction (Palette::frostWhite, 0.14f * k), sheen.getCentreX(), sheen.getY(),
                               withAlphaByte (Palette::frostWhite, 0), sheen.getCentreX(), sheen.getBottom(), false);
    fill.addColour (0.3, withAlphaFraction (Palette::frostWhite, 0.065f * k));
    g.setGradientFill (fill);
    g.fillRoundedRectangle (sheen, juce::jmax (0.72f * cornerRadius, 0.0f));

    g.setColour (withAlphaFraction (Palette::frostWhite, 0.16f * k));
    // A thin highlight runs half a pixel below the sheen's top, kept clear of the corners.
    g.drawLine (sheen.getX() + cornerRadius, sheen.getY() + 0.5f, sheen.getRight() - cornerRadius, sheen.getY() + 0.5f, 0.75f);
}

void drawSegmentedMeter (juce::Graphics& g, juce::Rectangle<float> r, float value, int segments, juce::Colour colour)
{
    r = nonEmptyBounds (r);
    if (r.isEmpty())
        return;

    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const int n = juce::jlimit (1, 256, segments);
    // A square meter counts as horizontal, the same as CachedSegmentedMeter's test.
    const bool horizontal = ! (h > w);
    const float length = juce::jmax (w, h);
    // For example, length 100 with 10 segments gives gap 1.6 and seg (100 - 14.4) / 10 = 8.56.
    const float gap = juce::jlimit (1.0f, 3.0f, (length / (float) n) * 0.16f);
    const float seg = (length - (float) (n - 1) * gap) / (float) n;
    // The gap never drops below 1, so too many segments leave no room. For example, 256 segments
    // in 100 px give seg (100 - 255) / 256, below 0, and nothing is drawn.
    if (seg <= 0.0f)
        return;

    const float corner = juce::jmin (0.28f * seg, 1.5f);
    const int lit = juce::roundToInt (clampUnit (value) * (float) n);

    for (int i = 0; i < n; ++i)
    {
        const float along = (float) i * (seg + gap);
        // Vertical meters stack from the bottom, so segment 0 is the lowest.
        const auto segment = horizontal ? juce::Rectangle<float> (x + along, y, seg, h)
                                        : juce::Rectangle<float> (x, y + h - along - seg, w, seg);
        const bool isLit = i < lit;

        if (isLit)
        {
            g.setColour (withAlphaByte (colour, 26));
            // A faint halo 1.5 px outside the segment is drawn under the lit fill.
            g.fillRoundedRectangle (segment.expanded (1.5f), corner + 1.0f);
            g.setGradientFill (juce::ColourGradient (colour.brighter (0.42f), segment.getTopLeft(),
                                                     colour.darker (0.28f), segment.getBottomRight(), false));
        }
        else
        {
            g.setColour (Palette::cardEdge);
        }
        g.fillRoundedRectangle (segment, corner);

        g.setColour (withAlphaFraction (Palette::frostWhite, isLit ? 0.2f : 0.035f));
        // A highlight line half a pixel below the top edge, brighter on lit segments.
        g.drawLine (segment.getX() + corner, segment.getY() + 0.5f, segment.getRight() - corner, segment.getY() + 0.5f, 0.5f);
    }
}

void drawTickRing (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                   float startAngle, float endAngle, int ticks, float value, juce::Colour colour)
{
    const int n = juce::jlimit (2, 256, ticks);
    // Tick 0 counts as lit even at value 0, because the test is i <= lit. For example, 11 ticks at
    // value 0.5 give lit 5, so ticks 0..5 are lit.
    const int lit = juce::roundToInt ((float) (n - 1) * clampUnit (value));
    const float r0 = juce::jmax (innerRadius, 0.0f);
    const float r1 = juce::jmax (outerRadius, r0);
    // Major ticks start inside the inner radius by 0.32 of the ring's thickness, so they are
    // longer.
    const float majorRadius = r0 - 0.32f * (r1 - r0);

    const auto pointAt = [centre] (float angle, float radius)
    {
        // Angle 0 points straight up, and larger angles turn clockwise on screen because y grows
        // downward.
        return juce::Point<float> (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle));
    };

    for (int i = 0; i < n; ++i)
    {
        const float angle = startAngle + (float) i / (float) (n - 1) * (endAngle - startAngle);
        // Both end ticks and every fifth tick are major.
        const bool major = i == 0 || i == n - 1 || i % 5 == 0;
        const juce::Line<float> tick (pointAt (angle, major ? majorRadius : r0), pointAt (angle, r1));

        if (i <= lit)
        {
            if (major)
            {
                g.setColour (withAlphaByte (colour, 31));
                // Lit major ticks get a wide faint stroke under them as a halo.
                g.drawLine (tick, 3.6f);
            }
            g.setColour (withAlphaByte (colour, 230));
        }
        else
        {
            g.setColour (withAlphaFraction (Palette::steelGrey, major ? 0.42f : 0.22f));
        }
        g.drawLine (tick, major ? 1.35f : 0.8f);

        if (i <= lit && major)
        {
            g.setColour (withAlphaByte (Palette::frostWhite, 122));
            // A small dot caps the outer end of each lit major tick.
            g.fillEllipse (circleAround (tick.getEnd(), 1.3f));
        }
    }
}

void drawLedDot (juce::Graphics& g, juce::Point<float> centre, float scale)
{
    // A stud of no size has nothing to show.
    if (! (scale > 0.0f))
        return;

    // d is the stud's diameter; a ring at 0.84 of it and a short bar across the centre follow.
    const float d = 7.0f * scale;
    g.setColour (Palette::shadowInk);
    g.fillEllipse (circleAround (centre, d));
    g.setColour (withAlphaByte (Palette::dimGrey, 107));
    g.drawEllipse (circleAround (centre, 0.84f * d), juce::jmax (scale, 0.6f));
    g.setColour (withAlphaByte (Palette::frostWhite, 71));
    g.drawLine (centre.x - 0.22f * d, centre.y, centre.x + 0.22f * d, centre.y, juce::jmax (0.7f * scale, 0.5f));
}

void drawOrb (juce::Graphics& g, juce::Rectangle<float> r, int glyph, juce::Colour colour, float scale)
{
    r = nonEmptyBounds (r);
    if (r.isEmpty())
        return;

    const float b = scale;
    const float e = juce::jmin (r.getWidth(), r.getHeight());
    // The disc is the largest square centred in r, inset by b on each side.
    const float discSize = juce::jmax (e - 2.0f * b, 0.0f);
    const juce::Rectangle<float> disc (r.getX() + (r.getWidth() - e) * 0.5f + b, r.getY() + (r.getHeight() - e) * 0.5f + b,
                                       discSize, discSize);

    g.setColour (withAlphaByte (Palette::black, 148));
    // The shadow is the disc grown back by b, shifted 0.5b down.
    g.fillEllipse (disc.getX() - b, disc.getY() + 0.5f * b, discSize + 2.0f * b, discSize + 2.0f * b);

    juce::ColourGradient body (withAlphaByte (colour, 41), disc.getTopLeft(), Palette::shadowInk, disc.getBottomRight(), false);
    body.addColour (0.42, Palette::panelSlate);
    g.setGradientFill (body);
    g.fillEllipse (disc);

    g.setColour (withAlphaByte (colour, 189));
    g.drawEllipse (disc, juce::jmax (1.1f * b, 0.8f));
    g.setColour (withAlphaByte (Palette::frostWhite, 26));
    g.drawEllipse (disc.reduced (2.2f * b), juce::jmax (0.65f * b, 0.5f));

    // The glyph box is inset 0.23 of the short side on each side of the disc, so it is centred in
    // it.
    const float gx = disc.getX() + 0.23f * e;
    const float gy = disc.getY() + 0.23f * e;
    const float q = juce::jmax (discSize - 0.46f * e, 0.0f);
    const float t = juce::jmax (1.25f * b, 1.0f);
    g.setColour (withAlphaByte (colour, 240));

    switch (glyph)
    {
        case orbSine:  drawSineGlyph (g, gx, gy, q, b, t); break;
        case orbRings: drawRingsGlyph (g, gx, gy, q, b, t); break;
        case orbHill:  drawHillGlyph (g, gx, gy, q, b, t); break;
        case orbPulse: drawPulseGlyph (g, gx, gy, q, b, t, colour); break;
        // Any other glyph value, out-of-range ones included, draws the arcs.
        default:       drawArcsGlyph (g, gx, gy, q, b, t, colour); break;
    }
}

void drawFittedLines (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                      juce::Justification justification, float minimumHorizontalScale, bool wrapWithinRows)
{
    if (area.isEmpty())
        return;

    juce::StringArray lines;
    lines.addLines (text);
    const int rows = lines.size();
    if (rows == 0)
        return;

    // Row i spans [i h / rows, (i + 1) h / rows): equal shares, the remainder spread over the rows.
    for (int i = 0; i < rows; ++i)
    {
        // For example, height 10 in 3 rows gives the spans 0..3, 3..6 and 6..10; the last row
        // takes the remainder.
        const int top = area.getY() + area.getHeight() * i / rows;
        const int bottom = area.getY() + area.getHeight() * (i + 1) / rows;
        // A row tall enough for several lines of the current font may wrap its own line there.
        const int linesInRow = wrapWithinRows ? juce::jmax (1, (int) ((float) (bottom - top) / g.getCurrentFont().getHeight())) : 1;
        g.drawFittedText (lines[i], area.getX(), top, area.getWidth(), bottom - top, justification, linesInRow,
                          minimumHorizontalScale);
    }
}
