/*
 * Draws a segmented meter by copying two cached pictures, one with all segments lit and one with
 * none, each clipped to its own side of a cut placed after the last lit segment. The geometry
 * repeats drawSegmentedMeter's, so the cut falls in the gap between two segments. Both layers are
 * drawn with the same key, so the two pictures stay in step.
 */
#include "ui/theme/CachedSegmentedMeter.h"

#include "ui/theme/DrawingKit.h"

void CachedSegmentedMeter::draw (juce::Graphics& g, juce::Rectangle<float> r, float value, int segments, juce::Colour colour)
{
    r = nonEmptyBounds (r);
    if (r.isEmpty())
        return;

    // The same geometry as drawSegmentedMeter.
    const int n = juce::jlimit (1, 256, segments);
    const bool horizontal = r.getHeight() <= r.getWidth();
    const float length = juce::jmax (r.getWidth(), r.getHeight());
    const float gap = juce::jlimit (1.0f, 3.0f, (length / (float) n) * 0.16f);
    const float seg = (length - (float) (n - 1) * gap) / (float) n;
    if (seg <= 0.0f)
        return;
    // A value that is not finite counts as 0, and the rest is limited to 0..1 before scaling. For
    // example, value 0.62 with 10 segments gives 6.2, which rounds to 6 lit segments.
    const int litCount = juce::roundToInt (juce::jlimit (0.0f, 1.0f, std::isfinite (value) ? value : 0.0f) * (float) n);

    // The pictures cover the lit segments' halo around the meter too, and keep
    // the meter's fraction of a pixel so they line up with a direct drawing.
    const auto area = r.expanded (2.0f).getSmallestIntegerContainer();
    // Packs the colour, the segment count, the sub-pixel offset of r inside the whole-pixel area
    // (in 1/64 px) and the size of r (in 1/16 px) into one number by shifting and XOR.
    const juce::int64 key = ((juce::int64) colour.getARGB() << 20) ^ ((juce::int64) n << 8)
                            ^ (juce::int64) juce::roundToInt ((r.getX() - (float) area.getX()) * 64.0f)
                            ^ ((juce::int64) juce::roundToInt ((r.getY() - (float) area.getY()) * 64.0f) << 12)
                            ^ ((juce::int64) juce::roundToInt (r.getWidth() * 16.0f) << 32)
                            ^ ((juce::int64) juce::roundToInt (r.getHeight() * 16.0f) << 48);
    const auto paintMeter = [&] (float shownValue)
    {
        // Captures r, n, colour and area by reference, so the painter is only usable while draw
        // runs. The origin shift puts area's top-left corner at the layer's 0,0.
        return [&, shownValue] (juce::Graphics& layer)
        {
            layer.setOrigin (-area.getX(), -area.getY());
            drawSegmentedMeter (layer, r, shownValue, n, colour);
        };
    };

    // Where the lit part ends: half way across the gap after the last lit segment.
    const float cut = (float) litCount * (seg + gap) - 0.5f * gap;
    juce::Rectangle<float> litPart, unlitPart;
    if (horizontal)
    {
        const float x = r.getX() + cut;
        litPart = juce::Rectangle<float>::leftTopRightBottom ((float) area.getX(), (float) area.getY(), x, (float) area.getBottom());
        unlitPart = juce::Rectangle<float>::leftTopRightBottom (x, (float) area.getY(), (float) area.getRight(), (float) area.getBottom());
    }
    else
    {
        // Vertical meters fill from the bottom up, so the cut is measured upward from r's bottom
        // edge.
        const float y = r.getBottom() - cut;
        litPart = juce::Rectangle<float>::leftTopRightBottom ((float) area.getX(), y, (float) area.getRight(), (float) area.getBottom());
        unlitPart = juce::Rectangle<float>::leftTopRightBottom ((float) area.getX(), (float) area.getY(), (float) area.getRight(), y);
    }

    // Each copy is made only when its side holds at least one segment, so an empty or full meter
    // costs one copy.
    if (litCount < n)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (unlitPart.getSmallestIntegerContainer());
        unlit.draw (g, area, key, paintMeter (0.0f));
    }
    if (litCount > 0)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (litPart.getSmallestIntegerContainer());
        lit.draw (g, area, key, paintMeter (1.0f));
    }
}
