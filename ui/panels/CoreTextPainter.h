#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "ui/panels/CoreLayout.h"
#include "ui/panels/VarnifyCoreTexts.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/UiMetrics.h"

// Draws the texts of the adaptive-core panel: the lines inside the focus disc,
// the five readouts around the core and the signal-flow row along the bottom
// (drawn once into a cached image per language and engine).
class CoreTextPainter
{
public:
    // Fonts and the flow row follow the layout and scale.
    void setLayout (const CoreLayout& layout, const UiMetrics& m);

    // The texts of the focus disc for one frame.
    struct FocusTexts
    {
        juce::String pitch, flux, status, engineCaption;
        juce::Colour accent, captionColour;
    };
    void drawFocusTexts (juce::Graphics& g, const FocusTexts& texts);

    // The five readouts; values as VarnifyCoreTexts::readoutValue gives them,
    // labels in the interface language.
    void drawReadouts (juce::Graphics& g, const std::array<juce::String, VarnifyCoreTexts::numReadouts>& values,
                       bool signalPresent, int language);

    // The signal-flow row; key tells when its texts changed (language, engine).
    void drawFlowRow (juce::Graphics& g, juce::int64 key, const juce::String& engineName);

    // The row of the pitch and flux texts at the top of the focus disc: within
    // the disc, clear of the rings around it.
    static juce::Rectangle<float> focusTopRow (const CoreLayout& layout, float s) noexcept;
    // Width of a readout column for a drawing area this wide: 18 % of it, kept within 68..92 pixels.
    static float readoutColumnWidth (float visualWidth) noexcept;
    // Box of readout k.
    static juce::Rectangle<float> readoutBox (int readout, const CoreLayout& layout) noexcept;
    // Box of flow cell k (its outline; the label is fitted inside it).
    static juce::Rectangle<float> flowCellBox (int cell, juce::Rectangle<float> strip, float s) noexcept;

    int cacheRebuilds() const noexcept { return flowRow.rebuildCount(); }

private:
    void paintFlowRow (juce::Graphics& g, const juce::String& engineName) const;

    CoreLayout layout;
    UiMetrics metrics;
    juce::int64 generation = 0;
    juce::Font focusFont, wordFont, statusFont, captionFont, labelFont, valueFont, flowFont;
    const juce::String word { "VARNIFY" };
    std::array<juce::String, VarnifyCoreTexts::numReadouts> labels;
    int labelLanguage = -1;
    CachedLayer flowRow;
    juce::Rectangle<int> flowArea;
};
