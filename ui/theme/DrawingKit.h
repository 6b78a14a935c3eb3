#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/theme/UiMetrics.h"

// The stateless drawing functions every panel and the editor paint with. Each
// function that takes a rectangle draws nothing when it has no area, and any
// clipping it does is undone before it returns.

// r itself when both sides are positive, otherwise the all-zero rectangle.
juce::Rectangle<float> nonEmptyBounds (juce::Rectangle<float> r);

// A stateless hash of two integers onto 0..1 (pixel-stable texture noise).
float hashNoise (int x, int y);

// The rectangle with its four corners cut at 45 degrees; the cut is limited to
// 0.24 of the shorter side, and a negative cut gives the plain rectangle.
juce::Path makeChamferedRect (juce::Rectangle<float> r, float cut);

// Cards and strips.
void drawPanelCard (juce::Graphics& g, juce::Rectangle<float> bounds, const UiMetrics& m,
                    juce::Colour accent, bool highlighted, float intensity);
void drawSectionHeader (juce::Graphics& g, juce::Rectangle<float> cardBounds, const juce::String& title,
                        const UiMetrics& m, juce::Colour accent);
void drawFramedPanel (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float lineWidth,
                      juce::Colour startColour, juce::Colour endColour);
void drawScanlineTexture (juce::Graphics& g, juce::Rectangle<float> r, float intensity);
void drawGlow (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float glowSize, juce::Colour colour);
void drawPanelSheen (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float intensity);

// Instruments.
void drawSegmentedMeter (juce::Graphics& g, juce::Rectangle<float> r, float value, int segments, juce::Colour colour);
void drawTickRing (juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius,
                   float startAngle, float endAngle, int ticks, float value, juce::Colour colour);
void drawLedDot (juce::Graphics& g, juce::Point<float> centre, float scale);

// Glyph of drawOrb, in the order of the analysis bands.
enum OrbGlyph { orbSine = 0, orbRings = 1, orbHill = 2, orbPulse = 3, orbArcs = 4 };
void drawOrb (juce::Graphics& g, juce::Rectangle<float> r, int glyph, juce::Colour colour, float scale);

// Draws a text that may hold line breaks one line per row, each line fitted into
// its own equal share of the area (the framework's fitted text would word-wrap a
// text with a break and ignore its line limit). With wrapWithinRows a line too
// long for its row may wrap inside that row when the row has room for it.
void drawFittedLines (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                      juce::Justification justification, float minimumHorizontalScale = 0.0f,
                      bool wrapWithinRows = false);
