/*
 * Paints the header bar in two parts. The card, title, tag line, credits and caption go into a
 * CachedLayer that is redrawn only when the language or the scale key changes. The status line is
 * drawn fresh on every paint from the processor's current sample rate. brandColumnFor splits the
 * left column into rows, and both paint paths use it, so the status text lands exactly below the
 * cached rows. refresh compares the sample rate and language with the last ones shown and repaints
 * only when the resulting status string differs.
 */
#include "ui/panels/TopNavigationComponent.h"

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
// The title's brushed-metal gradient stops below white.
const juce::Colour titleMidGrey { 0xffc1cbd0 };
const juce::Colour titleLowGrey { 0xff839097 };

juce::int64 staticLayerKey (int language, float scale)
{
    // The low bit holds the language (1 for language 1, else 0) and the rest holds the scale in
    // 1e-5 steps. So scale 1.25 with language 1 gives 1 + 2 * 125000 = 250001, and a change to
    // either value changes the key and forces a rebuild.
    return (language == 1 ? 1 : 0) + 2 * (juce::int64) std::lround (scale * 100000.0f);
}
} // namespace

TopNavigationComponent::TopNavigationComponent (KelzorAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setOpaque (false);
    // The bound help text is rebuilt by helpTexts.renew() in applyLanguage.
    helpTexts.bind (helpTextForOverview, { this });
}

TopNavigationComponent::~TopNavigationComponent() = default;

void TopNavigationComponent::applyLanguage()
{
    helpTexts.renew();
    repaint();
}

juce::String TopNavigationComponent::statusText (double sampleRate)
{
    // A rate of 0 or less reads as offline. Otherwise it is shown in kHz, so 44100 becomes
    // formatOneDecimal (44.1) followed by " kHz".
    const juce::String rate = sampleRate > 0.0 ? formatOneDecimal (sampleRate / 1000.0) + " kHz"
                                               : textForLanguage ("AUDIO OFFLINE", "ÁUDIO OFFLINE");
    // The version is a string literal joined at compile time, so only the rate and the language
    // can change this text at run time.
    return textForLanguage ("ADAPTIVE PROCESSING ENGINE", "MOTOR DE PROCESSAMENTO ADAPTATIVO")
         + "  |  V" JucePlugin_VersionString "  |  " + rate + "  |  32-BIT FLOAT  |  "
         + textForLanguage ("LINUX NATIVE", "LINUX NATIVO");
}

juce::String TopNavigationComponent::captionText()
{
    return textForLanguage ("COGNITIVE SNAPSHOT", "SNAPSHOT COGNITIVO");
}

TopNavigationComponent::BrandColumn TopNavigationComponent::brandColumnFor (float width, float height,
                                                                          const UiMetrics& m)
{
    const float s = m.scale;
    // The column is the smaller of the width less 18 s margins on both sides (never negative) and
    // 28.5% of the width. For example, width 1000 at s = 1 gives min (964, 285) = 285.
    const float brandWidth = juce::jmin (juce::jmax (width - 36.0f * s, 0.0f), 0.285f * width);
    juce::Rectangle<float> rest (18.0f * s, 10.0f * s, brandWidth, juce::jmax (height - 20.0f * s, 0.0f));

    BrandColumn column;
    // Rows are cut from the top and each is clamped to what is left, so a short bar gets
    // zero-height rows rather than negative ones. At s = 1 and height 100 the 80 px column splits
    // 35 / 17 / 15, leaving 13 px for status.
    column.title = rest.removeFromTop (juce::jmin (rest.getHeight(), 35.0f * s));
    column.tagLine = rest.removeFromTop (juce::jmin (rest.getHeight(), 17.0f * s));
    column.credits = rest.removeFromTop (juce::jmin (rest.getHeight(), 15.0f * s));
    column.status = rest;
    return column;
}

bool TopNavigationComponent::refresh()
{
    const double rate = processor.getSampleRate();
    // Exact comparison. Both stored values start at -1, so the first call always gets past this
    // check.
    if (rate == shownSampleRate && currentUiLanguage == shownLanguage)
        return false;

    // These are stored before the text comparison, so an unchanged text still updates them and the
    // next call returns early.
    shownSampleRate = rate;
    shownLanguage = currentUiLanguage;
    auto text = statusText (rate);
    if (text == shownStatus)
        return false;

    // The caption changes with the language too, so the whole bar is repainted.
    shownStatus = std::move (text);
    repaint();
    return true;
}

//==============================================================================
void TopNavigationComponent::paint (juce::Graphics& g)
{
    // Nothing is drawn into an empty bar; CachedLayer would skip it anyway.
    if (getLocalBounds().isEmpty())
        return;

    const auto m = uiMetricsFor (*this);
    const float s = m.scale;
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    // The lambda runs only when the cached image is stale. Its graphics origin is the area's
    // top-left, which here is the component's own origin.
    staticLayer.draw (g, getLocalBounds(), staticLayerKey (currentUiLanguage, s),
                      [&] (juce::Graphics& lg) { paintStaticLayer (lg, m); });

    // Status line: whatever the brand column leaves below the title, tag and credits.
    const auto column = brandColumnFor (w, h, m);
    g.setFont (Fonts::sans (7.5f * s, false));
    g.setColour (Palette::steelGrey);
    // The status is rebuilt from the live rate rather than from shownStatus. It is one line that
    // may shrink to 72% width before being cut off.
    g.drawFittedText (statusText (processor.getSampleRate()), column.status.toNearestInt(),
                      juce::Justification::centredLeft, 1, 0.72f);

    // The separator after the brand column, in whole pixels.
    if (h - 10.0f > 10.0f)
    {
        g.setColour (withAlphaByte (Palette::dimGrey, 41));
        // Placed at 29% of the width, just right of the column's 28.5% cap. It is 1 px wide and
        // inset 10 px top and bottom, and is only drawn when the bar is taller than 20 px.
        g.fillRect ((int) (0.29f * w), 10, 1, getHeight() - 20);
    }
}

// Card, title, tag line, credits and caption: they change only with the language and the scale.
void TopNavigationComponent::paintStaticLayer (juce::Graphics& g, const UiMetrics& m) const
{
    const float s = m.scale;
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    drawPanelCard (g, getLocalBounds().toFloat(), m, Palette::mintGlow, false, 0.35f);

    const auto column = brandColumnFor (w, h, m);
    const auto& titleBox = column.title;
    const float x = titleBox.getX();
    const float y = titleBox.getY();
    const float brandWidth = titleBox.getWidth();
    // The same full column height brandColumnFor uses; it caps the caption's height.
    const float brandHeight = juce::jmax (h - 20.0f * s, 0.0f);
    const float titleHeight = titleBox.getHeight();

    const juce::String title ("KESTRAMON");
    g.setFont (Fonts::sans (31.0f * s, true));
    g.setColour (withAlphaByte (Palette::black, 209));
    // A dark copy offset by (1.4 s, 2 s) is drawn first, so the gradient title drawn next seems to
    // cast a shadow.
    g.drawFittedText (title, juce::Rectangle<float> (x + 1.4f * s, y + 2.0f * s, brandWidth, titleHeight).toNearestInt(),
                      juce::Justification::topLeft, 1, 0.78f);

    // The vertical gradient runs from frost white at the title's top to the low grey at its
    // bottom, with white at 34% and the mid grey at 58% of the height.
    juce::ColourGradient metal (Palette::frostWhite, x, y, titleLowGrey, x, y + titleHeight, false);
    metal.addColour (0.34, Palette::white);
    metal.addColour (0.58, titleMidGrey);
    g.setGradientFill (metal);
    g.drawFittedText (title, titleBox.toNearestInt(),
                      juce::Justification::topLeft, 1, 0.78f);

    g.setColour (withAlphaByte (Palette::frostWhite, 41));
    // A faint line near the top of the card spans 58% of the brand width. The accent line sits s
    // above the title box's bottom and spans 42%.
    g.drawLine (x, 11.0f * s, x + 0.58f * brandWidth, 11.0f * s, 0.7f * s);
    g.setColour (withAlphaByte (Palette::mintGlow, 148));
    g.drawLine (x, y + titleHeight - s, x + 0.42f * brandWidth, y + titleHeight - s, s);

    g.setFont (Fonts::sans (10.0f * s, true));
    g.setColour (Palette::mintGlow);
    g.drawText ("HYBRID BASS ENGINE", column.tagLine,
                juce::Justification::centredLeft, true);

    g.setFont (Fonts::sans (8.5f * s, true));
    g.setColour (Palette::mistGrey);
    g.drawText ("by Quilvane", column.credits,
                juce::Justification::centredLeft, true);

    g.setFont (Fonts::sans (7.5f * s, true));
    g.setColour (Palette::steelGrey);
    // The caption sits in the right third, aligned with the title's top. For w = 1000 and s = 1 it
    // starts at x = 680 and is 300 px wide, at most 15 px high; its width never goes negative.
    g.drawText (captionText(),
                juce::Rectangle<float> (0.66f * w + 20.0f * s, y, juce::jmax (0.34f * w - 40.0f * s, 0.0f),
                                        juce::jmin (brandHeight, 15.0f * s)),
                juce::Justification::centredLeft, true);
}
