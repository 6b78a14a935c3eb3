#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/theme/CachedLayer.h"
#include "ui/theme/UiMetrics.h"

class KelzorAudioProcessor;

// "INSTRUMENT PROFILE": five live readings of the input (level, dynamic range,
// noise floor, tracking stability, detected note) as labelled rows with value
// texts and, for the first four, a thin bar. The bottom of the panel is left
// free for the editor's LEARN TONE button. It only reads the analysis values.
class InstrumentProfileComponent : public juce::Component,
                                   public juce::TooltipClient
{
public:
    static constexpr int numRows = 5;
    static constexpr int numBars = 4;   // the detected note has no bar

    // The analysis values as the rows show them, read once: no allocation.
    struct Readings
    {
        float inputLevelDb = -90.0f;
        float dynamicRangeDb = 0.0f;
        float noiseFloorDb = -90.0f;
        float stability = 0.0f;   // percent; meaningful only with signal
        float pitchHz = 0.0f;     // 0 without signal
        bool signal = false;
        bool learned = false;
        std::array<float, numBars> bars {};   // 0..1
    };

    // What the rows show: value texts, bar fills and the note's colour.
    struct RowReadings
    {
        std::array<juce::String, numRows> texts;
        std::array<float, numBars> bars {};
        juce::Colour noteColour;
    };

    explicit InstrumentProfileComponent (KelzorAudioProcessor& processorToShow);
    ~InstrumentProfileComponent() override;

    // Reads the processor's analysis values (signal is the drawing kit's test).
    static Readings readAnalysis (const KelzorAudioProcessor& source);
    static RowReadings rowReadings (const KelzorAudioProcessor& source);
    static RowReadings rowReadings (const Readings& readings);

    // Row label and panel title in the current interface language.
    static juce::String rowLabel (int row);
    static juce::String titleText (bool learned);

    // The five row rectangles inside a panel of the given bounds (no header, no
    // room left for the LEARN TONE button), and the bar track of a row.
    static std::array<juce::Rectangle<float>, numRows> rowRectangles (juce::Rectangle<float> bounds, const UiMetrics& m);
    static juce::Rectangle<float> barTrack (juce::Rectangle<float> row, float scale);

    // Per tick: repaints only when a text, a bar's pixel width, the title or the
    // language shown would change. Returns whether it asked for a repaint.
    bool refresh();

    // Help text of the row at a position in the panel (the rows of the last paint).
    juce::String helpTextAt (juce::Point<int> position) const;

    const std::array<juce::Rectangle<int>, numRows>& getRowBounds() const noexcept { return rowBounds; }
    int staticLayerRebuilds() const noexcept { return staticLayer.rebuildCount(); }

    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

private:
    // What is on screen, in the units it is shown in (tenths, pixels, note numbers).
    struct Shown
    {
        std::array<juce::int64, numRows> tenths {};
        int noteNumber = 0;
        std::array<int, numBars> barPixels {};
        bool signal = false, learned = false, portuguese = false, valid = false;

        bool operator== (const Shown& other) const noexcept;
        bool operator!= (const Shown& other) const noexcept { return ! operator== (other); }
    };

    Shown shownFor (const Readings& readings, float trackWidth) const;
    float currentTrackWidth (const UiMetrics& m) const;
    void paintStaticLayer (juce::Graphics& g, const UiMetrics& m, bool learned,
                           const std::array<juce::Rectangle<float>, numRows>& rows);

    KelzorAudioProcessor& processor;
    std::array<juce::Rectangle<int>, numRows> rowBounds {};
    CachedLayer staticLayer;
    Shown shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstrumentProfileComponent)
};
