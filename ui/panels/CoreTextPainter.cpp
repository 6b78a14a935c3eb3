/*
 * Paints the texts of the adaptive-core panel. setLayout stores the layout and metrics, makes
 * every font at the layout scale and increments a generation counter; the draw methods then place
 * the focus-window texts, the readouts and the bottom flow row inside that layout. The box
 * geometry is in static functions that take the layout, so the boxes can be computed without a
 * painter. The flow row goes through flowRow with a key that joins the generation and the caller's
 * key.
 */
#include "ui/panels/CoreTextPainter.h"

#include <cmath>

#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"

namespace
{
juce::Rectangle<int> rounded (juce::Rectangle<float> r)
{
    // Each of the four values is rounded on its own, so the width is rounded directly rather than
    // taken from rounded edges.
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}

// One justification per readout, in index order, matching readoutBox: centred for the box above
// the core, left for the left column, right for the right column.
const juce::Justification readoutJustification[] = { juce::Justification::centred, juce::Justification::centredLeft,
                                                     juce::Justification::centredRight, juce::Justification::centredLeft,
                                                     juce::Justification::centredRight };
} // namespace

void CoreTextPainter::setLayout (const CoreLayout& newLayout, const UiMetrics& m)
{
    layout = newLayout;
    metrics = m;
    // The generation goes into the flow row's key, so a new layout repaints the row even if the
    // caller's key is unchanged.
    ++generation;

    const float s = m.scale;
    focusFont = Fonts::sans (6.5f * s, true);
    wordFont = Fonts::sans (17.2f * s, true).withExtraKerningFactor (0.1f);
    statusFont = Fonts::sans (7.8f * s, true);
    captionFont = Fonts::sans (6.4f * s, true);
    labelFont = Fonts::sans (7.1f * s, true);
    valueFont = Fonts::sans (12.0f * s, true);
    flowFont = Fonts::sans (6.8f * s, true);
    // One spare pixel on each side keeps the strip's anti-aliased rounded edges inside the area.
    flowArea = layout.bottomStripArea.getSmallestIntegerContainer().expanded (1);
}

void CoreTextPainter::drawFocusTexts (juce::Graphics& g, const FocusTexts& t)
{
    const float s = metrics.scale;
    const auto f = layout.focusArea;
    const float fx = f.getX(), fy = f.getY(), fw = f.getWidth(), fh = f.getHeight();

    const auto top = focusTopRow (layout, s);
    g.setColour (withAlphaFraction (Palette::steelGrey, 0.82f));
    g.setFont (focusFont);
    g.drawText (t.pitch, top, juce::Justification::topLeft, true);
    g.drawText (t.flux, top, juce::Justification::topRight, true);

    g.setColour (t.accent);
    g.setFont (wordFont);
    // The word row starts at 0.69 of the focus height, the status row at 0.82 and the caption at
    // 0.89, and each row reaches the bottom.
    g.drawText (word, juce::Rectangle<float> (fx, fy + 0.69f * fh, fw, 0.31f * fh), juce::Justification::centredTop, true);

    g.setColour (withAlphaFraction (Palette::frostWhite, 0.8f));
    g.setFont (statusFont);
    g.drawText (t.status, juce::Rectangle<float> (fx, fy + 0.82f * fh, fw, 0.18f * fh), juce::Justification::centredTop, true);

    g.setColour (t.captionColour);
    g.setFont (captionFont);
    // The caption stays on one line and may be squeezed to 0.76 of its width before it is cut.
    g.drawFittedText (t.engineCaption, rounded ({ fx + 0.11f * fw, fy + 0.89f * fh, 0.78f * fw, 0.11f * fh }),
                      juce::Justification::centredTop, 1, 0.76f);
}

juce::Rectangle<float> CoreTextPainter::focusTopRow (const CoreLayout& l, float s) noexcept
{
    const auto f = l.focusArea;
    const float top = f.getY() + 0.1f * f.getHeight();
    const float height = juce::jmin (0.8f * f.getHeight(), 11.0f * s);

    // The row is the disc's chord at its top edge, less a margin on each side:
    // a row as wide as the disc's square would put the texts' outer letters on
    // the rings around the disc.
    const float rx = 0.5f * f.getWidth(), ry = 0.5f * f.getHeight();
    // dy is the top edge's distance from the centre as a fraction of the vertical radius, and the
    // half-chord is rx·sqrt(1 − dy²). Example: a top at 0.1 of the height gives dy 0.8 and a
    // half-chord of 0.6 rx. The jmax guards against a zero-height area.
    const float dy = (f.getCentreY() - top) / juce::jmax (ry, 1.0e-6f);
    const float half = dy < 1.0f ? rx * std::sqrt (1.0f - dy * dy) : 0.0f;
    // A half-chord under 4 s gives a zero-width row, not a negative one.
    const float width = juce::jmax (0.0f, 2.0f * (half - 4.0f * s));
    return { f.getCentreX() - 0.5f * width, top, width, height };
}

float CoreTextPainter::readoutColumnWidth (float visualWidth) noexcept
{
    // Example: a 400-pixel visual area gives 72; below about 378 the width stays 68, and above
    // about 511 it stays 92.
    return juce::jlimit (68.0f, 92.0f, 0.18f * visualWidth);
}

juce::Rectangle<float> CoreTextPainter::readoutBox (int readout, const CoreLayout& l) noexcept
{
    const float s = l.scale;
    const auto v = l.visualArea;
    const float d = readoutColumnWidth (v.getWidth());
    const float left = v.getX() + 8.0f * s;
    const float right = v.getRight() - 8.0f * s - d;
    switch (readout)
    {
        // The energy box is 88 s wide, centred on the core and just below the top of the visual
        // area; the other four boxes sit at 0.19 and 0.71 of the height.
        case VarnifyCoreTexts::energy: return { l.coreArea.getCentreX() - 44.0f * s, v.getY() + 2.0f * s, 88.0f * s, 30.0f * s };
        case VarnifyCoreTexts::input: return { left, v.getY() + 0.19f * v.getHeight(), d, 34.0f * s };
        case VarnifyCoreTexts::dynamic: return { right, v.getY() + 0.19f * v.getHeight(), d, 34.0f * s };
        case VarnifyCoreTexts::lowFocus: return { left, v.getY() + 0.71f * v.getHeight(), d, 34.0f * s };
        default: return { right, v.getY() + 0.71f * v.getHeight(), d, 34.0f * s };
    }
}

void CoreTextPainter::drawReadouts (juce::Graphics& g, const std::array<juce::String, VarnifyCoreTexts::numReadouts>& values,
                                    bool signalPresent, int language)
{
    // Labels are rebuilt only when the language passed in differs from the one they were last
    // built for.
    if (language != labelLanguage)
    {
        for (int k = 0; k < VarnifyCoreTexts::numReadouts; ++k)
            labels[(size_t) k] = VarnifyCoreTexts::readoutLabel (k);
        labelLanguage = language;
    }

    // Without a signal, labels dim to 0.44 alpha and values to 0.3.
    const float labelAlpha = signalPresent ? 0.7f : 0.44f;
    const float valueAlpha = signalPresent ? 0.94f : 0.3f;
    for (int k = 0; k < VarnifyCoreTexts::numReadouts; ++k)
    {
        const auto box = readoutBox (k, layout);
        const auto justification = readoutJustification[k];
        const auto colour = k == VarnifyCoreTexts::energy ? Palette::hotPink : Palette::mintGlow;

        g.setColour (withAlphaFraction (Palette::mistGrey, labelAlpha));
        g.setFont (labelFont);
        // The label takes the top 44% of the box and the value takes the rest.
        g.drawFittedText (labels[(size_t) k], rounded (box.withHeight (0.44f * box.getHeight())), justification, 1, 0.76f);

        g.setColour (withAlphaFraction (colour, valueAlpha));
        g.setFont (valueFont);
        g.drawFittedText (values[(size_t) k],
                          rounded (box.withTrimmedTop (0.44f * box.getHeight())), justification, 1, 0.78f);
    }
}

juce::Rectangle<float> CoreTextPainter::flowCellBox (int cell, juce::Rectangle<float> strip, float s) noexcept
{
    auto rest = strip;
    juce::Rectangle<float> c;
    for (int k = 0; k <= cell; ++k)
        c = rest.removeFromLeft (juce::jmin (strip.getWidth() / (float) VarnifyCoreTexts::numFlowCells, rest.getWidth()));
    // The cell is inset by 4 s at the sides and 15 s at top and bottom.
    return c.reduced (4.0f * s, 15.0f * s);
}

void CoreTextPainter::drawFlowRow (juce::Graphics& g, juce::int64 key, const juce::String& engineName)
{
    // Keys from different generations stay distinct only while key is in 0..63.
    flowRow.draw (g, flowArea, generation * 64 + key, [&] (juce::Graphics& ig)
    {
        // paintFlowRow works in panel coordinates, so this shift puts flowArea's corner at the
        // origin of ig.
        ig.addTransform (juce::AffineTransform::translation ((float) -flowArea.getX(), (float) -flowArea.getY()));
        paintFlowRow (ig, engineName);
    });
}

void CoreTextPainter::paintFlowRow (juce::Graphics& g, const juce::String& engineName) const
{
    const float s = metrics.scale;
    const auto strip = layout.bottomStripArea;
    g.setColour (Palette::deepInk);
    g.fillRoundedRectangle (strip, 5.0f * s);

    g.setFont (flowFont);
    for (int cell = 0; cell < VarnifyCoreTexts::numFlowCells; ++cell)
    {
        const auto box = flowCellBox (cell, strip, s);
        // Cells 1 and 3 are outlined in hot pink and the others in mint, all at alpha byte 107.
        g.setColour (withAlphaByte (cell == 1 || cell == 3 ? Palette::hotPink : Palette::mintGlow, 107));
        g.drawRoundedRectangle (box, 3.0f * s, metrics.lineWidth);
        g.setColour (Palette::mistGrey);
        drawFittedLines (g, VarnifyCoreTexts::flowLabel (cell, engineName), rounded (box), juce::Justification::centred, 0.74f);
    }
}
