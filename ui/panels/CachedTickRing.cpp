#include "ui/panels/CachedTickRing.h"

#include "ui/theme/DrawingKit.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
} // namespace

CachedTickRing::CachedTickRing()
{
    // A wedge is two arcs of up to a full turn in steps of 0.05 rad (3 floats a point).
    wedge.preallocateSpace (2 * 130 * 3 + 16);
}

void CachedTickRing::setGeometry (juce::Point<float> newCentre, float newInner, float newOuter, int newTicks, juce::Colour newColour)
{
    centre = newCentre;
    innerRadius = newInner;
    outerRadius = newOuter;
    ticks = juce::jlimit (2, 256, newTicks);
    colour = newColour;
    ++generation;
    // Major ticks reach in by a third of the scale's depth; lit ones end in a small dot.
    const float reach = juce::jmax (newOuter, 0.0f) + 4.0f;
    area = juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (centre).getSmallestIntegerContainer();
}

int CachedTickRing::litTicks (int ticks, float value) noexcept
{
    const int n = juce::jlimit (2, 256, ticks);
    const float v = value > 0.0f ? juce::jmin (value, 1.0f) : 0.0f;
    return juce::roundToInt ((float) (n - 1) * v);
}

void CachedTickRing::drawWedges (juce::Graphics& g, CachedLayer& picture, float value, float fromAngle, float toAngle)
{
    const auto paint = [this, value] (juce::Graphics& ig)
    {
        ig.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
        drawTickRing (ig, centre, innerRadius, outerRadius, 0.0f, twoPi, ticks, value, colour);
    };

    if (toAngle - fromAngle >= twoPi)
    {
        picture.draw (g, area, generation, paint);
        return;
    }

    const float r0 = juce::jmax (innerRadius, 0.0f);
    const float r1 = juce::jmax (outerRadius, r0);
    const float majorRadius = r0 - 0.32f * (r1 - r0);
    const float outer = r1 + 3.0f;
    const float inner = juce::jmax (majorRadius - 3.0f, 0.0f);
    wedge.clear();
    wedge.addPieSegment (juce::Rectangle<float> (2.0f * outer, 2.0f * outer).withCentre (centre), fromAngle, toAngle, inner / outer);

    // A path clip over a large area is costly in the software renderer: the
    // clip is first narrowed to the wedge's bounds.
    juce::Graphics::ScopedSaveState saved (g);
    if (! g.reduceClipRegion (wedge.getBounds().getSmallestIntegerContainer()))
        return;
    g.reduceClipRegion (wedge);
    picture.draw (g, area, generation, paint);
}

void CachedTickRing::draw (juce::Graphics& g, float value)
{
    if (! (outerRadius > 0.0f) || area.isEmpty())
        return;

    // Tick i sits at i x step; tick 0 and the last tick share the top, where the
    // last one is drawn over the first.
    const int n = ticks;
    const int litCount = litTicks (n, value);
    const float step = twoPi / (float) (n - 1);
    if (litCount >= n - 1)
    {
        drawWedges (g, lit, 1.0f, 0.0f, twoPi);
        return;
    }

    const float litEnd = ((float) litCount + 0.5f) * step;
    if (litCount >= 1)
        drawWedges (g, lit, 1.0f, 0.5f * step, litEnd);
    drawWedges (g, unlit, 0.0f, litEnd, twoPi + 0.5f * step);
}
