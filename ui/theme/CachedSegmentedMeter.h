#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/theme/CachedLayer.h"

// A segmented LED meter drawn from two pictures made with drawSegmentedMeter,
// one with every segment lit and one with none, joined at the lit count: a
// meter that moves every tick then costs two image copies instead of a few
// dozen gradient fills. The pictures are remade when the size, the segment
// count or the colour changes.
class CachedSegmentedMeter
{
public:
    void draw (juce::Graphics& g, juce::Rectangle<float> r, float value, int segments, juce::Colour colour);

private:
    CachedLayer lit, unlit;
};
