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
    const auto bounds = getLocalBounds().toFloat();
    drawPanelCard (g, bounds, metrics, accentColour, false, 0.34f);
    drawSectionHeader (g, bounds, title, metrics, accentColour);
}
