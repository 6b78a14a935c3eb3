/*
 * Shows five live input readings as labelled rows with value texts and thin bars, plus a bilingual
 * help text for each row and for the panel. readAnalysis takes one snapshot of the processor's
 * atomic analysis values into Readings, rowReadings turns that snapshot into texts and bar
 * fractions, and paint draws it over a cached static layer. refresh builds a Shown from the same
 * snapshot in screen units and repaints only when it differs from the last Shown. paint stores the
 * row boxes that helpTextAt hit-tests, so tooltips follow the rows of the latest paint.
 */
#include "ui/panels/InstrumentProfileComponent.h"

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
// Help texts of the five rows, then the panel's general text.
const BilingualHelpText rowHelp[] = {
    { { "INPUT LEVEL / Measured level", "RMS level in dBFS before Gate and effects.",
        "Too low hurts detection; too high loses headroom.", "Set the Scarlett gain and INPUT without clipping." },
      { "INPUT LEVEL / Nível medido",
        "Nível RMS em dBFS após o controle INPUT e antes do Gate e dos efeitos. Alimenta o Bass Vision, o rastreamento e o aprendizado.",
        "Se estiver baixo demais, piora a detecção e a estabilidade; se estiver alto demais, reduz o headroom e pode saturar antes do Engine.",
        "Ajuste o ganho da Scarlett e depois o INPUT para obter um sinal forte sem clipping. Este valor reage ao que você toca agora." } },
    { { "DYNAMIC RANGE / Peak minus average", "The current peak-to-average difference in dB.",
        "High values mean sharp attacks; low values mean steadier playing.", "Compare normal technique; there is no perfect number." },
      { "DYNAMIC RANGE / Pico menos média",
        "Diferença, em dB, entre o pico e o nível RMS do bloco atual, limitada a 30 dB.",
        "Um valor alto indica ataques pronunciados; um valor baixo indica um sinal mais estável, sustentado ou já comprimido.",
        "Compare enquanto toca com sua técnica normal. Não existe um número perfeito: slap e fingerstyle naturalmente apresentam leituras diferentes." } },
    { { "NOISE FLOOR / Noise estimate", "Estimated noise while the input is quiet.",
        "Noise can open Gate and destabilise tracking.", "Stop playing briefly to refresh the estimate." },
      { "NOISE FLOOR / Estimativa de ruído",
        "Estimativa do ruído quando a entrada está abaixo de -42 dBFS. Valores mais negativos indicam um sistema mais silencioso.",
        "Ruído elevado pode abrir o Gate, desestabilizar o rastreamento e ser realçado por fuzz, AIR ou compressão.",
        "Pare de tocar por alguns segundos para atualizar a leitura. Verifique cabos, aterramento e ganho antes de recorrer ao Gate." } },
    { { "TRACKING STABILITY / Confidence", "Confidence in the detected note continuity.",
        "High stability keeps octaver and tracked synth smooth.", "Play single notes with a clear attack." },
      { "TRACKING STABILITY / Confiança",
        "Combina a correlação da forma de onda e a continuidade entre estimativas para indicar a confiabilidade da nota detectada.",
        "Alta estabilidade mantém o octaver e o synth rastreado suaves; baixa estabilidade pode causar atraso, saltos ou o fechamento das camadas por segurança.",
        "Toque uma nota de cada vez, com ataque claro. Se oscilar, reduza o ruído e aproxime TRACKING de STABLE." } },
    { { "DETECTED NOTE / Note and frequency", "The monophonic note found between roughly 28 and 420 Hz.",
        "This drives tuner, octaver and tracked synth.", "Let one string ring and avoid chords." },
      { "DETECTED NOTE / Nota e frequência",
        "Mostra a nota monofônica encontrada entre aproximadamente 28 e 420 Hz, junto com a frequência medida.",
        "Essa detecção alimenta o afinador, o octaver, a camada de synth rastreada e parte dos comportamentos adaptativos.",
        "Para uma leitura melhor, deixe a nota soar limpa e evite acordes. O afinador abaixo mostra o desvio em cents." } },
};

// Returned by helpTextAt for any point outside the five row boxes, including the header, the
// padding and the button area.
const BilingualHelpText generalHelp {
    { "INSTRUMENT PROFILE / Telemetry", "Summarises level, dynamics, noise, tracking stability and detected note.",
      "Explains how octaver, tracked synth and N.I.N.A. are likely to respond.",
      "Set INPUT first, then use LEARN TONE for a reliable profile." },
    { "INSTRUMENT PROFILE / Telemetria",
      "Resume nível, dinâmica, ruído, estabilidade do rastreamento e nota detectada. O LEARN TONE transforma essas leituras em um perfil persistente.",
      "Ajuda a explicar por que o octaver, o synth rastreado ou a N.I.N.A. respondem da maneira observada.",
      "Passe o cursor sobre cada leitura. Para obter um perfil confiável, ajuste INPUT antes de iniciar a janela de aprendizado de 30 segundos." }
};

// rowHelp is indexed by row number in helpTextAt, so its length must match the row count.
static_assert (std::size (rowHelp) == InstrumentProfileComponent::numRows);

// A fraction for a bar: 0..1, and 0 for anything that is not a number.
float barFraction (float value)
{
    // A NaN fails the comparison and gives 0, as does any negative value. For example, an input of
    // -54 dB maps to (−54 + 90) / 72 = 0.5.
    return value > 0.0f ? juce::jmin (value, 1.0f) : 0.0f;
}

// The number a one-decimal text shows, in tenths (rounded half away from zero,
// as the text is). A float times ten is exact in double precision, so the tie
// is seen exactly; -0 becomes 0, as "-0.0" never appears.
juce::int64 shownTenths (float value)
{
    // NaN and infinities compare as 0, which matches nothing in particular but keeps the cast
    // below defined.
    if (! std::isfinite (value))
        return 0;
    // The clamp keeps the double inside the int64 range before the cast. Example: 2.25f becomes
    // 22.5, which rounds to 23. A rounded -0.0 casts to integer 0.
    return (juce::int64) juce::jlimit (-1.0e15, 1.0e15, std::round ((double) value * 10.0));
}

// A pitch at or below this counts as no note: the row shows WAITING, and its tenths and note
// number stay 0.
constexpr float minimumPitchHz = 20.0f;
} // namespace

InstrumentProfileComponent::InstrumentProfileComponent (KelzorAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    // The panel does not declare that it covers every pixel, so JUCE paints whatever is behind it
    // first.
    setOpaque (false);
}

InstrumentProfileComponent::~InstrumentProfileComponent() = default;

InstrumentProfileComponent::Readings InstrumentProfileComponent::readAnalysis (const KelzorAudioProcessor& source)
{
    // Each atomic is loaded once, so the texts and bars built from one Readings all describe the
    // same moment.
    const auto& analysis = source.analysis;
    Readings r;
    r.inputLevelDb = analysis.inputLevelDb.load();
    r.dynamicRangeDb = analysis.dynamicRangeDb.load();
    r.noiseFloorDb = analysis.noiseFloorDb.load();
    r.signal = isSignalPresent (source);
    // Without a signal, the stability and pitch are forced to 0. The stability row then shows "--"
    // and the note row shows WAITING, whatever stale tracking values remain.
    r.stability = r.signal ? analysis.trackingStability.load() : 0.0f;
    r.pitchHz = r.signal ? analysis.trackedPitchHz.load() : 0.0f;
    r.learned = analysis.learnedProfileReady.load();
    // Bar ranges: input −90..−18 dB, dynamic range 0..30 dB, noise −90..−40 dB, and stability
    // 0..100 %. Values outside these are clamped by barFraction.
    r.bars = { barFraction ((r.inputLevelDb + 90.0f) / 72.0f),
               barFraction (r.dynamicRangeDb / 30.0f),
               barFraction ((r.noiseFloorDb + 90.0f) / 50.0f),
               r.signal ? barFraction (r.stability / 100.0f) : 0.0f };
    return r;
}

InstrumentProfileComponent::RowReadings InstrumentProfileComponent::rowReadings (const KelzorAudioProcessor& source)
{
    // Convenience overload: reads a fresh snapshot, then formats it.
    return rowReadings (readAnalysis (source));
}

InstrumentProfileComponent::RowReadings InstrumentProfileComponent::rowReadings (const Readings& r)
{
    RowReadings rows;
    rows.texts[0] = formatOneDecimal (r.inputLevelDb) + " dB";
    rows.texts[1] = formatOneDecimal (r.dynamicRangeDb) + " dB";
    rows.texts[2] = formatOneDecimal (r.noiseFloorDb) + " dB";
    // The percent sign has no space, unlike the dB texts.
    rows.texts[3] = r.signal ? formatOneDecimal (r.stability) + "%" : juce::String ("--");
    // Gives the note name, two spaces, then the frequency with one decimal, e.g. a name followed
    // by "  41.2 Hz".
    rows.texts[4] = r.pitchHz > minimumPitchHz
                        ? noteNameForFrequency (r.pitchHz) + "  " + formatOneDecimal (r.pitchHz) + " Hz"
                        : textForLanguage ("WAITING", "AGUARDANDO");
    rows.bars = r.bars;
    rows.noteColour = r.signal ? Palette::hotPink : Palette::steelGrey;
    return rows;
}

juce::String InstrumentProfileComponent::rowLabel (int row)
{
    switch (row)
    {
        case 0: return textForLanguage ("INPUT LEVEL", "NÍVEL DE ENTRADA");
        case 1: return textForLanguage ("DYNAMIC RANGE", "FAIXA DINÂMICA");
        case 2: return textForLanguage ("NOISE FLOOR", "PISO DE RUÍDO");
        case 3: return textForLanguage ("TRACKING STABILITY", "ESTABILIDADE DO RASTREAMENTO");
        // The default covers row 4 and any index outside 0..4.
        default: return textForLanguage ("DETECTED NOTE", "NOTA DETECTADA");
    }
}

juce::String InstrumentProfileComponent::titleText (bool learned)
{
    return learned ? textForLanguage ("INSTRUMENT PROFILE / LEARNED", "PERFIL DO INSTRUMENTO / APRENDIDO")
                   : textForLanguage ("INSTRUMENT PROFILE", "PERFIL DO INSTRUMENTO");
}

std::array<juce::Rectangle<float>, InstrumentProfileComponent::numRows>
    InstrumentProfileComponent::rowRectangles (juce::Rectangle<float> bounds, const UiMetrics& m)
{
    const float s = m.scale;
    auto content = bounds.reduced (15.0f * s);
    // Removes the header strip plus a 5-unit gap below it.
    content.removeFromTop (5.0f * s + m.headerHeight);   // the section header
    content.removeFromBottom (75.0f * s);                 // room for the LEARN TONE button
    // Rows split what remains evenly. At scale 1, a 300 px high panel with a 20 px header gives
    // 300 − 30 − 25 − 75 = 170 px, so each row is 34 px high. If the panel is too short, the
    // removals leave zero-height rows.
    const float rowHeight = content.getHeight() / (float) numRows;

    std::array<juce::Rectangle<float>, numRows> rows;
    for (auto& row : rows)
        row = content.removeFromTop (rowHeight);
    return rows;
}

juce::Rectangle<float> InstrumentProfileComponent::barTrack (juce::Rectangle<float> row, float scale)
{
    const float w = row.getWidth();
    const float h = juce::jmin (row.getHeight(), 2.4f * scale);
    // The track covers the right 43% of the row, sits on its bottom edge and is at most 2.4 units
    // high. Its width is clamped at 0 so a very narrow row yields an empty track, which both paint
    // paths skip.
    return { row.getX() + 0.57f * w, row.getBottom() - h, juce::jmax (0.43f * w - 2.0f * scale, 0.0f), h };
}

bool InstrumentProfileComponent::Shown::operator== (const Shown& other) const noexcept
{
    // valid is compared too, so the default Shown (valid false) never equals a computed one, and
    // the first refresh always repaints.
    return valid == other.valid && tenths == other.tenths && noteNumber == other.noteNumber
           && barPixels == other.barPixels && signal == other.signal && learned == other.learned
           && portuguese == other.portuguese;
}

InstrumentProfileComponent::Shown InstrumentProfileComponent::shownFor (const Readings& r, float trackWidth) const
{
    Shown now;
    now.valid = true;
    // Values are compared in tenths because the texts show one decimal. Jitter below a tenth then
    // causes no repaint. Stability and note tenths are 0 when nothing is shown for them.
    now.tenths = { shownTenths (r.inputLevelDb), shownTenths (r.dynamicRangeDb), shownTenths (r.noiseFloorDb),
                   r.signal ? shownTenths (r.stability) : 0, 0 };
    if (r.pitchHz > minimumPitchHz)
    {
        now.tenths[4] = shownTenths (r.pitchHz);
        now.noteNumber = midiNoteForFrequency (r.pitchHz);
    }
    for (size_t i = 0; i < (size_t) numBars; ++i)
        now.barPixels[i] = juce::roundToInt (r.bars[i] * trackWidth);
    now.signal = r.signal;
    now.learned = r.learned;
    // Language 1 is treated as Portuguese, the same test paint uses for its layer key.
    now.portuguese = currentUiLanguage == 1;
    return now;
}

float InstrumentProfileComponent::currentTrackWidth (const UiMetrics& m) const
{
    // Every bar track has the same width because all rows share one width, so row 0 stands for all
    // four.
    return barTrack (rowRectangles (getLocalBounds().toFloat(), m)[0], m.scale).getWidth();
}

bool InstrumentProfileComponent::refresh()
{
    // The metrics and track width follow the current size, so a resize or rescale changes
    // barPixels and triggers a repaint.
    const auto m = uiMetricsFor (*this);
    const auto now = shownFor (readAnalysis (processor), currentTrackWidth (m));
    if (now == shown)
        return false;

    // Stored before the repaint is painted. paint later overwrites it with what it actually drew.
    shown = now;
    repaint();
    return true;
}

void InstrumentProfileComponent::paintStaticLayer (juce::Graphics& g, const UiMetrics& m, bool learned,
                                                   const std::array<juce::Rectangle<float>, numRows>& rows)
{
    const float s = m.scale;
    const auto bounds = getLocalBounds().toFloat();
    // The learned flag changes the card's appearance and the title, which is why it is part of the
    // layer key.
    drawPanelCard (g, bounds, m, Palette::mintGlow, learned, 0.38f);
    drawSectionHeader (g, bounds, titleText (learned), m, Palette::mintGlow);

    g.setFont (Fonts::sans (8.2f * s, true));
    for (int i = 0; i < numRows; ++i)
    {
        const auto& row = rows[(size_t) i];
        g.setColour (Palette::steelGrey);
        g.drawText (rowLabel (i), row, juce::Justification::centredLeft, true);

        if (i < numBars)
        {
            const auto track = barTrack (row, s);
            if (! track.isEmpty())
            {
                g.setColour (withAlphaByte (Palette::cardEdge, 235));
                g.fillRoundedRectangle (track, 1.2f * s);
            }
        }

        if (row.getWidth() > 0.0f)
        {
            g.setColour (withAlphaByte (Palette::mintGlow, 24));
            // A one-pixel separator is drawn at the floored bottom of each row, so it lands on a
            // whole pixel row.
            g.fillRect (juce::Rectangle<float> (row.getX(), std::floor (row.getBottom()), row.getWidth(), 1.0f));
        }
    }
}

void InstrumentProfileComponent::paint (juce::Graphics& g)
{
    const auto m = uiMetricsFor (*this);
    const float s = m.scale;
    const auto readings = readAnalysis (processor);
    const auto rows = rowRectangles (getLocalBounds().toFloat(), m);
    for (size_t i = 0; i < rows.size(); ++i)
        rowBounds[i] = rows[i].toNearestInt();

    // Card, title, labels, bar tracks and separators change only with the
    // language, the learned state and the size.
    const bool portuguese = currentUiLanguage == 1;
    // Bit 0 holds the language, bit 1 the learned state, and bits 2 and up hold the scale in
    // 1/4096 steps. At scale 1.0, in Portuguese and learned, the key is (4096 << 2) | 2 | 1 =
    // 16387.
    const juce::int64 layerKey = (portuguese ? 1 : 0) | (readings.learned ? 2 : 0)
                                 | ((juce::int64) juce::roundToInt (s * 4096.0f) << 2);
    staticLayer.draw (g, getLocalBounds(), layerKey,
                      [&] (juce::Graphics& lg) { paintStaticLayer (lg, m, readings.learned, rows); });

    const auto shownRows = rowReadings (readings);
    for (int i = 0; i < numRows; ++i)
    {
        const auto index = (size_t) i;
        if (i < numBars)
        {
            g.setFont (Fonts::sans (9.6f * s, true));
            g.setColour (Palette::frostWhite);
        }
        else
        {
            g.setFont (Fonts::sans (11.5f * s, true));
            g.setColour (shownRows.noteColour);
        }
        // Value texts are right-aligned in the same boxes as the left-aligned labels, and shrink
        // to fit on one line if needed.
        g.drawFittedText (shownRows.texts[index], rowBounds[index], juce::Justification::centredRight, 1);

        if (i < numBars)
        {
            const auto track = barTrack (rows[index], s);
            // The fill's width is the track width times a 0..1 fraction, so an empty bar gives an
            // empty rectangle and nothing is drawn.
            const auto fill = track.withWidth (track.getWidth() * shownRows.bars[index]);
            if (! fill.isEmpty())
            {
                // The gradient runs across the fill only, from alpha 184 on the left to 56 on the
                // right, so a short bar shows the whole fade too.
                g.setGradientFill (juce::ColourGradient (withAlphaByte (Palette::mintGlow, 184), fill.getX(), fill.getCentreY(),
                                                         withAlphaByte (Palette::mintGlow, 56), fill.getRight(), fill.getCentreY(),
                                                         false));
                g.fillRoundedRectangle (fill, 1.2f * s);
            }
        }
    }

    // Recording what this paint drew means a later refresh with the same readings asks for no
    // further repaint, even when the paint came from elsewhere.
    shown = shownFor (readings, barTrack (rows[0], s).getWidth());
}

juce::String InstrumentProfileComponent::helpTextAt (juce::Point<int> position) const
{
    // The first row that contains the point wins. Before the first paint, every box is empty and
    // the general text is returned.
    for (size_t i = 0; i < rowBounds.size(); ++i)
        if (rowBounds[i].contains (position))
            return rowHelp[i].build();
    return generalHelp.build();
}

juce::String InstrumentProfileComponent::getTooltip()
{
    // The mouse position is taken relative to this panel, matching the local coordinates of
    // rowBounds.
    return helpTextAt (getMouseXYRelative());
}
