/*
 * Shows and hides the editor's help balloon. showTip stores the text, asks the current look and
 * feel where the balloon goes and brings it forward. paint passes the stored text to drawTooltip.
 */
#include "ui/theme/KelzorTooltipOverlay.h"

#include "ui/theme/KelzorLookAndFeel.h"

KelzorTooltipOverlay::KelzorTooltipOverlay()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (true);
    setVisible (false);
}

void KelzorTooltipOverlay::paint (juce::Graphics& g)
{
    auto& current = getLookAndFeel();
    if (auto* kelzor = dynamic_cast<KelzorLookAndFeel*> (&current))
        kelzor->drawTooltip (g, tipText, getWidth(), getHeight());
    else
        current.drawTooltip (g, tipText, getWidth(), getHeight());
}

void KelzorTooltipOverlay::showTip (const juce::String& text, juce::Point<int> mousePosition,
                                    juce::Rectangle<int> parentArea)
{
    tipText = text;
    // The bounds are set before repaint, so drawTooltip gets the balloon's final width and height.
    setBounds (getLookAndFeel().getTooltipBounds (text, mousePosition, parentArea));
    setVisible (true);
    toFront (false);
    repaint();
}

void KelzorTooltipOverlay::hideTip()
{
    setVisible (false);
    tipText.clear();
}
