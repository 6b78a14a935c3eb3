/*
 * Draws the tuner panel in two layers. A cached picture holds the card, the scale labels, the
 * midline and the ticks, keyed by the display switch and the scale. A live layer with the note,
 * the frequency, the needle dot and the status line is drawn on every paint from a freshly
 * computed TunerReading. The editor's tick calls refresh, which copies the stored display flag
 * onto the button, skips all work while the reading's inputs are unchanged, and repaints only when
 * the shown reading or the needle's pixel moved. paint and needlePixel share layoutFor, so the
 * compared pixel is the pixel that gets drawn.
 */
#include "ui/panels/ChromaticTunerComponent.h"

#include <cmath>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

namespace
{
const juce::Identifier displayFlagId { "uiTunerDisplayEnabled" };

// Key of the static layer: the display switch and the scale it was drawn at.
juce::int64 staticLayerKey (bool on, float scale)
{
    // Bit 0 holds the switch and the higher bits hold the scale rounded to 1/100000. For example,
    // on at scale 1.25 gives 1 + 2 × 125000 = 250001, so a change to either one gives a new key.
    return (on ? 1 : 0) + 2 * (juce::int64) std::lround (scale * 100000.0f);
}

juce::Rectangle<int> toIntegerRect (juce::Rectangle<float> r)
{
    return r.toNearestInt();
}
} // namespace

ChromaticTunerComponent::ChromaticTunerComponent (KelzorAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setOpaque (false);
    helpTexts.bind (helpTextForTuner, { this });
    helpTexts.bind (helpTextForTunerDisplay, { &powerButton });
    // A missing property reads as true, so a state without it shows the display on.
    // dontSendNotification keeps this setup from running onClick and writing the value straight
    // back.
    powerButton.setToggleState ((bool) processor.apvts.state.getProperty (displayFlagId, true),
                                juce::dontSendNotification);
    // onClick runs after the button has flipped, so storeDisplayFlag stores the new state.
    powerButton.onClick = [this] { storeDisplayFlag(); };
    addAndMakeVisible (powerButton);
}

ChromaticTunerComponent::~ChromaticTunerComponent() = default;

void ChromaticTunerComponent::applyLanguage()
{
    helpTexts.renew();
    repaint();
}

//==============================================================================
juce::Point<float> ChromaticTunerComponent::Layout::needleCentre (float fraction) const noexcept
{
    // Fraction 0 is the left edge of tickArea, 0.5 its centre (0 cents) and 1 its right edge. The
    // dot always sits on the midline.
    return { tickArea.getX() + tickArea.getWidth() * fraction, midY };
}

ChromaticTunerComponent::Layout ChromaticTunerComponent::layoutFor (juce::Rectangle<float> bounds, const UiMetrics& m)
{
    const float s = m.scale;
    const float x0 = bounds.getX() + 12.0f * s;
    const float y0 = bounds.getY() + 12.0f * s;
    const float w = juce::jmax (bounds.getWidth() - 24.0f * s, 0.0f);
    const float h = juce::jmax (bounds.getHeight() - 24.0f * s, 0.0f);
    // For example, w = 300 at scale 1 leaves 266 for the note column and the scale. Below 34 × s
    // the content width is 0.
    const float contentWidth = w - juce::jmin (w, 34.0f * s);   // the power button's corner stays free

    Layout layout;
    // The note column takes 30% of the content width and the scale side the other 70%. The note
    // itself gets the top 63% of the height and the frequency line the rest.
    const juce::Rectangle<float> noteColumn (x0, y0, 0.3f * contentWidth, h);
    const juce::Rectangle<float> right (x0 + 0.3f * contentWidth, y0, 0.7f * contentWidth, h);
    layout.noteBox = noteColumn.withHeight (0.63f * h);
    layout.frequencyBox = noteColumn.withTrimmedTop (0.63f * h);

    const auto scaleArea = right.reduced (5.0f * s);
    // The label strip is at most 10 × s tall while the tick area starts 8 × s down, so the two
    // overlap by 2 × s. jmin keeps both inside a very short panel.
    layout.labelStrip = scaleArea.withHeight (juce::jmin (scaleArea.getHeight(), 10.0f * s));
    layout.tickArea = scaleArea.withTrimmedTop (juce::jmin (scaleArea.getHeight(), 8.0f * s));
    layout.midY = layout.tickArea.getY() + layout.tickArea.getHeight() * 0.5f;
    return layout;
}

juce::Rectangle<int> ChromaticTunerComponent::powerButtonBounds (int panelWidth, const UiMetrics& m)
{
    const int side = TunerPowerButton::sideFor (m.scale);
    // The button's right edge sits 9 × s in from the panel's right edge and its top 8 × s down,
    // inside the corner that layoutFor leaves free.
    return { panelWidth - (int) std::lround (9.0f * m.scale) - side, (int) std::lround (8.0f * m.scale), side, side };
}

void ChromaticTunerComponent::resized()
{
    powerButton.setBounds (powerButtonBounds (getWidth(), uiMetricsFor (*this)));
    hasShown = false;   // a new size is painted in full; the next tick compares against it afresh
}

//==============================================================================
void ChromaticTunerComponent::storeDisplayFlag()
{
    // The button has already flipped: its state is the new setting.
    processor.apvts.state.setProperty (displayFlagId, powerButton.getToggleState(), nullptr);
    // The flag is not a parameter, so the host is told separately that the plugin's state changed.
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
    repaint();
}

ChromaticTunerComponent::ReadingInputs ChromaticTunerComponent::readInputs() const
{
    ReadingInputs in;
    in.on = powerButton.getToggleState();
    // The signal counts only while the display is on, and the pitch is forced to 0 otherwise. A
    // switched-off panel therefore keeps equal inputs however the tracked pitch moves.
    in.signal = in.on && isSignalPresent (processor);
    in.pitchHz = in.signal ? processor.analysis.trackedPitchHz.load() : 0.0f;
    // The language is part of the inputs, so a language switch alone gets past the early return.
    in.portuguese = currentUiLanguage == 1;
    return in;
}

TunerReading ChromaticTunerComponent::currentReading() const
{
    // paint calls this and reads the atomic pitch again at paint time instead of reusing what
    // refresh compared.
    return TunerReading::compute (powerButton.getToggleState(), isSignalPresent (processor),
                                  processor.analysis.trackedPitchHz.load());
}

int ChromaticTunerComponent::needlePixel (const TunerReading& reading) const
{
    // -1 marks "no needle", so hiding and showing the dot counts as a pixel change.
    if (! reading.pitchShown)
        return -1;
    const auto layout = layoutFor (getLocalBounds().toFloat(), uiMetricsFor (*this));
    // Rounding to whole pixels means a pitch that wobbles within one pixel does not trigger a
    // repaint.
    return (int) std::lround (layout.needleCentre (reading.needleFraction()).x);
}

bool ChromaticTunerComponent::refresh()
{
    // The button's current state is the default, so a missing property never flips the button.
    const bool stored = processor.apvts.state.getProperty (displayFlagId, powerButton.getToggleState());
    if (stored != powerButton.getToggleState())
        powerButton.setToggleState (stored, juce::dontSendNotification);

    // Inputs unchanged since the last tick: nothing shown can have changed.
    const auto inputs = readInputs();
    // hasShown is false before the first tick and after every resize, which forces a full
    // comparison and a repaint.
    if (hasShown && inputs == lastInputs)
        return false;
    lastInputs = inputs;

    const auto reading = TunerReading::compute (inputs.on, inputs.signal, inputs.pitchHz);
    const int pixel = needlePixel (reading);
    // For example, 110.00 Hz moving to 110.02 Hz changes the inputs, but if the texts, colours and
    // dot pixel stay the same, nothing is repainted.
    if (hasShown && reading.showsSameAs (lastShown) && pixel == lastNeedlePixel)
        return false;

    lastShown = reading;
    lastNeedlePixel = pixel;
    hasShown = true;
    repaint();
    return true;
}

//==============================================================================
void ChromaticTunerComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (bounds.isEmpty())
        return;

    const auto m = uiMetricsFor (*this);
    const auto layout = layoutFor (bounds, m);
    const auto reading = currentReading();

    // Only the switch and the scale feed the key, so a moving needle leaves the static layer's key
    // unchanged.
    staticLayer.draw (g, getLocalBounds(), staticLayerKey (reading.displayOn, m.scale),
                      [&] (juce::Graphics& lg) { paintScale (lg, layout, m, reading.displayOn); });
    paintReading (g, layout, m, reading);
}

// What moves only with the display switch and the scale: the card, the scale's
// labels, its midline and its ticks.
void ChromaticTunerComponent::paintScale (juce::Graphics& g, const Layout& layout, const UiMetrics& m, bool on) const
{
    const float s = m.scale;
    drawPanelCard (g, getLocalBounds().toFloat(), m, on ? Palette::mintGlow : Palette::steelGrey, on, 0.25f);

    g.setFont (Fonts::sans (6.4f * s, true));
    g.setColour (withAlphaFraction (Palette::steelGrey, on ? 1.0f : 0.42f));
    // These labels are the same in both languages.
    g.drawText ("-50", layout.labelStrip, juce::Justification::topLeft, true);
    g.drawText ("A = 440 Hz", layout.labelStrip, juce::Justification::centredTop, true);
    g.drawText ("+50", layout.labelStrip, juce::Justification::topRight, true);

    const auto& t = layout.tickArea;
    if (t.getWidth() > 0.0f)
    {
        g.setColour (withAlphaFraction (Palette::dimGrey, on ? 0.34f : 0.12f));
        // The line is snapped to a whole pixel so that the 1-pixel line stays sharp.
        g.fillRect (juce::Rectangle<float> (t.getX(), std::floor (layout.midY), t.getWidth(), 1.0f));
    }

    for (const int tick : { -50, -25, 0, 25, 50 })
    {
        // -50 maps to the left edge, 0 to the centre and +50 to the right edge. For example, with
        // x = 100 and width 180, tick +25 lands at floor(100 + 180 × 0.75) = 235.
        const float x = std::floor (t.getX() + t.getWidth() * (float) (tick + 50) / 100.0f);
        // The centre tick is 22 × s tall and the others are 10 × s, all centred on the midline.
        const float halfLength = (tick == 0 ? 11.0f : 5.0f) * s;
        // When off, every tick is faint grey. When on, the centre tick is mint and the rest are
        // half-strength grey.
        if (! on)
            g.setColour (withAlphaByte (Palette::steelGrey, 41));
        else
            g.setColour (tick == 0 ? Palette::mintGlow : withAlphaByte (Palette::steelGrey, 115));
        g.fillRect (juce::Rectangle<float> (x, layout.midY - halfLength, 1.0f, 2.0f * halfLength));
    }
}

// What follows the pitch: note, frequency line, needle and status line.
void ChromaticTunerComponent::paintReading (juce::Graphics& g, const Layout& layout, const UiMetrics& m,
                                            const TunerReading& reading) const
{
    const float s = m.scale;

    g.setFont (Fonts::sans (24.0f * s, true));
    g.setColour (reading.noteColour());
    // The note is aligned to the bottom of its box so it sits right above the frequency line.
    g.drawText (reading.noteText, layout.noteBox, juce::Justification::centredBottom, true);

    g.setFont (Fonts::sans (7.2f * s, true));
    g.setColour (Palette::steelGrey);
    // The text is one line that may be squeezed to 78% width before it gets cut.
    g.drawFittedText (reading.frequencyText, toIntegerRect (layout.frequencyBox), juce::Justification::centredTop, 1,
                      0.78f);

    if (reading.pitchShown)
    {
        // The dot is 6 × s wide, centred on the midline at the reading's scale position.
        const float diameter = 6.0f * s;
        g.setColour (reading.needleColour());
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter)
                           .withCentre (layout.needleCentre (reading.needleFraction())));
    }

    g.setFont (Fonts::sans (7.2f * s, true));
    g.setColour (reading.statusColour());
    // The status line shares tickArea with the ticks and is aligned to its bottom edge, below the
    // midline.
    g.drawFittedText (reading.statusText, toIntegerRect (layout.tickArea), juce::Justification::centredBottom, 1,
                      0.7f);
}
