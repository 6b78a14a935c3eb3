#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/theme/CachedLayer.h"
#include "ui/theme/HelpTextBindings.h"
#include "ui/theme/UiMetrics.h"

class KelzorAudioProcessor;

// The header bar: product title and tag line, credits, a status line with the
// version and sample rate, and the caption over the scene controls the editor
// places at its right.
class TopNavigationComponent : public juce::Component,
                               public juce::SettableTooltipClient
{
public:
    explicit TopNavigationComponent (KelzorAudioProcessor& processorToShow);
    ~TopNavigationComponent() override;

    // The status line for a sample rate (0 or less: no audio yet), in the
    // interface language; the version is the build's own.
    static juce::String statusText (double sampleRate);

    // The caption over the scene controls, in the interface language.
    static juce::String captionText();

    // Repaints when the status line would change (sample rate or language).
    // Returns true when it asked for a repaint.
    bool refresh();

    // The brand column's rows in a bar of the given size.
    struct BrandColumn
    {
        juce::Rectangle<float> title, tagLine, credits, status;
    };
    static BrandColumn brandColumnFor (float width, float height, const UiMetrics& m);

    // Builds the help text again in the interface language and repaints (the
    // painted texts read the language at every paint).
    void applyLanguage();

    void paint (juce::Graphics& g) override;

private:
    void paintStaticLayer (juce::Graphics& g, const UiMetrics& m) const;

    KelzorAudioProcessor& processor;
    CachedLayer staticLayer;

    double shownSampleRate = -1.0;
    int shownLanguage = -1;
    juce::String shownStatus;

    HelpTextBindings helpTexts;   // the panel's own help text

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopNavigationComponent)
};
