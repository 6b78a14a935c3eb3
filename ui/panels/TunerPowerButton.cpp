#include "ui/panels/TunerPowerButton.h"

#include <cmath>

#include "ui/theme/Palette.h"

namespace
{
// The disc's metal: lighter at the top-left while the mouse is over it.
const juce::Colour discTopIdle { 0xff39434c };
const juce::Colour discTopHighlighted { 0xff58636d };
const juce::Colour discMiddle { 0xff1a2128 };
const juce::Colour discBottom { 0xff070a0e };
} // namespace

TunerPowerButton::TunerPowerButton() : juce::Button ("Tuner display power")
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    // The glow rings reach a few pixels beyond the button: clipped to its square
    // they would show as a lit box. The panel repaints whenever the switch changes,
    // so the part outside never goes stale.
    setPaintingIsUnclipped (true);
}

int TunerPowerButton::sideFor (float scale)
{
    return (int) std::lround (juce::jlimit (22.0f, 28.0f, 25.0f * scale));
}

void TunerPowerButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = getToggleState();
    const juce::Colour accent = on ? Palette::mintGlow : Palette::steelGrey;

    const auto bounds = getLocalBounds().toFloat();
    const float side = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const auto disc = juce::Rectangle<float> (side, side).withCentre (bounds.getCentre()).reduced (2.0f);
    if (disc.isEmpty())
        return;
    const float d = disc.getWidth();

    if (on)
        for (int i = 4; i >= 1; --i)
        {
            g.setColour (withAlphaFraction (accent, (float) (5 - i) * 0.02f));
            g.fillEllipse (disc.expanded (1.7f * (float) i));
        }

    g.setColour (withAlphaByte (Palette::black, 199));
    g.fillEllipse (disc.translated (0.0f, 1.5f));

    juce::ColourGradient body (shouldDrawButtonAsHighlighted ? discTopHighlighted : discTopIdle, disc.getTopLeft(),
                               discBottom, disc.getBottomRight(), false);
    body.addColour (0.44, discMiddle);
    g.setGradientFill (body);
    g.fillEllipse (disc);

    g.setColour (withAlphaFraction (accent, on ? 0.66f : 0.2f));
    g.drawEllipse (disc.reduced (0.7f), shouldDrawButtonAsDown ? 1.8f : 1.1f);

    // The power symbol: an arc open at the top and a stem through the gap.
    const auto inner = disc.reduced (0.25f * d);
    const juce::Point<float> arcCentre (inner.getCentreX(), inner.getCentreY() + 1.0f);
    const float radius = 0.48f * d * 0.5f;
    juce::Path arc;
    arc.addCentredArc (arcCentre.x, arcCentre.y, radius, radius, 0.0f, 0.72f, 5.56f, true);

    g.setColour (withAlphaByte (Palette::black, 199));
    g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const juce::Colour symbol = withAlphaFraction (accent, on ? 0.96f : 0.5f);
    g.setColour (symbol);
    g.strokePath (arc, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.drawLine (arcCentre.x, inner.getY() - 1.0f, arcCentre.x, arcCentre.y, 1.8f);

    g.setColour (withAlphaFraction (Palette::frostWhite, shouldDrawButtonAsHighlighted ? 0.22f : 0.11f));
    g.drawEllipse (disc.reduced (2.0f), 0.7f);
}
