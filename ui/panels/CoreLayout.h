#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the parts of the adaptive-core panel go: the drawing area between the
// title strip and the flow row, the square of the core sphere, its two rings
// and the focus disc, all centred on one point.
struct CoreLayout
{
    float scale = 1.0f;
    juce::Rectangle<float> visualArea, bottomStripArea, coreArea, outerRingArea, innerRingArea, focusArea;

    // The layout of a panel with these local bounds at panel scale s.
    static CoreLayout forBounds (juce::Rectangle<int> localBounds, float s);

    juce::Point<float> centre() const noexcept { return coreArea.getCentre(); }
    bool hasVisualArea() const noexcept { return visualArea.getWidth() > 0.0f && visualArea.getHeight() > 0.0f; }
    bool hasFocusArea() const noexcept { return focusArea.getWidth() > 0.0f && focusArea.getHeight() > 0.0f; }
};
