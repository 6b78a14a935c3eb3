#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/theme/CachedLayer.h"

// A full-circle tick scale (drawTickRing from 0 to 2 pi) that is redrawn at
// every frame with a new value, drawn from two cached pictures of the scale:
// one with every tick lit and one at value 0. Each tick lies in its own wedge,
// so a frame takes the lit wedges from the first picture and the rest from the
// second, which gives the pixels drawTickRing would draw, at the cost of two
// clipped image blits instead of one filled path per tick.
class CachedTickRing
{
public:
    CachedTickRing();

    // The scale's geometry and colour; the pictures are redrawn on the next draw.
    void setGeometry (juce::Point<float> centre, float innerRadius, float outerRadius, int ticks, juce::Colour colour);

    // Draws the scale lit up to `value` (0..1).
    void draw (juce::Graphics& g, float value);

    // How many ticks drawTickRing lights for a value: the first one always, then
    // one more per step of 1 / (ticks - 1), rounded to nearest.
    static int litTicks (int ticks, float value) noexcept;

    int rebuildCount() const noexcept { return lit.rebuildCount() + unlit.rebuildCount(); }

private:
    void drawWedges (juce::Graphics& g, CachedLayer& picture, float value, float fromAngle, float toAngle);

    juce::Point<float> centre;
    float innerRadius = 0.0f, outerRadius = 0.0f;
    int ticks = 2;
    juce::Colour colour;
    juce::int64 generation = 0;
    juce::Rectangle<int> area;
    CachedLayer lit, unlit;
    juce::Path wedge;
};
