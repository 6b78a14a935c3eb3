/*
 * Carves the panel into a 12·s margin, a 42·s title strip and a 70·s flow row; each cut is capped
 * at the remaining height, so small bounds give empty areas instead of negative ones.
 */
#include "ui/panels/CoreLayout.h"

CoreLayout CoreLayout::forBounds (juce::Rectangle<int> localBounds, float s)
{
    CoreLayout l;
    l.scale = s;

    auto area = localBounds.toFloat().reduced (12.0f * s);
    area.removeFromTop (juce::jmin (42.0f * s, area.getHeight()));
    l.bottomStripArea = area.removeFromBottom (juce::jmin (70.0f * s, area.getHeight()));
    l.visualArea = area;

    // For a 400×300 area the side is min(276, 292) = 276; the rings and focus disc step inward by
    // 10·s, 15·s and 13·s.
    const float side = juce::jmin (0.92f * area.getHeight(), 0.73f * area.getWidth());
    l.coreArea = juce::Rectangle<float> (side, side).withCentre (area.getCentre());
    l.outerRingArea = l.coreArea.reduced (10.0f * s);
    l.innerRingArea = l.outerRingArea.reduced (15.0f * s);
    l.focusArea = l.innerRingArea.reduced (13.0f * s);
    return l;
}
