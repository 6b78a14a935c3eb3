/*
 * Paints the footer strip: the product word, an input VU meter with needle and labelled scale, a
 * status line with sample rate and signal state, and a signal light. layoutFor derives every area
 * from the size and the scale, and both refresh and paint use it. refresh runs per tick, compares
 * level, rate, signal and language with what was last shown, and repaints only the meter block or
 * the status side that changed. paint stacks three cached images (back, ticks, labels) with the
 * glow, needle and texts drawn fresh around them.
 */
#include "ui/panels/FooterStatusComponent.h"

#include <algorithm>
#include <array>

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
// The meter's sweep: scale position 0 at this angle, 1 at startAngle + sweep.
constexpr float startAngle = -2.42f;
constexpr float sweep = 1.7f;
// meterValue maps 0.86 to about -5.8 dB; above it the needle turns pink.
constexpr float hotNeedleFrom = 0.86f;

juce::int64 scaleKey (float scale)
{
    // Rounded to 1e-5, so scales that differ only by float noise share one cache key; scale 1.25
    // gives 125000.
    return (juce::int64) std::lround (scale * 100000.0f);
}

juce::int64 languageScaleKey (int language, float scale)
{
    // The lowest bit carries the language and the rest the scale key: language 1 at scale 1 gives
    // 1 + 200000 = 200001.
    return (language == 1 ? 1 : 0) + 2 * scaleKey (scale);
}

// The meter arc of a radius; the framework measures arc angles clockwise from 12 o'clock.
juce::Path meterArc (juce::Point<float> centre, float radius)
{
    juce::Path arc;
    // Adding halfPi turns the meter's own angles, which pointAt feeds to cos and sin, into the
    // framework's arc angles, so the arc lies under the needle's sweep.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f,
                       startAngle + juce::MathConstants<float>::halfPi,
                       startAngle + sweep + juce::MathConstants<float>::halfPi, true);
    return arc;
}

float glowAlphaFor (float value)
{
    // Grows linearly from 0.1 at rest to 0.28 at full scale.
    return 0.1f + 0.18f * value;
}
} // namespace

FooterStatusComponent::FooterStatusComponent (KelzorAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    setOpaque (false);
    // Binds the help text to the footer itself; applyLanguage renews it.
    helpTexts.bind (helpTextForAudioStatus, { this });
}

FooterStatusComponent::~FooterStatusComponent() = default;

void FooterStatusComponent::applyLanguage()
{
    helpTexts.renew();
    repaint();
}

//==============================================================================
juce::Point<float> FooterStatusComponent::Layout::pointAt (float fraction, float distance) const noexcept
{
    const float angle = angleFor (fraction);
    return { centre.x + distance * std::cos (angle), centre.y + distance * std::sin (angle) };
}

FooterStatusComponent::Layout FooterStatusComponent::layoutFor (float width, float height, const UiMetrics& m)
{
    const float s = m.scale;
    // The padding is 16 s at each side and 5 s at top and bottom, clamped at zero, so a tiny
    // footer yields empty areas rather than negative sizes.
    juce::Rectangle<float> content (16.0f * s, 5.0f * s, juce::jmax (width - 32.0f * s, 0.0f),
                                    juce::jmax (height - 10.0f * s, 0.0f));

    // The right margin keeps its width as long as there is room; then the status
    // column gives way first, the light column next, then the meter, then the product word.
    content.removeFromRight (juce::jmin (content.getWidth(), juce::jmax (36.0f * s, 30.0f)));

    Layout layout;
    // Example at scale 1 in a 300-pixel footer: content is 268 wide and the margin takes 36. The
    // product word takes 105 and the meter gets the remaining 127, leaving the light and status
    // columns empty.
    layout.productColumn = content.removeFromLeft (juce::jmin (content.getWidth(), 105.0f * s));
    layout.vuBlock = content.removeFromLeft (juce::jmin (content.getWidth(), 205.0f * s));
    layout.lightColumn = content.removeFromRight (juce::jmin (content.getWidth(), 15.0f * s));
    layout.statusColumn = content;

    auto v = layout.vuBlock.reduced (4.0f * s, 2.0f * s);
    layout.label = v.removeFromTop (juce::jmin (v.getHeight(), 9.0f * s));
    layout.arcArea = v.reduced (2.0f * s, 0.0f);

    const auto& a = layout.arcArea;
    // The hub sits 2.5 s below the arc area, so only the upper part of the circle around it falls
    // inside the area.
    layout.centre = { a.getCentreX(), a.getBottom() + 2.5f * s };
    // Limited by both height and width, so the arc fits whichever of the two is tighter.
    layout.radius = juce::jmin (1.65f * a.getHeight(), 0.47f * a.getWidth());
    return layout;
}

float FooterStatusComponent::meterValue (float inputLevelDb)
{
    // A NaN level rests the needle at zero, because jlimit would pass NaN straight through.
    if (std::isnan (inputLevelDb))
        return 0.0f;
    // Maps -60 dB to 0 and +3 dB to 1. Example: -20 dB gives 40 / 63, about 0.63; levels outside
    // the range clamp.
    return juce::jlimit (0.0f, 1.0f, (inputLevelDb + 60.0f) / 63.0f);
}

float FooterStatusComponent::angleFor (float fraction)
{
    return startAngle + sweep * fraction;
}

juce::Colour FooterStatusComponent::needleColour (float value)
{
    return value > hotNeedleFrom ? Palette::hotPink : Palette::mintGlow;
}

juce::Colour FooterStatusComponent::lightColour (bool signalPresent)
{
    return signalPresent ? Palette::mintGlow : Palette::steelGrey;
}

juce::String FooterStatusComponent::levelText (float inputLevelDb)
{
    return formatOneDecimal ((double) inputLevelDb) + " dB";
}

juce::String FooterStatusComponent::statusText (double sampleRate, bool signalPresent)
{
    // The rate is clamped at zero and shown in kHz with one decimal.
    return textForLanguage ("NATIVE DSP  /  ", "DSP NATIVO  /  ") + formatOneDecimal (juce::jmax (sampleRate, 0.0) / 1000.0)
         + " kHz  /  " + textForLanguage ("AUDIO IN  ", "ENTRADA DE ÁUDIO  ")
         + (signalPresent ? textForLanguage ("ACTIVE", "ATIVA") : textForLanguage ("WAITING", "AGUARDANDO"));
}

juce::String FooterStatusComponent::meterLabel()
{
    return textForLanguage ("VU INPUT", "VU ENTRADA");
}

juce::String FooterStatusComponent::currentStatusText() const
{
    return statusText (processor.getSampleRate(), isSignalPresent (processor));
}

//==============================================================================
FooterStatusComponent::MeterShown FooterStatusComponent::meterShownFor (const Layout& layout, const UiMetrics& m,
                                                                        float value) const
{
    MeterShown shown;
    // Compared in whole pixels, so needle moves smaller than a pixel do not count as a change.
    shown.needleTip = layout.pointAt (value, layout.radius - 3.0f * m.scale).roundToInt();
    shown.hot = value > hotNeedleFrom;
    // The glow is compared by its alpha byte, so a level change that leaves both the byte and the
    // rounded tip unchanged repaints nothing.
    shown.glowAlpha = withAlphaFraction (Palette::mintGlow, glowAlphaFor (value)).getAlpha();
    return shown;
}

bool FooterStatusComponent::refresh()
{
    const auto m = uiMetricsFor (*this);
    if (getWidth() != shownWidth || getHeight() != shownHeight || m.scale != shownScale)
    {
        // A new geometry has been painted in full: compare against it from scratch.
        shownWidth = getWidth();
        shownHeight = getHeight();
        shownScale = m.scale;
        hasShown = false;
    }

    const bool first = ! hasShown;
    hasShown = true;
    const auto layout = layoutFor ((float) getWidth(), (float) getHeight(), m);

    bool meterChanged = first;
    // Read atomically here and again in paint, so paint may draw a slightly newer level than the
    // one compared.
    const float level = processor.analysis.inputLevelDb.load();
    // Skipped while the level is the same float. NaN never compares equal, so a NaN level enters
    // this branch on every tick.
    if (first || level != shownLevelDb)
    {
        shownLevelDb = level;
        const auto meter = meterShownFor (layout, m, meterValue (level));
        if (meter != shownMeter)
        {
            shownMeter = meter;
            meterChanged = true;
        }
        auto text = levelText (level);
        // The readout can change while the needle and glow stay the same, so the text is compared
        // on its own.
        if (text != shownLevelText)
        {
            shownLevelText = std::move (text);
            meterChanged = true;
        }
    }

    bool statusChanged = first;
    // Excludes the first paint, which repaints everything anyway.
    const bool languageChanged = ! first && currentUiLanguage != shownLanguage;
    const double rate = processor.getSampleRate();
    const bool signal = isSignalPresent (processor);
    if (first || rate != shownSampleRate || signal != shownSignal || currentUiLanguage != shownLanguage)
    {
        // A signal flip counts as a change by itself, because the light's colour follows the
        // signal whatever the text does.
        statusChanged = statusChanged || signal != shownSignal;
        shownSampleRate = rate;
        shownSignal = signal;
        shownLanguage = currentUiLanguage;
        auto text = statusText (rate, signal);
        if (text != shownStatus)
        {
            shownStatus = std::move (text);
            statusChanged = true;
        }
    }

    if (first || languageChanged)
        repaint();   // the meter's caption follows the language too
    else
    {
        if (meterChanged)
            repaint (juce::Rectangle<float> (layout.vuBlock.getX(), 0.0f, layout.vuBlock.getWidth(), (float) getHeight())
                         .getSmallestIntegerContainer()
                         .expanded (2, 0));
        if (statusChanged)
        {
            // Starts two pixels left of the status column and reaches the right edge, so it also
            // covers the light column and the right margin.
            const int left = (int) std::floor (layout.statusColumn.getX()) - 2;
            repaint (left, 0, getWidth() - left, getHeight());
        }
    }
    // True when any repaint was scheduled.
    return first || languageChanged || meterChanged || statusChanged;
}

//==============================================================================
void FooterStatusComponent::paint (juce::Graphics& g)
{
    if (getLocalBounds().isEmpty())
        return;

    const auto m = uiMetricsFor (*this);
    const float s = m.scale;
    const auto layout = layoutFor ((float) getWidth(), (float) getHeight(), m);
    const float level = processor.analysis.inputLevelDb.load();
    const float value = meterValue (level);
    const bool signal = isSignalPresent (processor);

    // Rebuilt only when the language or the scale changes; everything after it is drawn on top
    // each time.
    backLayer.draw (g, getLocalBounds(), languageScaleKey (currentUiLanguage, s),
                    [&] (juce::Graphics& lg) { paintBackLayer (lg, layout, m); });

    // Stroked between the back layer's track and the tick layer, so the ticks stay visible over
    // the glow; it lies 2 s outside the track.
    g.setColour (withAlphaFraction (Palette::mintGlow, glowAlphaFor (value)));
    g.strokePath (meterArc (layout.centre, layout.radius + 2.0f * s), juce::PathStrokeType (4.0f * s));

    // The ticks depend only on the scale, so their key leaves out the language bit.
    scaleLayer.draw (g, getLocalBounds(), scaleKey (s),
                     [&] (juce::Graphics& lg) { paintScaleLayer (lg, layout, m); });

    // Needle with its shadow, then the hub.
    const auto& centre = layout.centre;
    const auto tip = layout.pointAt (value, layout.radius - 3.0f * s);
    const juce::Point<float> shadowOffset (1.5f * s, 1.5f * s);
    g.setColour (withAlphaByte (Palette::black, 184));
    g.drawLine (juce::Line<float> (centre + shadowOffset, tip + shadowOffset), 2.8f * s);
    g.setColour (needleColour (value));
    g.drawLine (juce::Line<float> (centre, tip), 1.55f * s);

    const auto hub = juce::Rectangle<float> (6.0f * s, 6.0f * s).withCentre (centre);
    g.setColour (Palette::frostWhite);
    g.fillEllipse (hub);
    g.setColour (Palette::voidBottom);
    g.drawEllipse (hub, 0.8f * s);

    // The scale labels lie on the needle's path: drawn over it, each on a dark
    // backing, they stay readable wherever the needle stands (at rest it lies on "-60").
    const auto labelArea = layout.vuBlock.getSmallestIntegerContainer();
    // The label image covers only the meter block, so its painter is shifted to draw in component
    // coordinates.
    labelLayer.draw (g, labelArea, scaleKey (s),
                     [&] (juce::Graphics& lg)
                     {
                         lg.addTransform (juce::AffineTransform::translation ((float) -labelArea.getX(), (float) -labelArea.getY()));
                         paintScaleLabels (lg, layout, m);
                     });

    const auto& a = layout.arcArea;
    g.setFont (Fonts::sans (6.2f * s, false));
    g.setColour (Palette::mistGrey);
    // The readout uses the bottom 8 s of the arc area, or the whole area when it is shorter.
    g.drawText (levelText (level), a.withTrimmedTop (a.getHeight() - juce::jmin (a.getHeight(), 8.0f * s)),
                juce::Justification::centredRight, true);

    g.setFont (Fonts::sans (7.3f * s, false));
    // Single line, squeezed horizontally down to 78 % before being cut short.
    g.drawFittedText (statusText (processor.getSampleRate(), signal),
                      layout.statusColumn.toNearestInt(), juce::Justification::centredRight, 1,
                      0.78f);

    const juce::Point<float> lightCentre (layout.lightColumn.getCentreX(), layout.lightColumn.getCentreY());
    const auto light = lightColour (signal);
    // A faint 12 s halo under a solid 6 s dot.
    g.setColour (withAlphaByte (light, 33));
    g.fillEllipse (juce::Rectangle<float> (12.0f * s, 12.0f * s).withCentre (lightCentre));
    g.setColour (light);
    g.fillEllipse (juce::Rectangle<float> (6.0f * s, 6.0f * s).withCentre (lightCentre));
}

// Card, product word, meter caption and the meter's track: they change only with
// the language and the scale.
void FooterStatusComponent::paintBackLayer (juce::Graphics& g, const Layout& layout, const UiMetrics& m) const
{
    const float s = m.scale;
    drawPanelCard (g, getLocalBounds().toFloat(), m, Palette::mintGlow, false, 0.2f);

    g.setFont (Fonts::sans (9.0f * s, true));
    g.setColour (withAlphaFraction (Palette::mintGlow, 0.72f));
    g.drawText ("KESTRAMON", layout.productColumn, juce::Justification::centredLeft, true);

    g.setFont (Fonts::sans (6.2f * s, true));
    g.setColour (withAlphaByte (Palette::steelGrey, 199));
    g.drawText (meterLabel(), layout.label, juce::Justification::centredLeft, true);

    g.setColour (withAlphaFraction (Palette::dimGrey, 0.54f));
    // The track uses the same radius the ticks and the needle tip are measured from.
    g.strokePath (meterArc (layout.centre, layout.radius), juce::PathStrokeType (2.0f * s));
}

// The meter's ticks, drawn over the level glow.
void FooterStatusComponent::paintScaleLayer (juce::Graphics& g, const Layout& layout, const UiMetrics& m) const
{
    const float s = m.scale;
    const float r = layout.radius;

    // Eleven ticks at tenths of the sweep; the even ones are major, longer and thicker. Ticks 9
    // and 10 (fractions 0.9 and 1.0, above about -3.3 dB) are pink.
    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 2 == 0;
        const float f = (float) i / 10.0f;
        g.setColour (i <= 8 ? Palette::mistGrey : Palette::hotPink);
        // Each tick runs from 7 s (major) or 4 s inside the track to 1 s beyond it.
        g.drawLine (juce::Line<float> (layout.pointAt (f, r - (major ? 7.0f : 4.0f) * s), layout.pointAt (f, r + s)),
                    (major ? 1.25f : 0.8f) * s);
    }
}

void FooterStatusComponent::paintScaleLabels (juce::Graphics& g, const Layout& layout, const UiMetrics& m)
{
    const float s = m.scale;
    const auto font = Fonts::sans (5.8f * s, true);
    g.setFont (font);
    for (const auto& label : scaleLabelsFor (layout, m))
    {
        g.setColour (withAlphaFraction (Palette::cardNight, 0.88f));
        // The backing fits the text's width plus 1 s on each side rather than the 22-pixel box, so
        // it hides the needle only under the glyphs.
        g.fillRoundedRectangle (label.box.toFloat().withSizeKeepingCentre (font.getStringWidthFloat (label.text) + 2.0f * s,
                                                                           font.getAscent() + 1.0f * s),
                                1.5f * s);
        g.setColour (Palette::mistGrey);
        g.drawText (label.text, label.box, juce::Justification::centred, false);
    }
}

std::vector<FooterStatusComponent::ScaleLabel> FooterStatusComponent::scaleLabelsFor (const Layout& layout, const UiMetrics& m)
{
    // Ends and centre first: on a small arc the labels between them are left out
    // rather than drawn over each other.
    static constexpr std::pair<const char*, float> levels[] { { "-60", -60.0f }, { "+3", 3.0f }, { "-20", -20.0f },
                                                              { "-40", -40.0f }, { "-6", -6.0f } };
    const float s = m.scale;
    const auto font = Fonts::sans (5.8f * s, true);
    std::vector<ScaleLabel> placed;
    std::vector<juce::Rectangle<float>> inked;
    for (const auto& [text, levelDb] : levels)
    {
        // On the needle's own ray at that level, so the needle reads what the label says.
        const auto p = layout.pointAt (meterValue (levelDb), layout.radius - 12.0f * s);
        // A fixed, unscaled 22 by 8 box centred on the point.
        const juce::Rectangle<int> box ((int) std::lround (p.x - 11.0f), (int) std::lround (p.y - 4.0f), 22, 8);
        // Overlap is tested on this ink rectangle (text width plus 2, font height) rather than on
        // the box.
        const auto ink = box.toFloat().withSizeKeepingCentre (font.getStringWidthFloat (text) + 2.0f, font.getHeight());
        // A label whose ink touches one already placed is dropped, so labels earlier in the list
        // win.
        if (std::any_of (inked.begin(), inked.end(), [&] (const juce::Rectangle<float>& other) { return other.intersects (ink); }))
            continue;
        inked.push_back (ink);
        placed.push_back ({ text, levelDb, box });
    }
    return placed;
}
