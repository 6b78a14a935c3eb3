#pragma once

#include <vector>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/UiMetrics.h"

class KelzorAudioProcessor;

// The status bar: the product word, an arc VU meter of the input level with
// its value in dB, and a status line with the sample rate and whether an input
// signal is present, ended by a status light.
class FooterStatusComponent : public juce::Component,
                              public juce::SettableTooltipClient
{
public:
    explicit FooterStatusComponent (KelzorAudioProcessor& processorToShow);
    ~FooterStatusComponent() override;

    // Where each part goes in a bar of the given size.
    struct Layout
    {
        juce::Rectangle<float> productColumn, vuBlock, label, arcArea, statusColumn, lightColumn;
        juce::Point<float> centre;   // of the arc, below the arc area
        float radius = 0.0f;

        // The point at distance d from the centre at scale position f (0..1).
        juce::Point<float> pointAt (float fraction, float distance) const noexcept;
    };
    static Layout layoutFor (float width, float height, const UiMetrics& m);

    // A scale label as drawn: its text, the level it names and its box.
    struct ScaleLabel
    {
        const char* text = "";
        float levelDb = 0.0f;
        juce::Rectangle<int> box;
    };
    // The scale labels that fit on the meter of a layout, each standing where the
    // needle points at its level; a label that would overlap one placed before it
    // (the ends and -20 go first) is left out.
    static std::vector<ScaleLabel> scaleLabelsFor (const Layout& layout, const UiMetrics& m);

    // The meter's scale position for an input level: -60 dB and below is 0,
    // +3 dB and above is 1 (0 for a level that is not a number).
    static float meterValue (float inputLevelDb);

    // Angle in radians (0 = pointing right, y downwards) of scale position f.
    static float angleFor (float fraction);

    // The needle turns hot above 0.86 of the scale (about -5.8 dB).
    static juce::Colour needleColour (float meterValue);

    // The status light: lit with a signal, grey without.
    static juce::Colour lightColour (bool signalPresent);

    // The level as shown, unclamped: "-90.0 dB".
    static juce::String levelText (float inputLevelDb);

    // The status line for a sample rate and the presence of a signal, in the
    // interface language.
    static juce::String statusText (double sampleRate, bool signalPresent);

    // The meter's caption, in the interface language.
    static juce::String meterLabel();

    // The status line of the processor as it is now.
    juce::String currentStatusText() const;

    // Repaints the meter when its needle, glow or level text would change and
    // the status part when its text would change; returns true when it asked
    // for any repaint. Called on every editor tick.
    bool refresh();

    // Builds the help text again in the interface language and repaints (the
    // painted texts read the language at every paint).
    void applyLanguage();

    void paint (juce::Graphics& g) override;

private:
    // What the meter shows, compared tick to tick.
    struct MeterShown
    {
        juce::Point<int> needleTip;
        bool hot = false;
        int glowAlpha = -1;
        bool operator!= (const MeterShown& o) const noexcept
        {
            return needleTip != o.needleTip || hot != o.hot || glowAlpha != o.glowAlpha;
        }
    };

    MeterShown meterShownFor (const Layout& layout, const UiMetrics& m, float value) const;
    void paintBackLayer (juce::Graphics& g, const Layout& layout, const UiMetrics& m) const;
    void paintScaleLayer (juce::Graphics& g, const Layout& layout, const UiMetrics& m) const;
    static void paintScaleLabels (juce::Graphics& g, const Layout& layout, const UiMetrics& m);

    KelzorAudioProcessor& processor;
    CachedLayer backLayer;    // card, product word, meter caption and track
    CachedLayer scaleLayer;   // ticks, over the level glow
    CachedLayer labelLayer;   // scale labels, over the needle

    // What the last refresh found on screen, and the geometry it was found in.
    int shownWidth = -1, shownHeight = -1;
    float shownScale = 0.0f;
    float shownLevelDb = 0.0f;
    juce::String shownLevelText;
    MeterShown shownMeter;
    double shownSampleRate = -1.0;
    bool shownSignal = false;
    int shownLanguage = -1;
    juce::String shownStatus;
    bool hasShown = false;

    HelpTextBindings helpTexts;   // the panel's own help text

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterStatusComponent)
};
