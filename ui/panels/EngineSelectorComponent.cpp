#include "ui/panels/EngineSelectorComponent.h"

#include "engine/EngineTexts.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/UiMetrics.h"

namespace
{
constexpr int jokerIndex = 2;

juce::Colour accentFor (bool joker) { return joker ? Palette::hotPink : Palette::mintGlow; }

int languageKey() { return currentUiLanguage == 1 ? 1 : 0; }
} // namespace

EngineSelectorComponent::EngineSelectorComponent (KelzorAudioProcessor& p)
    : processor (p)
{
    for (int k = 0; k < numEngines; ++k)
        engineBox.addItem (EngineTexts::engineName (k), k + 1);

    engineValue = processor.apvts.getRawParameterValue ("engine");
    if (processor.apvts.getParameter ("engine") != nullptr)
        engineAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (processor.apvts, "engine", engineBox);

    for (int k = 0; k < numEngines; ++k)
    {
        auto& button = engineButtons[(size_t) k];
        button.setButtonText (EngineTexts::engineName (k));
        helpTexts.bind ([k] { return helpTextForEngine ((size_t) k); }, { &button });
        button.setClickingTogglesState (false);
        button.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
        button.setColour (juce::TextButton::textColourOffId, Palette::steelGrey);
        button.onClick = [this, k] { engineClicked (k); };
        addAndMakeVisible (button);
    }

    refresh();
}

juce::TextButton& EngineSelectorComponent::getEngineButton (int index)
{
    return engineButtons[(size_t) juce::jlimit (0, numEngines - 1, index)];
}

int EngineSelectorComponent::currentEngine() const
{
    return engineValue != nullptr ? EngineTexts::selectedEngine (engineValue->load()) : 0;
}

void EngineSelectorComponent::engineClicked (int index)
{
    // Through the box, so that the attachment writes the parameter as one host
    // gesture; selecting the engine already selected writes nothing.
    engineBox.setSelectedItemIndex (index, juce::sendNotificationSync);
    refresh();
}

void EngineSelectorComponent::refresh()
{
    const int idx = currentEngine();

    // The header follows the language, the buttons the engine.
    const int language = languageKey();
    if (idx == shownEngine && language == shownLanguage)
        return;

    // The attachment keeps the box in step with the parameter; this catches the
    // box up after applyLanguage rebuilt it.
    engineBox.setSelectedItemIndex (idx, juce::dontSendNotification);

    const auto accent = accentFor (idx == jokerIndex);
    for (int k = 0; k < numEngines; ++k)
    {
        auto& button = engineButtons[(size_t) k];
        const bool selected = k == idx;
        // A toggled-on button is filled with buttonOnColourId, so both ids carry the colour.
        const auto background = selected ? withAlphaByte (accent, 0x24) : Palette::panelSlate;
        button.setColour (juce::TextButton::buttonColourId, background);
        button.setColour (juce::TextButton::buttonOnColourId, background);
        button.setColour (juce::TextButton::textColourOffId, selected ? accent : Palette::steelGrey);
        button.setToggleState (selected, juce::dontSendNotification);
        button.setEnabled (true);
    }

    // The buttons repaint themselves when their colours or state change; the
    // card itself changes only with JOKER and the language.
    if ((idx == jokerIndex) != (shownEngine == jokerIndex) || language != shownLanguage)
        repaint();

    shownEngine = idx;
    shownLanguage = language;
}

void EngineSelectorComponent::applyLanguage()
{
    // The names are the same in both languages, but the box is rebuilt the way
    // every re-texted box is; refresh restores its selection without notification.
    engineBox.clear (juce::dontSendNotification);
    for (int k = 0; k < numEngines; ++k)
        engineBox.addItem (EngineTexts::engineName (k), k + 1);
    for (int k = 0; k < numEngines; ++k)
        engineButtons[(size_t) k].setButtonText (EngineTexts::engineName (k));
    helpTexts.renew();
    shownEngine = -1;
    refresh();
}

juce::String EngineSelectorComponent::headerText (bool joker)
{
    return joker ? textForLanguage ("JOKER / GESTURE ENGINE", "JOKER / MOTOR DE GESTOS")
                 : textForLanguage ("VARN ENGINE MATRIX", "MATRIZ DOS MOTORES VARN");
}

juce::Rectangle<float> EngineSelectorComponent::headerArea (juce::Rectangle<float> bounds, float scale)
{
    auto area = bounds.reduced (10.0f * scale, 3.0f * scale);
    return area.removeFromTop (12.0f * scale);
}

std::array<juce::Rectangle<int>, EngineSelectorComponent::numEngines>
    EngineSelectorComponent::buttonLayout (juce::Rectangle<int> localBounds, float scale)
{
    auto row = localBounds.reduced (7, 4);
    row.removeFromTop (juce::roundToInt (12.0f * scale));

    const int gap = juce::jmax (2, juce::roundToInt (4.0f * scale));
    // A row narrower than its four gaps leaves the first four buttons empty.
    const int buttonWidth = juce::jmax (0, (row.getWidth() - 4 * gap) / numEngines);

    std::array<juce::Rectangle<int>, numEngines> out;
    for (int k = 0; k < numEngines; ++k)
    {
        const bool last = k == numEngines - 1;
        out[(size_t) k] = row.removeFromLeft (last ? row.getWidth() : buttonWidth);
        if (! last)
            row.removeFromLeft (gap);
    }
    return out;
}

void EngineSelectorComponent::resized()
{
    const auto places = buttonLayout (getLocalBounds(), uiMetricsForPanel (*this).scale);
    for (int k = 0; k < numEngines; ++k)
        engineButtons[(size_t) k].setBounds (places[(size_t) k]);
}

void EngineSelectorComponent::paint (juce::Graphics& g)
{
    const auto m = uiMetricsForPanel (*this);
    // The test reads the raw value unclamped, like the engine's own JOKER test.
    const bool joker = engineValue != nullptr && (int) engineValue->load() == jokerIndex;
    const juce::int64 key = (juce::int64) languageKey() | ((joker ? 1 : 0) << 1)
                            | ((juce::int64) juce::roundToInt (m.scale * 10000.0f) << 2);

    staticLayer.draw (g, getLocalBounds(), key, [this, joker] (juce::Graphics& lg) { paintStaticLayer (lg, joker); });
}

void EngineSelectorComponent::paintStaticLayer (juce::Graphics& g, bool joker) const
{
    const auto m = uiMetricsForPanel (*this);
    const float s = m.scale;
    const auto bounds = getLocalBounds().toFloat();
    const auto accent = accentFor (joker);

    drawPanelCard (g, bounds, m, accent, true, 0.22f);

    const auto header = headerArea (bounds, s);
    if (header.isEmpty())
        return;

    g.setColour (withAlphaByte (Palette::steelGrey, 214));
    g.setFont (Fonts::sans (7.4f * s, true));
    g.drawText (headerText (joker), header, juce::Justification::centredLeft, true);

    g.setColour (withAlphaByte (accent, 87));
    const float y = header.getCentreY();
    g.drawLine (header.getRight() - 58.0f * s, y, header.getRight(), y, juce::jmax (0.8f * s, 0.6f));
}
