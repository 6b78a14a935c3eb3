#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/AnalysisValues.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/CachedSegmentedMeter.h"
#include "ui/theme/UiMetrics.h"

class KelzorAudioProcessor;

// "TONE ANALYSIS / LIVE": five band rows (orb, name and range, segmented meter
// with a peak-hold marker, level word, level in dB) over a continuous spectrum
// from 20 Hz to 20 kHz, with a message while no bass is heard. It only reads the
// processor's analysis values; the editor's timer steps its meters.
class BassVisionComponent : public juce::Component,
                            public juce::TooltipClient
{
public:
    static constexpr int numBands = AnalysisValues::numBands;
    static constexpr int numSpectrumPoints = AnalysisValues::numSpectrumBins;
    static constexpr int spectrumHitArea = numBands;        // hit areas: the rows, then the spectrum
    static constexpr int numHitAreas = numBands + 1;

    static constexpr float bandSmoothing = 0.24f;           // per meter step
    static constexpr float peakFallPerStep = 0.0055f;
    static constexpr float spectrumSmoothing = 0.3f;
    static constexpr float hotLevel = 0.84f;                 // above it the row turns hotPink

    // Where one band row draws.
    struct RowLayout
    {
        juce::Rectangle<float> row, orb, name, range, pill, dbValue, meter;
        int segments = 14;
    };

    struct Layout
    {
        std::array<RowLayout, numBands> rows;
        juce::Rectangle<float> spectrum, plot;
        std::array<juce::Rectangle<int>, numHitAreas> hitAreas;
    };

    explicit BassVisionComponent (KelzorAudioProcessor& processorToShow);
    ~BassVisionComponent() override;

    static Layout computeLayout (juce::Rectangle<float> bounds, const UiMetrics& m);
    static int segmentCountFor (float meterWidth, float scale);

    static juce::String titleText();
    static juce::String bandName (int band);
    static juce::String rangeText (int band);
    static juce::Colour rowColour (int band);
    static juce::Colour accentFor (float level);
    static juce::String levelDbText (float level);   // level 0..1 shown as -72..-12 dB

    // The live part of a band row: pill with the level word, dB value, meter and
    // peak marker, for a displayed level and peak.
    // meterCache, when given, draws the meter from its cached pictures.
    static void drawBandReadout (juce::Graphics& g, const RowLayout& row, float level, float peak, float scale,
                                 CachedSegmentedMeter* meterCache = nullptr);

    // One meter step. Repaints only when something shown changed (a band's dB
    // text, level word, lit segments or peak pixel, the spectrum curve by more
    // than a pixel, the no-signal message, the language). Returns whether it
    // asked for a repaint.
    bool advanceMeters();

    // Help text of the area at a position in the panel (the areas of the last paint).
    juce::String helpTextAt (juce::Point<int> position) const;

    const std::array<float, numBands>& getSmoothedBands() const noexcept { return smoothedBands; }
    const std::array<float, numBands>& getPeakBands() const noexcept { return peakBands; }
    const std::array<float, numSpectrumPoints>& getSmoothedSpectrum() const noexcept { return smoothedSpectrum; }
    const std::array<juce::Rectangle<int>, numHitAreas>& getHitAreas() const noexcept { return hitAreas; }
    int staticLayerRebuilds() const noexcept { return staticLayer.rebuildCount(); }

    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

private:
    // What is on screen, in the units it is shown in.
    struct Shown
    {
        std::array<int, numBands> dbTenths {}, wordSteps {}, litSegments {}, peakPixels {};
        std::array<float, numSpectrumPoints> curveY {};
        bool signal = false, portuguese = false, valid = false;
    };

    Shown shownFor (const Layout& layout, bool signal) const;
    static bool sameShown (const Shown& a, const Shown& b);
    void paintStaticLayer (juce::Graphics& g, const UiMetrics& m, const Layout& layout);
    void paintSpectrumCurve (juce::Graphics& g, juce::Rectangle<float> plot, float scale);
    void paintNoSignalMessage (juce::Graphics& g, juce::Rectangle<float> plot, float scale);

    KelzorAudioProcessor& processor;
    std::array<float, numBands> smoothedBands {};
    std::array<float, numBands> peakBands {};
    std::array<float, numSpectrumPoints> smoothedSpectrum {};
    std::array<juce::Rectangle<int>, numHitAreas> hitAreas {};

    CachedLayer staticLayer;
    // The band meters move every tick while the bass plays: drawn from pictures.
    std::array<CachedSegmentedMeter, numBands> meterCaches;
    juce::Path curve, curveArea;   // rebuilt in place on every paint
    Shown shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BassVisionComponent)
};
