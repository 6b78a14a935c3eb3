/*
 * Draws a live bass analyser: five band rows, each with an orb, name, frequency range, level word,
 * dB readout, segmented meter and falling peak marker, above a smoothed spectrum curve.
 * advanceMeters reads the processor's atomic band levels and spectrum bins, smooths them, and
 * repaints only when the Shown snapshot of what would be drawn differs from the last one. paint
 * recomputes the layout from the bounds and scale, draws the parts that change only with language
 * and scale through a cached layer, and draws the moving parts over it. It then stores the
 * snapshot and the hit areas, which helpTextAt uses to pick a tooltip text.
 */
#include "ui/panels/BassVisionComponent.h"

#include <cmath>

#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/BilingualHelpText.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

namespace
{
// Row colours of the sub, low-mid, presence and air bands (body uses mintGlow).
const juce::Colour subColour { 0xff35d8b8 };
const juce::Colour lowMidColour { 0xff65e4c8 };
const juce::Colour presenceColour { 0xff5fddea };
const juce::Colour airColour { 0xff8bddeb };

// Help texts of the five rows, the spectrum, then the panel's general text.
const BilingualHelpText areaHelp[] = {
    { { "SUB / 25-80 Hz", "Deep fundamentals and physical displacement.",
        "Too much masks the kick and consumes headroom.", "Check it with the kick." },
      { "SUB / 25-80 Hz",
        "A região mais profunda: fundamental das notas graves, deslocamento de ar e sensação física.",
        "Pouco SUB deixa o baixo leve; em excesso, consome headroom e pode mascarar o bumbo mesmo sem soar muito alto.",
        "Avalie com o bumbo tocando. Se chegar a HOT, tente reduzir WEIGHT ou fazer um pequeno corte em 55 Hz no EQ." } },
    { { "BODY / 80-180 Hz", "Body, punch and audible bass fundamentals.",
        "Too little is thin; too much becomes oversized and muddy.", "Use the 120 Hz EQ band for direct correction." },
      { "BODY / 80-180 Hz",
        "Onde ficam o corpo, o impacto e a maior parte da fundamental audível do baixo em caixas de som comuns.",
        "Pouco BODY soa magro; em excesso, torna todas as notas grandes demais e pode esconder a definição rítmica.",
        "Use como ponte entre SUB e LOW MID. A banda de 120 Hz do EQ corrige diretamente esta região." } },
    { { "LOW MID / 180-600 Hz", "Wood, warmth and instrument resonance.",
        "Too much is boxy or muffled; too little loses identity.", "Use the 350 Hz EQ band with guitars and keys." },
      { "LOW MID / 180-600 Hz",
        "A região da madeira, do calor, da ressonância do instrumento e da inteligibilidade em caixas de som pequenas.",
        "Quando equilibrada, sustenta a identidade; em excesso, pode soar abafada, anasalada ou embolada. Se faltar, o baixo desaparece sem um subwoofer.",
        "Ouça junto com guitarras e teclados. A banda EQ WOOD / 350 Hz é o ajuste direto para esta faixa." } },
    { { "PRESENCE / 600 Hz-2.5 kHz", "Note contour, fingers, pick and groove readability.",
        "More cuts through; too much becomes harsh.", "Use the 1.2 kHz EQ band at low monitoring volume." },
      { "PRESENCE / 600 Hz-2.5 kHz",
        "A região do contorno das notas, dos dedos ou da palheta, do rosnado e da inteligibilidade do groove.",
        "Mais PRESENCE atravessa a mixagem; em excesso, pode soar áspero. Se faltar, o baixo aparece no medidor, mas não é compreendido.",
        "Ajuste ouvindo em volume baixo. A banda EQ CLARITY / 1.2 kHz atua no centro desta região." } },
    { { "AIR / 2.5-8 kHz", "Slap snap, string brightness, click and hiss.",
        "More opens attack; too much exposes noise.", "Use 4.5 kHz carefully, especially after fuzz." },
      { "AIR / 2.5-8 kHz",
        "A região do estalo do slap, do brilho das cordas, dos ruídos dos trastes, do clique da palheta e do hiss.",
        "Mais AIR abre o ataque; em excesso, realça ruídos e aspereza. Cordas antigas costumam apresentar menos energia aqui.",
        "Use o EQ de 4.5 kHz com cuidado e compare no contexto; não tente criar brilho apenas aumentando o volume." } },
    { { "SPECTRUM / Continuous map", "Shows energy from roughly 20 Hz to 20 kHz beneath the five musical regions.",
        "Peaks reveal fundamentals, harmonics and noise; the curve is not EQ gain.",
        "Use it to confirm what you hear, not to chase a pretty curve." },
      { "SPECTRUM / Mapa contínuo",
        "Mostra a distribuição completa de energia, aproximadamente de 20 Hz a 20 kHz, abaixo das cinco regiões musicais.",
        "Os picos revelam fundamentais, harmônicos e ruído; a curva é suavizada para facilitar a leitura e não representa o ganho do EQ.",
        "Use para confirmar o que você ouve, não para perseguir uma curva bonita. Se não houver sinal, verifique a interface e o canal de entrada." } },
};

// The text used when the pointer is over none of the hit areas.
const BilingualHelpText generalHelp {
    { "BASS VISION / Live analysis",
      "Splits the bass into five musical regions and shows their relative energy. It does not change the audio.",
      "Reveals sub, body, low-mid, presence and air balance.",
      "Play the groove and hover each row to understand its role." },
    { "BASS VISION / Análise em tempo real",
      "Divide o baixo em cinco regiões musicais e mostra a energia relativa em tempo real. Não é um EQ e não altera o áudio.",
      "Revela onde o instrumento concentra peso, corpo, madeira, definição e ar; os estados SOFT, BALANCED, STRONG e HOT são guias visuais.",
      "Toque o groove real e compare as regiões. Passe o cursor sobre cada linha para entender o que ela representa." }
};

// helpTextAt indexes areaHelp with the hit-area index, so the order of areaHelp must match
// hitAreas: the rows in band order, which computeLayout stores at 0..numBands-1, then the
// spectrum.
static_assert (std::size (areaHelp) == BassVisionComponent::numHitAreas);

float unitLevel (float level)
{
    // Clamps to 0..1 for the lit-segment count; a negative level gives 0, and so does a NaN,
    // because it fails the comparison.
    return level > 0.0f ? juce::jmin (level, 1.0f) : 0.0f;
}

float levelDb (float level)
{
    // Maps the 0..1 level linearly onto -72..-12 dB: 0 gives -72, 0.5 gives -42 and 1 gives -12,
    // while levels above 1 go past -12.
    return level * 60.0f - 72.0f;
}

// The number a one-decimal text shows, in tenths, rounded half away from zero as
// the text is (a float times ten is exact in double precision).
int shownTenths (float value)
{
    // NaN or infinity counts as 0 so that the comparison in sameShown stays well defined.
    if (! std::isfinite (value))
        return 0;
    // Clamping before the cast keeps the double within int range; -42.0 dB, for example, gives
    // -420 tenths, so the snapshot changes when the one-decimal text would.
    return (int) juce::jlimit (-1.0e9, 1.0e9, std::round ((double) value * 10.0));
}

// The spectrum is redrawn once some point of the curve has moved by more than this.
constexpr float curveTolerancePixels = 1.0f;

// Floats reserved in each spectrum path: a start and 63 lines (3 floats each),
// two more lines and the closing marker for the filled area.
constexpr int curvePathFloats = 3 * BassVisionComponent::numSpectrumPoints;
constexpr int areaPathFloats = curvePathFloats + 2 * 3 + 1;
} // namespace

BassVisionComponent::BassVisionComponent (KelzorAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    // Not opaque, so whatever lies behind the panel is painted first.
    setOpaque (false);
    // Sized for every spectrum point, so that the rebuilding of both paths in paintSpectrumCurve
    // on every paint need not allocate.
    curve.preallocateSpace (curvePathFloats);
    curveArea.preallocateSpace (areaPathFloats);
}

BassVisionComponent::~BassVisionComponent() = default;

//==============================================================================
int BassVisionComponent::segmentCountFor (float meterWidth, float scale)
{
    // One segment per 5.2 px of scaled width (never less than 4 px), clamped to 14..26: a 100 px
    // meter at scale 1 gives 100 / 5.2 = 19.2, so 19; at scale 0.5 the divisor is 4 and gives 25.
    return juce::jlimit (14, 26, juce::roundToInt (meterWidth / juce::jmax (5.2f * scale, 4.0f)));
}

BassVisionComponent::Layout BassVisionComponent::computeLayout (juce::Rectangle<float> bounds, const UiMetrics& m)
{
    const float s = m.scale;
    Layout layout;

    auto content = bounds.reduced (14.0f * s);
    content.removeFromTop (3.0f * s + m.headerHeight);   // the section header
    // The spectrum takes the bottom 27% of what is left below the header, and the rows share the
    // rest.
    layout.spectrum = content.removeFromBottom (0.27f * content.getHeight());
    layout.hitAreas[(size_t) spectrumHitArea] = layout.spectrum.toNearestInt();

    auto rowsArea = content;
    rowsArea.removeFromBottom (5.0f * s);
    // After a 5s gap above the spectrum the rows split the height equally; with five bands, 200 px
    // at scale 1 gives (200 - 5) / 5 = 39 px per row.
    const float rowHeight = rowsArea.getHeight() / (float) numBands;

    for (size_t i = 0; i < (size_t) numBands; ++i)
    {
        auto& r = layout.rows[i];
        // The inset row, not the full slice, becomes the hit area, so the 4s strips between rows
        // fall through to the general help.
        r.row = rowsArea.removeFromTop (rowHeight).reduced (0.0f, 2.0f * s);
        layout.hitAreas[i] = r.row.toNearestInt();

        auto inner = r.row.reduced (8.0f * s, 3.0f * s);
        // Fixed columns from the left (orb, gap, name and range) and from the right (level word
        // and dB) leave the middle for the meter; on a narrow panel the middle can shrink to zero
        // width.
        r.orb = inner.removeFromLeft (32.0f * s);
        inner.removeFromLeft (6.0f * s);
        auto label = inner.removeFromLeft (76.0f * s);
        auto valueColumn = inner.removeFromRight (58.0f * s);
        const auto middle = inner;

        r.name = label.removeFromTop (0.52f * label.getHeight());
        r.range = label;

        auto value = valueColumn.reduced (2.0f * s, 0.0f);
        r.pill = value.removeFromTop (0.52f * value.getHeight()).reduced (3.0f * s, 2.0f * s);
        r.dbValue = value;

        // Trimming 31% from the top and from the bottom leaves the meter 38% of the middle's
        // height, centred vertically.
        r.meter = middle.reduced (6.0f * s, 0.31f * middle.getHeight());
        // Every row has the same width here, so every row gets the same segment count.
        r.segments = segmentCountFor (r.meter.getWidth(), s);
    }

    // The plot sits 8s inside the spectrum box, with 12s kept free at its top.
    auto plot = layout.spectrum.reduced (8.0f * s);
    plot.removeFromTop (12.0f * s);
    layout.plot = plot;
    return layout;
}

//==============================================================================
juce::String BassVisionComponent::titleText()
{
    // textForLanguage takes the English text first and the Portuguese second, as in every call in
    // this file.
    return textForLanguage ("TONE ANALYSIS / LIVE", "ANÁLISE DE TIMBRE / AO VIVO");
}

juce::String BassVisionComponent::bandName (int band)
{
    // Any index other than 0..3 falls to the default, so 4 and out-of-range values show AIR;
    // rangeText and rowColour follow the same pattern.
    switch (band)
    {
        case 0: return textForLanguage ("SUB", "SUBGRAVE");
        case 1: return textForLanguage ("BODY", "CORPO");
        case 2: return textForLanguage ("LOW MID", "MÉDIO-GRAVE");
        case 3: return textForLanguage ("PRESENCE", "PRESENÇA");
        default: return textForLanguage ("AIR", "AR");
    }
}

juce::String BassVisionComponent::rangeText (int band)
{
    switch (band)
    {
        case 0: return "25-80 Hz";
        case 1: return "80-180 Hz";
        case 2: return "180-600 Hz";
        case 3: return "600 Hz-2.5 kHz";
        default: return "2.5-8 kHz";
    }
}

juce::Colour BassVisionComponent::rowColour (int band)
{
    switch (band)
    {
        case 0: return subColour;
        case 1: return Palette::mintGlow;
        case 2: return lowMidColour;
        case 3: return presenceColour;
        default: return airColour;
    }
}

juce::Colour BassVisionComponent::accentFor (float level)
{
    // Only a level strictly above hotLevel turns the accent pink; a level equal to it stays mint.
    return level > hotLevel ? Palette::hotPink : Palette::mintGlow;
}

juce::String BassVisionComponent::levelDbText (float level)
{
    // Uses the same levelDb as the dbTenths in shownFor, so the text and the snapshot change
    // together.
    return formatOneDecimal (levelDb (level)) + " dB";
}

//==============================================================================
bool BassVisionComponent::advanceMeters()
{
    // Each band is read with its own atomic load, and all are read before any smoothing.
    std::array<float, numBands> liveBands;
    for (size_t i = 0; i < liveBands.size(); ++i)
        liveBands[i] = processor.analysis.bandLevels[i].load();

    for (size_t i = 0; i < liveBands.size(); ++i)
    {
        // One-pole smoothing: each call moves the fraction bandSmoothing of the way toward the
        // live value; from 0.2 toward 0.6 the step is 0.4 times that fraction.
        smoothedBands[i] += (liveBands[i] - smoothedBands[i]) * bandSmoothing;
        // The peak drops by peakFallPerStep on each call but is pushed back up whenever the
        // smoothed level passes it, so it never sits below the bar.
        peakBands[i] = juce::jmax (peakBands[i] - peakFallPerStep, smoothedBands[i]);
    }

    std::array<float, numSpectrumPoints> liveSpectrum;
    for (size_t k = 0; k < liveSpectrum.size(); ++k)
        liveSpectrum[k] = processor.analysis.spectrumBins[k].load();

    for (size_t k = 0; k < liveSpectrum.size(); ++k)
        smoothedSpectrum[k] += (liveSpectrum[k] - smoothedSpectrum[k]) * spectrumSmoothing;

    // The snapshot is built against a layout computed freshly from the current bounds and scale,
    // so a resize or a scale change also counts as a difference.
    const auto now = shownFor (computeLayout (getLocalBounds().toFloat(), uiMetricsFor (*this)), isSignalPresent (processor));
    // When nothing visible changed, the repaint is skipped and the caller is told false.
    if (sameShown (now, shown))
        return false;

    shown = now;
    repaint();
    return true;
}

BassVisionComponent::Shown BassVisionComponent::shownFor (const Layout& layout, bool signal) const
{
    Shown now;
    now.valid = true;
    for (size_t i = 0; i < (size_t) numBands; ++i)
    {
        const float level = smoothedBands[i];
        const auto& meter = layout.rows[i].meter;
        now.dbTenths[i] = shownTenths (levelDb (level));
        now.wordSteps[i] = levelWordStepForBand (level);
        // A level of 0.4 on a 19-segment meter gives 7.6, which rounds to 8 lit segments.
        now.litSegments[i] = juce::roundToInt (unitLevel (level) * (float) layout.rows[i].segments);
        // Truncated to whole pixels just as drawBandReadout places the marker, so a peak moving
        // within one pixel forces no repaint; -1 marks an empty meter.
        now.peakPixels[i] = meter.isEmpty() ? -1 : (int) (meter.getX() + peakBands[i] * meter.getWidth());
    }

    const auto& plot = layout.plot;
    for (size_t k = 0; k < (size_t) numSpectrumPoints; ++k)
        now.curveY[k] = plot.getBottom() - plot.getHeight() * smoothedSpectrum[k];

    now.signal = signal;
    // The language is part of the snapshot because every text in the panel depends on it.
    now.portuguese = currentUiLanguage == 1;
    return now;
}

bool BassVisionComponent::sameShown (const Shown& a, const Shown& b)
{
    // Any difference in the flags or integer arrays counts as a change; shownFor always sets
    // valid, so a snapshot whose valid is false never matches one it built.
    if (a.valid != b.valid || a.signal != b.signal || a.portuguese != b.portuguese || a.dbTenths != b.dbTenths
        || a.wordSteps != b.wordSteps || a.litSegments != b.litSegments || a.peakPixels != b.peakPixels)
        return false;

    for (size_t k = 0; k < a.curveY.size(); ++k)
        if (std::abs (a.curveY[k] - b.curveY[k]) > curveTolerancePixels)
            return false;
    return true;
}

//==============================================================================
void BassVisionComponent::paintStaticLayer (juce::Graphics& g, const UiMetrics& m, const Layout& layout)
{
    const float s = m.scale;
    const auto bounds = getLocalBounds().toFloat();
    drawPanelCard (g, bounds, m, Palette::mintGlow, true, 0.42f);
    drawSectionHeader (g, bounds, titleText(), m, Palette::mintGlow);

    for (int i = 0; i < numBands; ++i)
    {
        const auto& r = layout.rows[(size_t) i];
        const auto& row = r.row;
        if (row.isEmpty())
            continue;

        const auto colour = rowColour (i);
        g.setColour (Palette::deepInk);
        g.fillRoundedRectangle (row, 5.0f * s);

        // A barely visible wash of the band colour that fades to transparent at 48% of the row's
        // width.
        g.setGradientFill (juce::ColourGradient (withAlphaFraction (colour, 0.014f), row.getX(), row.getCentreY(),
                                                 withAlphaFraction (colour, 0.0f), row.getX() + 0.48f * row.getWidth(),
                                                 row.getCentreY(), false));
        g.fillRoundedRectangle (row.reduced (s), 4.0f * s);

        g.setColour (withAlphaFraction (colour, 0.3f));
        // A 1s accent line down the row's left edge, stopping 8s short of its top and bottom.
        g.drawLine (row.getX() + s, row.getY() + 8.0f * s, row.getX() + s, row.getBottom() - 8.0f * s, s);

        drawGlow (g, row, 5.0f * s, 2.0f * s, Palette::black);
        drawOrb (g, r.orb, i, colour, s);

        g.setColour (Palette::frostWhite);
        g.setFont (Fonts::sans (10.0f * s, true));
        g.drawFittedText (bandName (i), r.name.toNearestInt(), juce::Justification::centredLeft, 1, 0.82f);

        g.setColour (Palette::steelGrey);
        g.setFont (Fonts::sans (7.4f * s, false));
        g.drawFittedText (rangeText (i), r.range.toNearestInt(), juce::Justification::centredLeft, 1, 0.72f);
    }

    const auto& spectrum = layout.spectrum;
    g.setColour (Palette::deepInk);
    g.fillRoundedRectangle (spectrum, 5.0f * s);
    drawGlow (g, spectrum, 5.0f * s, 3.0f * s, Palette::black);

    const auto& plot = layout.plot;
    if (! plot.isEmpty())
    {
        g.setColour (withAlphaFraction (Palette::steelGrey, 0.22f));
        for (int j = 1; j <= 4; ++j)
            g.fillRect (juce::Rectangle<float> ((float) (int) (plot.getX() + (float) j * plot.getWidth() / 5.0f),
                                                plot.getY(), 1.0f, plot.getHeight()));
    }

    g.setColour (Palette::steelGrey);
    g.setFont (Fonts::sans (6.5f * s, false));
    // The label box is at most 10 px tall and anchored to the plot's bottom, so on a very short
    // plot it shrinks instead of rising above the plot.
    g.drawText ("20", plot.withTop (plot.getBottom() - juce::jmin (plot.getHeight(), 10.0f)),
                juce::Justification::bottomLeft, true);
    const auto axisRight = spectrum.reduced (8.0f);
    g.drawText ("20K", axisRight.withTop (axisRight.getBottom() - juce::jmin (axisRight.getHeight(), 10.0f)),
                juce::Justification::bottomRight, true);
}

void BassVisionComponent::drawBandReadout (juce::Graphics& g, const RowLayout& r, float level, float peak, float scale,
                                           CachedSegmentedMeter* meterCache)
{
    // An empty row draws no readout, just as paintStaticLayer skips its background.
    if (r.row.isEmpty())
        return;

    const float s = scale;
    const auto accent = accentFor (level);

    // The pill fill (alpha 19) and outline (alpha 71) use the accent of the level word, so a hot
    // band tints the whole readout.
    g.setColour (withAlphaByte (accent, 19));
    g.fillRoundedRectangle (r.pill, 3.0f * s);
    g.setColour (withAlphaByte (accent, 71));
    // The outline width scales, but never falls below 0.6 px.
    g.drawRoundedRectangle (r.pill, 3.0f * s, juce::jmax (0.7f * s, 0.6f));

    g.setColour (accent);
    g.setFont (Fonts::sans (7.8f * s, true));
    g.drawFittedText (levelWordForBand (level), r.pill.toNearestInt(), juce::Justification::centred, 1, 0.72f);

    g.setColour (Palette::mistGrey);
    g.setFont (Fonts::sans (7.5f * s, false));
    g.drawFittedText (levelDbText (level), r.dbValue.toNearestInt(), juce::Justification::centred, 1, 0.78f);

    const auto& meter = r.meter;
    // With a cache the meter is drawn through it; a null cache draws it directly.
    if (meterCache != nullptr)
        meterCache->draw (g, meter, level, r.segments, accent);
    else
        drawSegmentedMeter (g, meter, level, r.segments, accent);

    if (! meter.isEmpty())
    {
        g.setColour (withAlphaFraction (Palette::frostWhite, 0.72f));
        // The peak marker is a 1 px bar at the peak fraction of the meter's width, reaching 1 px
        // above and below the meter.
        g.fillRect (juce::Rectangle<float> ((float) (int) (meter.getX() + peak * meter.getWidth()), meter.getY() - 1.0f,
                                            1.0f, meter.getHeight() + 2.0f));
    }
}

void BassVisionComponent::paintSpectrumCurve (juce::Graphics& g, juce::Rectangle<float> plot, float s)
{
    if (plot.isEmpty())
        return;

    // Both paths keep the space reserved in the constructor; clearing does not free it.
    curve.clear();
    curveArea.clear();
    for (int k = 0; k < numSpectrumPoints; ++k)
    {
        // Dividing by numSpectrumPoints - 1 spreads the points from the left edge to the right
        // edge inclusive, so the last point lands on plot.getRight().
        const float x = plot.getX() + (float) k * plot.getWidth() / (float) (numSpectrumPoints - 1);
        // A bin value of 0 sits on the plot's bottom and 1 on its top.
        const float y = plot.getBottom() - plot.getHeight() * smoothedSpectrum[(size_t) k];
        if (k == 0)
        {
            curve.startNewSubPath (x, y);
            curveArea.startNewSubPath (x, y);
        }
        else
        {
            curve.lineTo (x, y);
            curveArea.lineTo (x, y);
        }
    }
    // The area path runs down to the bottom-right corner, back to the bottom-left one and closes,
    // so the fill covers everything under the curve.
    curveArea.lineTo (plot.getRight(), plot.getBottom());
    curveArea.lineTo (plot.getX(), plot.getBottom());
    curveArea.closeSubPath();

    // The fill fades from alpha 51 at the top of the plot to transparent at its bottom.
    g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::mintGlow, 51), plot.getCentreX(), plot.getY(),
                                             withAlphaByte (Palette::mintGlow, 0), plot.getCentreX(), plot.getBottom(),
                                             false));
    g.fillPath (curveArea);

    // A wide faint stroke under a 1s solid one gives the curve its glow; drawing in this order
    // keeps the solid line on top.
    g.setColour (withAlphaByte (Palette::mintGlow, 31));
    g.strokePath (curve, juce::PathStrokeType (4.0f * s));
    g.setColour (Palette::mintGlow);
    g.strokePath (curve, juce::PathStrokeType (s));
}

void BassVisionComponent::paintNoSignalMessage (juce::Graphics& g, juce::Rectangle<float> plot, float s)
{
    g.setColour (withAlphaByte (Palette::mintGlow, 148));
    g.setFont (Fonts::sans (8.0f * s, true));
    g.drawText (textForLanguage ("WAITING FOR BASS INPUT", "AGUARDANDO ENTRADA DO BAIXO"), plot,
                juce::Justification::centred, true);

    g.setColour (Palette::steelGrey);
    g.setFont (Fonts::sans (6.8f * s, false));
    // The plot with its top 18% trimmed pushes this centred line below the first message.
    g.drawText (textForLanguage ("CHECK AUDIO DEVICE AND INPUT CHANNEL", "VERIFIQUE O DISPOSITIVO E O CANAL DE ENTRADA"),
                plot.withTrimmedTop (0.18f * plot.getHeight()), juce::Justification::centred, true);
}

void BassVisionComponent::paint (juce::Graphics& g)
{
    const auto m = uiMetricsFor (*this);
    const float s = m.scale;
    const auto layout = computeLayout (getLocalBounds().toFloat(), m);
    // The hit areas come from the layout painted now, so tooltips follow the latest size.
    hitAreas = layout.hitAreas;

    // Card, header, row backgrounds, orbs, labels, spectrum frame, grid and axis
    // labels change only with the language and the size.
    const bool portuguese = currentUiLanguage == 1;
    // Bit 0 holds the language and the higher bits the scale in steps of 1/4096; scale 1 in
    // Portuguese gives 4096 << 1 | 1 = 8193.
    const juce::int64 layerKey = (portuguese ? 1 : 0) | ((juce::int64) juce::roundToInt (s * 4096.0f) << 1);
    staticLayer.draw (g, getLocalBounds(), layerKey, [&] (juce::Graphics& lg) { paintStaticLayer (lg, m, layout); });

    // The moving parts are drawn over the cached layer on every paint, each band through its own
    // meter cache.
    for (size_t i = 0; i < (size_t) numBands; ++i)
        drawBandReadout (g, layout.rows[i], smoothedBands[i], peakBands[i], s, &meterCaches[i]);

    paintSpectrumCurve (g, layout.plot, s);
    // Without signal the curve is still drawn, and the waiting message is drawn over it.
    const bool signal = isSignalPresent (processor);
    if (! signal)
        paintNoSignalMessage (g, layout.plot, s);

    // Recording what was just drawn lets the next advanceMeters compare against the actual screen,
    // including repaints it did not ask for.
    shown = shownFor (layout, signal);
}

juce::String BassVisionComponent::helpTextAt (juce::Point<int> position) const
{
    // The first area that contains the point wins; a point in none of them, such as the header or
    // a gap between rows, gets the general text.
    for (size_t i = 0; i < hitAreas.size(); ++i)
        if (hitAreas[i].contains (position))
            return areaHelp[i].build();
    return generalHelp.build();
}

juce::String BassVisionComponent::getTooltip()
{
    // The mouse position is relative to this component, the same local coordinates that hitAreas
    // uses.
    return helpTextAt (getMouseXYRelative());
}
