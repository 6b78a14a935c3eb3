/*
 * Paints a section's backdrop, a panel card with its title strip, into a cached layer keyed by
 * title, accent and the editor's scale, and takes its metrics from the editor it sits in.
 */
#include "ui/theme/PremiumSectionComponent.h"

#include "ui/theme/DrawingKit.h"

PremiumSectionComponent::PremiumSectionComponent (juce::String sectionTitle, juce::Colour accent)
    : title (std::move (sectionTitle)), accentColour (accent)
{
    setOpaque (false);
}

void PremiumSectionComponent::paint (juce::Graphics& g)
{
    const auto metrics = uiMetricsFor (*this);
    // The title's hash, the accent's ARGB shifted 20 bits and the scale in steps of 1/4096 are
    // XORed into one key; for example, scale 0.5 adds 2048.
    const auto key = title.hashCode64() ^ ((juce::int64) accentColour.getARGB() << 20)
                     ^ (juce::int64) juce::roundToInt (metrics.scale * 4096.0f);
    card.draw (g, getLocalBounds(), key, [&] (juce::Graphics& layer)
    {
        const auto bounds = getLocalBounds().toFloat();
        drawPanelCard (layer, bounds, metrics, accentColour, false, 0.34f);
        drawSectionHeader (layer, bounds, title, metrics, accentColour);
    });
}
