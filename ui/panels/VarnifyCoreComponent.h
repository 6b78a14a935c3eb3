#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/panels/CoreAnimation.h"
#include "ui/panels/CoreMotionPainter.h"
#include "ui/panels/CorePaintLayers.h"
#include "ui/panels/CoreShownTexts.h"
#include "ui/panels/CoreTelemetry.h"
#include "ui/panels/CoreTextPainter.h"
#include "ui/theme/HelpTextBindings.h"

class KelzorAudioProcessor;

// The adaptive-core panel: a live picture of the bass (an animated core with
// its readouts and a signal-flow row) that is also the switch of the adaptive
// core: a press anywhere on it turns the core off, or on with a fresh derivation
// of its parameters from the live bands.
//
// It has no timer: the editor's tick calls advanceAnimation with the elapsed
// time, which reads the analysis, moves the picture and repaints when it moved.
class VarnifyCoreComponent : public juce::Component,
                             public juce::SettableTooltipClient
{
public:
    explicit VarnifyCoreComponent (KelzorAudioProcessor& processor);
    ~VarnifyCoreComponent() override;

    // Builds the help text again in the interface language and repaints (the
    // painted texts read the language at every paint).
    void applyLanguage();

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // One animation step of dt seconds (clamped to 0..0.05).
    // Returns true when the picture moved and a repaint was asked for.
    bool advanceAnimation (float dt);

    // What the next paint shows, for tests and measurements.
    const CoreAnimation& getAnimation() const noexcept { return animation; }
    juce::String statusText() const;
    juce::String readoutText (int readout) const;
    juce::Colour accentColour() const noexcept;
    juce::Colour modeColour() const noexcept;
    int cacheRebuilds() const noexcept { return layers.cacheRebuilds() + texts.cacheRebuilds(); }

private:
    void layOut (const UiMetrics& m);
    VarnifyCoreTexts::Readings readings() const;

    KelzorAudioProcessor& processor;
    std::atomic<float>* modeValue = nullptr;
    CoreTelemetry telemetry;
    CoreAnimation animation;
    DotSprites dots;
    CorePaintLayers layers { dots };
    CoreMotionPainter motion { dots };
    CoreTextPainter texts;
    CoreShownTexts shown;
    juce::String captionName, captionStatus, caption;
    std::array<juce::String, VarnifyCoreTexts::numReadouts> readoutValues;
    float laidOutScale = 0.0f;

    HelpTextBindings helpTexts;   // the panel's own help text

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnifyCoreComponent)
};
