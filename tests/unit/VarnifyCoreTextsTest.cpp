/*
 * Checks the adaptive-core panel's texts and geometry without a window. It covers the status,
 * readout, pitch, flux, label and flow texts in both interface languages, and the rounding and
 * "--" placeholders they show. It checks the rectangles CoreLayout and CoreTextPainter compute for
 * a 642 x 502 panel, and that CoreShownTexts hands back its stored string until the shown text
 * changes. It also checks that the focus-disc texts fit at the smallest, initial and largest
 * editor sizes. ScopedUiLanguage switches the language (0 English, 1 Portuguese), and each scope
 * closes before the next one opens.
 */
#include <gtest/gtest.h>

#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorShape.h"
#include "ui/panels/CoreLayout.h"
#include "ui/panels/CoreShownTexts.h"
#include "ui/panels/CoreTextPainter.h"
#include "ui/panels/VarnifyCoreTexts.h"
#include "ui/theme/UiLanguage.h"

using Texts = VarnifyCoreTexts;

namespace
{
// One row of the status table: the four inputs statusText takes, then the line expected in each
// language.
struct StatusCase
{
    bool learning;
    // Learning progress as a fraction, shown as a percentage with one decimal: 0.423701 → 42.37 →
    // "42.4%".
    float progress;
    bool enabled;
    bool signal;
    const char* english;
    const char* portuguese;
};

// In every learning row the text is LEARNING, whatever enabled and signal are. Otherwise, enabled
// false gives MANUAL, enabled with a signal gives ANALYZING, and enabled without one gives WAITING
// FOR INPUT.
const StatusCase statusCases[] = {
    { true, 0.423701f, true, true, "LEARNING / 42.4%", "APRENDENDO / 42.4%" },
    { true, 0.0f, false, false, "LEARNING / 0.0%", "APRENDENDO / 0.0%" },            // learning wins over manual
    { true, 8.2e-8f, true, false, "LEARNING / 0.0%", "APRENDENDO / 0.0%" },           // never in e-notation
    { true, 1.0f, true, true, "LEARNING / 100.0%", "APRENDENDO / 100.0%" },
    { false, 0.5f, false, true, "MANUAL / CLICK TO ANALYZE", "MANUAL / CLIQUE PARA ANALISAR" },
    { false, 0.0f, true, true, "ANALYZING / SIGNAL LOCKED", "ANALISANDO / SINAL BLOQUEADO" },
    { false, 0.0f, true, false, "WAITING FOR INPUT", "AGUARDANDO ENTRADA" },
};
} // namespace

TEST (VarnifyCoreTexts, StatusInBothLanguages)
{
    for (const auto& c : statusCases)
    {
        {
            // The English scope ends at the closing brace, before the Portuguese scope for the
            // same row opens.
            ScopedUiLanguage english (0);
            EXPECT_EQ (Texts::statusText (c.learning, c.progress, c.enabled, c.signal), juce::String (c.english));
        }
        ScopedUiLanguage portuguese (1);
        EXPECT_EQ (Texts::statusText (c.learning, c.progress, c.enabled, c.signal), juce::String::fromUTF8 (c.portuguese));
    }
}

TEST (VarnifyCoreTexts, ReadoutValuesAreRoundedAsShown)
{
    ScopedUiLanguage english (0);
    Texts::Readings r;
    r.signalPresent = true;
    r.energy = 0.565f;
    r.lowFocus = 0.575f;
    r.stability = 0.8734f;
    r.inputLevelDb = -18.25f;
    r.dynamicRangeDb = 12.0f;
    EXPECT_EQ (Texts::readoutValue (Texts::energy, r), "56%");      // 56.5 ties to even
    EXPECT_EQ (Texts::readoutValue (Texts::lowFocus, r), "58%");    // 57.5 in single precision ties to even
    // 0.8734 → 87.34 → "87.3%": stability keeps one decimal, while energy and low focus are whole
    // numbers.
    EXPECT_EQ (Texts::readoutValue (Texts::stability, r), "87.3%");
    EXPECT_EQ (Texts::readoutValue (Texts::input, r), "-18.3 dB");  // half away from zero
    // A whole dB value keeps its trailing ".0".
    EXPECT_EQ (Texts::readoutValue (Texts::dynamic, r), "12.0 dB");

    r.energy = 1.0f;
    r.lowFocus = 0.0f;
    // A value this small shows as "0.0%", not as a tiny figure in e-notation.
    r.stability = 0.00000001f;
    r.inputLevelDb = -0.04f;
    EXPECT_EQ (Texts::readoutValue (Texts::energy, r), "100%");
    EXPECT_EQ (Texts::readoutValue (Texts::lowFocus, r), "0%");
    EXPECT_EQ (Texts::readoutValue (Texts::stability, r), "0.0%");
    EXPECT_EQ (Texts::readoutValue (Texts::input, r), "0.0 dB");    // never "-0.0"

    r.signalPresent = false;
    // With no signal, each readout index shows "--", the dB ones included; streaming k names the
    // index that fails.
    for (int k = 0; k < Texts::numReadouts; ++k)
        EXPECT_EQ (Texts::readoutValue (k, r), "--") << k;
}

TEST (VarnifyCoreTexts, FocusLinesInBothLanguages)
{
    {
        ScopedUiLanguage english (0);
        // Without a pitch the note name is "--", whatever the frequency.
        EXPECT_EQ (Texts::pitchText (false, 110.0f), "PITCH  --");
        EXPECT_EQ (Texts::pitchText (true, 110.0f), "PITCH  A1");
        // 15 Hz has a pitch flag set but still shows "--".
        EXPECT_EQ (Texts::pitchText (true, 15.0f), "PITCH  --");
        EXPECT_EQ (Texts::fluxText (8.2e-8f), "FLUX  0.0%");   // the framework's own conversion printed 8.2e-06
        EXPECT_EQ (Texts::fluxText (0.1234567f), "FLUX  12.3%");
        EXPECT_EQ (Texts::fluxText (0.5f), "FLUX  50.0%");
        EXPECT_EQ (Texts::title(), "VARNIFY / ADAPTIVE NEURAL CORE");
    }
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (Texts::pitchText (true, 110.0f), "ALTURA  A1");
    EXPECT_EQ (Texts::pitchText (false, 110.0f), "ALTURA  --");
    EXPECT_EQ (Texts::fluxText (0.1234567f), "FLUXO  12.3%");
    EXPECT_EQ (Texts::title(), juce::String::fromUTF8 ("VARNIFY / NÚCLEO NEURAL ADAPTATIVO"));
    // The caption joins its two strings with a spaced slash and is the same text under Portuguese.
    EXPECT_EQ (Texts::engineCaption ("JOKER", "JOKER ARMED / PLAY A NOTE"), "JOKER  /  JOKER ARMED / PLAY A NOTE");
}

TEST (VarnifyCoreTexts, LabelsAndFlowRowInBothLanguages)
{
    // Labels in readout index order 0..4, matched against readoutLabel (k).
    const char* english[] = { "ENERGY", "INPUT", "DYNAMIC", "LOW FOCUS", "STABILITY" };
    const char* portuguese[] = { "ENERGIA", "ENTRADA", "DINÂMICA", "FOCO NOS GRAVES", "ESTABILIDADE" };
    // The name passed to flowLabel becomes the second line of the third cell in both languages.
    const char* flowEnglish[] = { "YOU", "VARNIFY", "ENGINE\nN.I.N.A.", "DNA", "FINAL SOUND" };
    const char* flowPortuguese[] = { "VOCÊ", "VARNIFY", "MOTOR\nN.I.N.A.", "DNA", "SOM FINAL" };
    for (int k = 0; k < 5; ++k)
    {
        {
            ScopedUiLanguage en (0);
            EXPECT_EQ (Texts::readoutLabel (k), juce::String (english[k]));
            EXPECT_EQ (Texts::flowLabel (k, "N.I.N.A."), juce::String (flowEnglish[k]));
        }
        ScopedUiLanguage pt (1);
        EXPECT_EQ (Texts::readoutLabel (k), juce::String::fromUTF8 (portuguese[k]));
        EXPECT_EQ (Texts::flowLabel (k, "N.I.N.A."), juce::String::fromUTF8 (flowPortuguese[k]));
    }
}

TEST (VarnifyCoreTexts, ReadoutColumnsAndBoxes)
{
    EXPECT_EQ (CoreTextPainter::readoutColumnWidth (300.0f), 68.0f);
    EXPECT_EQ (CoreTextPainter::readoutColumnWidth (600.0f), 92.0f);
    EXPECT_FLOAT_EQ (CoreTextPainter::readoutColumnWidth (450.0f), 81.0f);

    const auto l = CoreLayout::forBounds ({ 0, 0, 642, 502 }, 1.0f);
    const auto v = l.visualArea;
    // For a 642 x 502 panel at scale 1, the visual area is inset 12 at the sides and starts at y
    // 54. It ends at 54 + 366 = 420, where the 70-high bottom strip starts (420 + 70 = 490 = 502 -
    // 12).
    EXPECT_EQ (v, juce::Rectangle<float> (12.0f, 54.0f, 618.0f, 366.0f));
    const auto energy = CoreTextPainter::readoutBox (Texts::energy, l);
    EXPECT_FLOAT_EQ (energy.getCentreX(), l.coreArea.getCentreX());
    EXPECT_FLOAT_EQ (energy.getY(), v.getY() + 2.0f);
    const auto input = CoreTextPainter::readoutBox (Texts::input, l);
    const auto dynamic = CoreTextPainter::readoutBox (Texts::dynamic, l);
    // Left column: x = 12 + 8 = 20, y = 54 + 0.19 × 366 = 123.54, width 92 (the same as at 600
    // above), height 34.
    EXPECT_EQ (input, juce::Rectangle<float> (20.0f, 54.0f + 0.19f * 366.0f, 92.0f, 34.0f));
    EXPECT_FLOAT_EQ (dynamic.getRight(), v.getRight() - 8.0f);
    // The columns stay beside the core's rings.
    EXPECT_LE (input.getRight(), l.coreArea.getX());
    EXPECT_GE (dynamic.getX(), l.coreArea.getRight());

    // Flow cells: five equal shares of the strip, inset 4 by 15.
    const juce::Rectangle<float> strip (12.0f, 420.0f, 600.0f, 70.0f);
    // Cell 0: the strip is 600 wide, so each cell gets 600 / 5 = 120; a 4 inset gives x 16 and
    // width 112, and a 15 inset gives y 435 and height 40. Cell 4 starts at 12 + 4 × 120 + 4 =
    // 496.
    EXPECT_EQ (CoreTextPainter::flowCellBox (0, strip, 1.0f), juce::Rectangle<float> (16.0f, 435.0f, 112.0f, 40.0f));
    EXPECT_EQ (CoreTextPainter::flowCellBox (4, strip, 1.0f), juce::Rectangle<float> (496.0f, 435.0f, 112.0f, 40.0f));
}

TEST (VarnifyCoreTexts, LayoutAreasNestAroundOneCentre)
{
    const auto l = CoreLayout::forBounds ({ 0, 0, 642, 502 }, 1.0f);
    EXPECT_EQ (l.bottomStripArea, juce::Rectangle<float> (12.0f, 420.0f, 618.0f, 70.0f));
    // For this wide panel the core is 0.92 × 366 = 336.72 wide. The focus area is 76 narrower, and
    // both are centred on the visual area's centre.
    EXPECT_FLOAT_EQ (l.coreArea.getWidth(), 0.92f * 366.0f);
    EXPECT_EQ (l.coreArea.getCentre(), l.visualArea.getCentre());
    EXPECT_EQ (l.focusArea.getCentre(), l.coreArea.getCentre());
    EXPECT_FLOAT_EQ (l.focusArea.getWidth(), l.coreArea.getWidth() - 76.0f);

    // A wide, low panel: the core is limited by 0.92 of the height; a narrow one by 0.73 of the width.
    EXPECT_FLOAT_EQ (CoreLayout::forBounds ({ 0, 0, 300, 600 }, 1.0f).coreArea.getWidth(), 0.73f * 276.0f);

    // No room: every area is empty, nothing negative.
    const auto none = CoreLayout::forBounds ({ 0, 0, 20, 20 }, 1.0f);
    // A 20 x 20 panel leaves nothing once the insets are taken.
    EXPECT_FALSE (none.hasVisualArea());
    EXPECT_FALSE (none.hasFocusArea());
    EXPECT_GE (none.focusArea.getWidth(), 0.0f);
}

TEST (VarnifyCoreTexts, ShownTextsAreMadeAgainOnlyWhenWhatTheyShowChanges)
{
    ScopedUiLanguage english (0);
    CoreShownTexts shown;
    // The same character-buffer address means the stored String came back, not a newly built one.
    const auto address = [] (const juce::String& s) { return s.getCharPointer().getAddress(); };

    // The first argument is 0 here in English and 1 under Portuguese further down.
    const auto* flux = address (shown.flux (0, 0.1234f));
    EXPECT_EQ (shown.flux (0, 0.1234f), "FLUX  12.3%");
    // 0.1231 → 12.31, still shown as 12.3, so no new string is made.
    EXPECT_EQ (address (shown.flux (0, 0.1231f)), flux);        // still 12.3
    EXPECT_EQ (shown.flux (0, 0.1251f), "FLUX  12.5%");         // 12.51 rounds up
    // 0.12249 → 12.249 → "12.2%".
    EXPECT_EQ (shown.flux (0, 0.12249f), "FLUX  12.2%");

    EXPECT_EQ (shown.pitch (0, true, 110.0f), "PITCH  A1");
    const auto* pitch = address (shown.pitch (0, true, 110.0f));
    EXPECT_EQ (address (shown.pitch (0, true, 111.0f)), pitch);  // still A1
    // 117 Hz is nearer A#1 than A1, so the note name and the string change.
    EXPECT_EQ (shown.pitch (0, true, 117.0f), "PITCH  A#1");
    EXPECT_EQ (shown.pitch (0, false, 117.0f), "PITCH  --");

    VarnifyCoreTexts::Readings r;
    r.signalPresent = true;
    r.energy = 0.565f;
    r.inputLevelDb = -18.25f;
    EXPECT_EQ (shown.readout (VarnifyCoreTexts::energy, r), "56%");
    EXPECT_EQ (shown.readout (VarnifyCoreTexts::input, r), "-18.3 dB");
    const auto* input = address (shown.readout (VarnifyCoreTexts::input, r));
    r.inputLevelDb = -18.27f;
    // -18.27 dB still shows "-18.3 dB", so the same string comes back.
    EXPECT_EQ (address (shown.readout (VarnifyCoreTexts::input, r)), input);
    r.energy = 0.575f;
    EXPECT_EQ (shown.readout (VarnifyCoreTexts::energy, r), "58%");
    r.signalPresent = false;
    // Losing the signal switches the text to "--" although energy itself did not change.
    EXPECT_EQ (shown.readout (VarnifyCoreTexts::energy, r), "--");

    EXPECT_EQ (shown.status (0, true, 0.4237f, true, true), "LEARNING / 42.4%");
    // Progress moving from 42.4% to 42.5% produces a new text.
    EXPECT_EQ (shown.status (0, true, 0.4251f, true, true), "LEARNING / 42.5%");
    EXPECT_EQ (shown.status (0, false, 0.4251f, false, true), "MANUAL / CLICK TO ANALYZE");
    EXPECT_EQ (shown.status (0, false, 0.0f, true, false), "WAITING FOR INPUT");

    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (shown.flux (1, 0.1251f), "FLUXO  12.5%");
    EXPECT_EQ (shown.status (1, false, 0.0f, true, false), "AGUARDANDO ENTRADA");
    EXPECT_EQ (shown.title (1), juce::String::fromUTF8 ("VARNIFY / NÚCLEO NEURAL ADAPTATIVO"));
}

// The pitch and flux texts stand inside the focus disc, clear of the rings
// around it, and the longest of each fits side by side, at every editor size.
TEST (VarnifyCoreTexts, PitchAndFluxStayInsideTheFocusDisc)
{
    for (auto size : { juce::Point<int> (EditorShape::minimumWidth, EditorShape::minimumHeight),
                       juce::Point<int> (EditorShape::initialWidth, EditorShape::initialHeight),
                       juce::Point<int> (EditorShape::maximumWidth, EditorShape::maximumHeight) })
    {
        SCOPED_TRACE (size.toString());
        // Scale is the editor width over the initial width 1380, the same width-based scale the
        // panels use.
        const float s = (float) size.x / 1380.0f;
        const auto bounds = EditorLayout::forSize (size.x, size.y).varnifyCore;
        // Bounds moved to the origin, because the core lays out in its own coordinates.
        const auto l = CoreLayout::forBounds (bounds.withZeroOrigin(), s);
        const auto row = CoreTextPainter::focusTopRow (l, s);
        const auto f = l.focusArea;
        const auto insideDisc = [&] (juce::Point<float> p)
        {
            // Offsets divided by the ellipse's half-axes, so a point is inside when dx² + dy² ≤ 1.
            const float dx = (p.x - f.getCentreX()) / (0.5f * f.getWidth()), dy = (p.y - f.getCentreY()) / (0.5f * f.getHeight());
            return dx * dx + dy * dy <= 1.0f;
        };
        // The top corners, where the disc is narrowest along the row.
        EXPECT_TRUE (insideDisc (row.getTopLeft())) << row.toString();
        EXPECT_TRUE (insideDisc (row.getTopRight())) << row.toString();
        // The row's top edge lies no higher than the top of the disc's box.
        EXPECT_GE (row.getY(), f.getY());

        const auto font = juce::Font (6.5f * s, juce::Font::bold);
        for (int language : { 0, 1 })
        {
            ScopedUiLanguage scoped (language);
            // A#1 at 117 Hz and 12.3% stand for the longest pitch and flux texts; 8 × s is the gap
            // kept between the two.
            const float widths = font.getStringWidthFloat (Texts::pitchText (true, 117.0f))
                               + font.getStringWidthFloat (Texts::fluxText (0.1234567f));
            EXPECT_LT (widths + 8.0f * s, row.getWidth()) << language;
        }
    }
}
