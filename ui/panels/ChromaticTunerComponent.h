#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/panels/TunerPowerButton.h"
#include "ui/panels/TunerReading.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/UiMetrics.h"

class KelzorAudioProcessor;

// The tuner display: the note the pitch tracker hears, its frequency and a
// -50..+50 cents scale with a needle dot. Its power button switches only the
// display; the switch is the state property "uiTunerDisplayEnabled" (absent
// means on), so it travels with host projects and presets.
class ChromaticTunerComponent : public juce::Component,
                                public juce::SettableTooltipClient
{
public:
    explicit ChromaticTunerComponent (KelzorAudioProcessor& processorToShow);
    ~ChromaticTunerComponent() override;

    // Where each part of the display goes in a panel of the given bounds.
    struct Layout
    {
        juce::Rectangle<float> noteBox;        // note name
        juce::Rectangle<float> frequencyBox;   // frequency line
        juce::Rectangle<float> labelStrip;     // "-50", "A = 440 Hz", "+50"
        juce::Rectangle<float> tickArea;       // ticks, needle and status line
        float midY = 0.0f;

        // Centre of the needle dot for a scale position 0..1.
        juce::Point<float> needleCentre (float fraction) const noexcept;
    };
    static Layout layoutFor (juce::Rectangle<float> bounds, const UiMetrics& m);

    // Bounds of the power button in a panel of the given width.
    static juce::Rectangle<int> powerButtonBounds (int panelWidth, const UiMetrics& m);

    // Mirrors the stored display flag onto the button, then repaints when what
    // the panel shows changed (texts, colours or the needle's pixel). Returns
    // true when it asked for a repaint. Called on every editor tick.
    bool refresh();

    // What the panel shows now.
    TunerReading currentReading() const;

    TunerPowerButton& getPowerButton() noexcept { return powerButton; }

    // Builds the help texts of the panel and its power button again in the
    // interface language and repaints (the painted texts read the language at
    // every paint).
    void applyLanguage();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Inputs of the reading as read last; while they stay the same nothing shown can change.
    struct ReadingInputs
    {
        bool on = false, signal = false, portuguese = false;
        float pitchHz = -1.0f;   // 0 without a signal
        bool operator== (const ReadingInputs& o) const noexcept
        {
            return on == o.on && signal == o.signal && portuguese == o.portuguese && pitchHz == o.pitchHz;
        }
    };

    ReadingInputs readInputs() const;
    void storeDisplayFlag();
    void paintScale (juce::Graphics& g, const Layout& layout, const UiMetrics& m, bool on) const;
    void paintReading (juce::Graphics& g, const Layout& layout, const UiMetrics& m, const TunerReading& reading) const;
    int needlePixel (const TunerReading& reading) const;

    KelzorAudioProcessor& processor;
    TunerPowerButton powerButton;

    CachedLayer staticLayer;
    ReadingInputs lastInputs;
    TunerReading lastShown;
    int lastNeedlePixel = -1;
    bool hasShown = false;

    HelpTextBindings helpTexts;   // of the panel and its power button

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChromaticTunerComponent)
};
