/*
 * Draws the adaptive core panel from the processor's analysis and toggles the core on a click. The
 * editor's tick calls advanceAnimation, which reads telemetry into the animation and repaints only
 * when the picture moved. paint draws in a fixed back-to-front order, interleaving layer painting
 * and motion painting (which share one DotSprites), then the texts. layOut hands one CoreLayout to
 * the animation, layers and texts; it runs on resize and again from paint when the scale changed.
 */
#include "ui/panels/VarnifyCoreComponent.h"

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

VarnifyCoreComponent::VarnifyCoreComponent (KelzorAudioProcessor& p)
    : processor (p),
      modeValue (p.apvts.getRawParameterValue ("mode"))
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    helpTexts.bind (helpTextForVarnifyCore, { this });
}

VarnifyCoreComponent::~VarnifyCoreComponent() = default;

void VarnifyCoreComponent::applyLanguage()
{
    helpTexts.renew();
    repaint();
}

void VarnifyCoreComponent::mouseDown (const juce::MouseEvent&)
{
    // The new status shows at the next repaint of the animation.
    processor.toggleVarnify();
}

void VarnifyCoreComponent::resized()
{
    layOut (uiMetricsFor (*this));
}

void VarnifyCoreComponent::layOut (const UiMetrics& m)
{
    // Kept so paint can spot a scale change that arrived without a resize.
    laidOutScale = m.scale;
    // One layout shared by all three, so shapes, layers and texts line up.
    const auto layout = CoreLayout::forBounds (getLocalBounds(), m.scale);
    animation.setLayout (layout);
    layers.setLayout (layout, getLocalBounds(), m);
    texts.setLayout (layout, m);
}

bool VarnifyCoreComponent::advanceAnimation (float dt)
{
    // Telemetry is read on every tick, even when the animation then reports no movement.
    CoreTelemetry::read (processor.analysis, telemetry);
    if (! animation.advanceAnimation (dt, telemetry))
        return false;
    repaint();
    return true;
}

juce::Colour VarnifyCoreComponent::accentColour() const noexcept
{
    return animation.isLearning() ? Palette::mintGlow : Palette::hotPink;
}

juce::Colour VarnifyCoreComponent::modeColour() const noexcept
{
    // The mode's raw value truncated toward zero: 0 is LIVE.
    return (int) modeValue->load() == 0 ? Palette::mintGlow : Palette::hotPink;
}

juce::String VarnifyCoreComponent::statusText() const
{
    return VarnifyCoreTexts::statusText (animation.isLearning(), processor.analysis.learnProgress.load(),
                                         processor.isVarnifyEnabled(), animation.isSignalPresent());
}

VarnifyCoreTexts::Readings VarnifyCoreComponent::readings() const
{
    const auto& m = animation.getMeters();
    VarnifyCoreTexts::Readings r;
    r.signalPresent = animation.isSignalPresent();
    r.energy = m.energy;
    r.lowFocus = m.lowFocus;
    r.stability = m.stability;
    r.inputLevelDb = processor.analysis.inputLevelDb.load();
    r.dynamicRangeDb = processor.analysis.dynamicRangeDb.load();
    return r;
}

juce::String VarnifyCoreComponent::readoutText (int readout) const
{
    return VarnifyCoreTexts::readoutValue (readout, readings());
}

void VarnifyCoreComponent::paint (juce::Graphics& g)
{
    const auto m = uiMetricsFor (*this);
    const float s = m.scale;
    // Also lays out when paint comes before any usable layout, such as before the first resized.
    if (m.scale != laidOutScale || ! animation.getLayout().hasVisualArea())
        layOut (m);

    // Started before any layer or motion drawing, since both draw from the shared dots.
    dots.beginFrame();
    // Any language value other than 1 counts as 0, matching the texts' two choices.
    const int language = currentUiLanguage == 1 ? 1 : 0;
    CorePaintLayers::Frame frame;
    frame.animation = &animation;
    frame.accent = accentColour();
    frame.modeColour = modeColour();
    frame.language = language;
    frame.title = &shown.title (language);

    // Order matters because later calls paint over earlier ones: the moving core and outer
    // waveform sit between the card and the core body, and the focus waveform sits between the
    // focus disc and the centre emblem.
    layers.drawCardLayer (g, frame);
    motion.drawCore (g, animation, frame.accent, frame.modeColour, s);
    motion.drawOuterWaveform (g, animation, s);
    layers.drawCoreBodyLayer (g, frame);
    layers.drawRingLayer (g, frame);
    layers.drawFocusDiscLayer (g, frame);
    motion.drawFocusWaveform (g, animation, s);
    layers.drawCentreEmblemLayer (g, frame);

    const auto& meters = animation.getMeters();
    const bool signal = animation.isSignalPresent();
    const juce::String engineName = processor.getEngineName();
    const juce::String engineStatus = processor.getEngineStatusText();
    // The caption string is rebuilt only when the engine name or status text changes.
    if (engineName != captionName || engineStatus != captionStatus)
    {
        captionName = engineName;
        captionStatus = engineStatus;
        caption = VarnifyCoreTexts::engineCaption (engineName, engineStatus);
    }

    CoreTextPainter::FocusTexts focus;
    focus.pitch = shown.pitch (language, signal, meters.pitchHz);
    focus.flux = shown.flux (language, meters.flux);
    focus.status = shown.status (language, animation.isLearning(), processor.analysis.learnProgress.load(),
                                 processor.isVarnifyEnabled(), signal);
    focus.engineCaption = caption;
    focus.accent = frame.accent;
    // Alpha goes from 0.62 at activity 0 to 0.90 at activity 1. The engine named in the test gets
    // pink, any other mint.
    focus.captionColour = withAlphaFraction (engineName == "JOKER" ? Palette::hotPink : Palette::mintGlow,
                                             0.62f + 0.28f * processor.engineCore.activityLevel.load());
    texts.drawFocusTexts (g, focus);

    // Readouts are skipped when the layout has no visual area.
    if (animation.getLayout().hasVisualArea())
    {
        const auto r = readings();
        for (int k = 0; k < VarnifyCoreTexts::numReadouts; ++k)
            readoutValues[(size_t) k] = shown.readout (k, r);
        texts.drawReadouts (g, readoutValues, signal, language);
    }

    // The key combines the engine name's hash with the language bit, so a change of either redraws
    // the flow row.
    texts.drawFlowRow (g, engineName.hashCode64() * 2 + language, engineName);
}
