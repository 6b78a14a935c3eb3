/*
 * Draws the theme's building blocks on plain Sheets and writes each set as one or more PNG files.
 * Section cards and drawing-kit shapes are painted through the sheet's extraPaint hook. Stock JUCE
 * sliders, buttons and combo boxes are styled by the shared look and feel, and help balloons are
 * shown in both languages. The knob and slider sets change the look and feel's signalLevel while
 * they draw and set it back to zero afterwards, because the same object goes on to every later
 * picture set. Components live in local vectors until the sheet is written, since the sheet only
 * points at its children.
 */
#include "pictures/Pictures.h"
#include "ui/editor/EditorLayout.h"
#include "ui/panels/AdvancedDnaLayout.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/KelzorTooltipOverlay.h"
#include "ui/theme/PremiumSectionComponent.h"
#include "ui/theme/UiLanguage.h"

namespace pictures
{
namespace
{
// Puts two section components across the top and paints six card, frame, sheen and glow shapes
// beneath them. The three drawPanelCard calls differ only in colour, the flag and the last number,
// so they can be compared side by side.
void renderCards (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    Sheet sheet (1000, 560, lnf);
    PremiumSectionComponent sound ("Sound controls / personality", Palette::mintGlow);
    PremiumSectionComponent armed ("COGNITIVE SNAPSHOTS / QUICK RECALL", Palette::hotPink);
    sheet.add (sound, { 20, 20, 460, 240 });
    sheet.add (armed, { 520, 20, 460, 240 });
    // extraPaint runs inside the sheet's paint after the gradient, so these shapes lie on the
    // backdrop below the two sections, which start at y 20 and end at y 260.
    sheet.extraPaint = [] (juce::Graphics& g)
    {
        const auto m = makeUiMetrics (1.0f);
        drawPanelCard (g, { 20.0f, 290.0f, 300.0f, 120.0f }, m, Palette::mintGlow, false, 0.25f);
        drawPanelCard (g, { 350.0f, 290.0f, 300.0f, 120.0f }, m, Palette::mintGlow, true, 0.42f);
        drawPanelCard (g, { 680.0f, 290.0f, 300.0f, 120.0f }, m, Palette::hotPink, true, 0.42f);
        drawFramedPanel (g, { 20.0f, 430.0f, 300.0f, 110.0f }, 14.0f, 2.0f, Palette::dimGrey, Palette::voidBottom);
        drawPanelSheen (g, { 350.0f, 430.0f, 300.0f, 110.0f }, 10.0f, 1.0f);
        drawGlow (g, { 680.0f, 430.0f, 300.0f, 110.0f }, 8.0f, 6.0f, Palette::mintGlow);
    };
    out.write ("theme-cards", sheet);
}

void renderInstruments (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    Sheet sheet (1000, 420, lnf);
    sheet.extraPaint = [] (juce::Graphics& g)
    {
        // Each of the five levels draws three things: a horizontal meter in a row every 26 pixels,
        // a vertical meter in a column every 30 pixels and a tick ring every 80 pixels. Level 0.6
        // (i = 2), for example, lands at row y 72, column x 420 and a ring centred at x 760.
        const float values[] = { 0.0f, 0.3f, 0.6f, 0.9f, 1.0f };
        for (int i = 0; i < 5; ++i)
        {
            // Only the fourth row, at value 0.9, is drawn in hot pink.
            drawSegmentedMeter (g, { 20.0f, 20.0f + 26.0f * (float) i, 300.0f, 14.0f }, values[i], 20,
                                i == 3 ? Palette::hotPink : Palette::mintGlow);
            drawSegmentedMeter (g, { 360.0f + 30.0f * (float) i, 20.0f, 14.0f, 120.0f }, values[i], 12, Palette::mintGlow);
            drawTickRing (g, { 600.0f + 80.0f * (float) i, 70.0f }, 24.0f, 34.0f, -2.4f, 2.4f, 33, values[i], Palette::mintGlow);
        }
        const juce::Colour bandColours[] = { juce::Colour (0xff35d8b8), Palette::mintGlow, juce::Colour (0xff65e4c8),
                                             juce::Colour (0xff5fddea), juce::Colour (0xff8bddeb) };
        // Each glyph index is drawn as a 32-pixel orb and a 64-pixel orb in its own band colour,
        // beside an LED dot whose last argument grows by 0.5 per glyph, from 1.0 to 3.0.
        for (int glyph = 0; glyph < 5; ++glyph)
        {
            drawOrb (g, { 20.0f + 70.0f * (float) glyph, 180.0f, 32.0f, 32.0f }, glyph, bandColours[glyph], 1.0f);
            drawOrb (g, { 20.0f + 70.0f * (float) glyph, 240.0f, 64.0f, 64.0f }, glyph, bandColours[glyph], 2.0f);
            drawLedDot (g, { 420.0f + 30.0f * (float) glyph, 200.0f }, 1.0f + 0.5f * (float) glyph);
        }
        drawSectionHeader (g, { 420.0f, 250.0f, 540.0f, 140.0f }, "section header / title", makeUiMetrics (1.0f), Palette::mintGlow);
        // The scanline strip covers the lower half of the header's rectangle (y 320 to 390 out of
        // 250 to 390), so it lies over what the header drew there.
        drawScanlineTexture (g, { 420.0f, 320.0f, 540.0f, 70.0f }, 1.0f);
    };
    out.write ("theme-instruments", sheet);
}

void renderKnobs (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    const double values[] = { 0.0, 0.25, 0.5, 0.8, 1.0 };
    for (float level : { 0.0f, 0.8f })
    {
        lnf.signalLevel = level;
        Sheet sheet (900, 360, lnf);
        std::vector<std::unique_ptr<juce::Slider>> knobs;
        // The first row has five large mint knobs carrying the component IDs macroKnob0 to
        // macroKnob4. The second row has five smaller pink knobs with no ID.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i)
            {
                auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag,
                                                            juce::Slider::TextBoxBelow);
                knob->setRange (0.0, 1.0, 0.01);
                knob->setValue (values[i], juce::dontSendNotification);
                knob->setColour (juce::Slider::rotarySliderFillColourId, row == 0 ? Palette::mintGlow : Palette::hotPink);
                knob->setColour (juce::Slider::textBoxTextColourId, Palette::frostWhite);
                if (row == 0)
                    knob->setComponentID ("macroKnob" + juce::String (i));
                sheet.add (*knob, row == 0 ? juce::Rectangle<int> (20 + 175 * i, 10, 160, 190)
                                           : juce::Rectangle<int> (40 + 175 * i, 215, 110, 130));
                knobs.push_back (std::move (knob));
            }
        out.write (level > 0.0f ? "theme-knobs-playing" : "theme-knobs", sheet);
    }
    // Sets the level back to zero, because lnf is shared with every picture set that follows.
    lnf.signalLevel = 0.0f;
}

// The macro knobs and a DNA Lab mix knob at the sizes they have in the editor,
// styled as there, at 0, 50 and 100 percent, drawn at twice their size. Each
// knob's component is outlined, so that anything cut off at its edge shows.
void renderKnobsAtEditorSizes (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    // The layout is computed at five sizes, including pairs that differ only slightly: 1060x720
    // against 1104x720, and 1800x1180 against 1800x1174.
    const juce::Point<int> sizes[] = { { 1104, 720 }, { 1380, 900 }, { 1800, 1174 }, { 1060, 720 }, { 1800, 1180 } };
    const double values[] = { 0.0, 0.5, 1.0 };
    for (const auto size : sizes)
    {
        const auto editor = EditorLayout::forSize (size.x, size.y);
        const auto macroSize = juce::Point<int> (editor.macroSliders[0].getWidth(), editor.macroSliders[0].getHeight());
        // The DNA Lab layout is built in the lab's rectangle moved to the origin, with a scale of
        // the width over 1380. At 1800 wide this gives about 1.30, and at 1104 it gives 0.8.
        const auto dna = AdvancedDnaLayout::forBounds (editor.advancedDna.withZeroOrigin(), (float) size.x / 1380.0f);
        const juce::Point<int> dnaSize (dna.modules[0].knob.getWidth(), dna.modules[0].knob.getHeight());

        for (float level : { 0.0f, 0.8f })
        {
            lnf.signalLevel = level;
            const int margin = 12;
            // The six knobs sit in one line, each followed by a margin, plus a leading margin.
            // With 100-pixel macro knobs and 60-pixel DNA knobs, the width is 3 × 112 + 3 × 72 +
            // 12 = 564.
            const int width = 3 * (macroSize.x + margin) + 3 * (dnaSize.x + margin) + margin;
            const int height = juce::jmax (macroSize.y, dnaSize.y) + 2 * margin;
            Sheet sheet (width, height, lnf);
            std::vector<std::unique_ptr<juce::Slider>> knobs;
            std::vector<juce::Rectangle<int>> outlines;
            int left = margin;
            // left keeps running across both rows, so the three macro knobs and the three DNA
            // knobs share one line instead of two.
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < 3; ++i)
                {
                    const bool macro = row == 0;
                    auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag,
                                                                juce::Slider::TextBoxBelow);
                    knob->setRange (0.0, 1.0, 0.01);
                    knob->setValue (values[i], juce::dontSendNotification);
                    if (macro)
                    {
                        knob->setComponentID ("macroKnob" + juce::String (i));
                        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 19);
                        // Macro knobs show a whole percent, so 0.5 reads 50%.
                        knob->textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + "%"; };
                    }
                    else
                    {
                        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 58, 18);
                    }
                    // updateText is called once the value, the box style and the text function are
                    // all set, so the shown text uses the final format.
                    knob->updateText();
                    // In both groups the middle knob, at 50 percent, is hot pink.
                    knob->setColour (juce::Slider::rotarySliderFillColourId, i == 1 ? Palette::hotPink : Palette::mintGlow);
                    knob->setColour (juce::Slider::textBoxTextColourId, Palette::mistGrey);
                    knob->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
                    const auto knobSize = macro ? macroSize : dnaSize;
                    const juce::Rectangle<int> bounds (left, margin, knobSize.x, knobSize.y);
                    left += knobSize.x + margin;
                    sheet.add (*knob, bounds);
                    outlines.push_back (bounds.expanded (1));
                    knobs.push_back (std::move (knob));
                }
            // The outlines are copied into the lambda and drawn in the sheet's paint, beneath the
            // knobs. Because each outline is one pixel larger than its knob on every side, it sits
            // just outside the component.
            sheet.extraPaint = [outlines] (juce::Graphics& g)
            {
                g.setColour (juce::Colour (0xffff2020).withAlpha (0.6f));
                for (const auto& r : outlines)
                    g.drawRect (r, 1);
            };
            // The snapshot is taken at scale 2.0, so a 564-pixel-wide sheet becomes a
            // 1128-pixel-wide image, named for example theme-knobs-1380x900-playing.
            out.write ("theme-knobs-" + juce::String (size.x) + "x" + juce::String (size.y) + (level > 0.0f ? "-playing" : ""),
                       sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 2.0f));
        }
    }
    lnf.signalLevel = 0.0f;
}

// Draws eight linear sliders at signalLevel 0.5. Four horizontal ones show the bottom of a range,
// a middle value, a negative value in a range around zero and the top of a range. Four vertical
// ones have their text box moved below.
void renderSliders (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    lnf.signalLevel = 0.5f;
    Sheet sheet (900, 300, lnf);
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    // Each slider is kept in sliders so that it lives until the sheet is written.
    auto make = [&] (juce::Slider::SliderStyle style, double lo, double hi, double value, juce::Rectangle<int> bounds)
    {
        auto slider = std::make_unique<juce::Slider> (style, juce::Slider::TextBoxRight);
        slider->setRange (lo, hi, 0.01);
        slider->setValue (value, juce::dontSendNotification);
        slider->setColour (juce::Slider::trackColourId, Palette::mintGlow);
        slider->setColour (juce::Slider::textBoxTextColourId, Palette::frostWhite);
        if (style == juce::Slider::LinearVertical)
            slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
        sheet.add (*slider, bounds);
        sliders.push_back (std::move (slider));
    };
    make (juce::Slider::LinearHorizontal, 0.0, 1.0, 0.0, { 20, 20, 420, 40 });
    make (juce::Slider::LinearHorizontal, 0.0, 1.0, 0.42, { 20, 70, 420, 40 });
    make (juce::Slider::LinearHorizontal, -12.0, 12.0, -6.5, { 20, 120, 420, 40 });
    make (juce::Slider::LinearHorizontal, -60.0, 12.0, 12.0, { 20, 170, 420, 40 });
    make (juce::Slider::LinearVertical, -12.0, 12.0, 7.0, { 480, 20, 70, 260 });
    make (juce::Slider::LinearVertical, -12.0, 12.0, -9.0, { 570, 20, 70, 260 });
    make (juce::Slider::LinearVertical, 0.0, 1.0, 0.3, { 660, 20, 70, 260 });
    make (juce::Slider::LinearVertical, 0.0, 1.0, 1.0, { 750, 20, 70, 260 });
    out.write ("theme-sliders", sheet);
    lnf.signalLevel = 0.0f;
}

// Shows eight text buttons: plain, toggled-on tinted, disabled, two-line and transparent. Beneath
// them are two combo boxes and a plain label.
void renderButtons (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    Sheet sheet (900, 260, lnf);
    std::vector<std::unique_ptr<juce::Component>> parts;
    auto button = [&] (const juce::String& text, juce::Colour back, juce::Colour textColour, juce::Rectangle<int> bounds,
                       bool toggled = false, bool enabled = true)
    {
        auto b = std::make_unique<juce::TextButton> (text);
        b->setColour (juce::TextButton::buttonColourId, back);
        b->setColour (juce::TextButton::textColourOffId, textColour);
        b->setToggleState (toggled, juce::dontSendNotification);
        b->setEnabled (enabled);
        sheet.add (*b, bounds);
        parts.push_back (std::move (b));
    };
    button ("TEQUILA", Palette::panelSlate, Palette::steelGrey, { 20, 20, 150, 40 });
    button ("AI MENTOR", withAlphaByte (Palette::mintGlow, 0x24), Palette::mintGlow, { 180, 20, 150, 40 }, true);
    button ("JOKER", withAlphaByte (Palette::hotPink, 0x24), Palette::hotPink, { 340, 20, 150, 40 }, true);
    button ("CONFIRM / B", withAlphaByte (Palette::hotPink, 0x26), Palette::hotPink, { 500, 20, 180, 40 });
    button ("DISABLED", Palette::panelSlate, Palette::mistGrey, { 690, 20, 180, 40 }, false, false);
    // The newline splits the text into two lines, as the editor's A and B choices show it.
    button ("A\nSTUDIO SESSION", withAlphaByte (Palette::mintGlow, 0x1f), Palette::mintGlow, { 20, 80, 200, 64 }, true);
    button ("B\nLIVE ARENA", Palette::panelSlate, Palette::mistGrey, { 230, 80, 200, 64 });
    button ("TRANSPARENT", juce::Colours::transparentBlack, Palette::frostWhite, { 440, 80, 200, 64 });

    for (int i = 0; i < 2; ++i)
    {
        auto box = std::make_unique<juce::ComboBox>();
        // Item IDs run from 1 to 3, because getNumItems() + 1 is taken before each add and a
        // ComboBox does not take an ID of 0.
        for (auto* item : { "STUDIO SESSION", "LIVE ARENA", "VINTAGE 74" })
            box->addItem (item, box->getNumItems() + 1);
        // The first box shows the first item and is enabled. The second shows the second item and
        // is disabled.
        box->setSelectedItemIndex (i, juce::dontSendNotification);
        box->setColour (juce::ComboBox::textColourId, Palette::frostWhite);
        box->setColour (juce::ComboBox::arrowColourId, Palette::mintGlow);
        box->setEnabled (i == 0);
        sheet.add (*box, { 20 + 300 * i, 170, 260, 34 });
        parts.push_back (std::move (box));
    }
    auto label = std::make_unique<juce::Label> ("label", "PLAIN LABEL");
    label->setColour (juce::Label::textColourId, Palette::mistGrey);
    sheet.add (*label, { 640, 170, 200, 34 });
    parts.push_back (std::move (label));
    out.write ("theme-buttons", sheet);
}

// For each language, shows two tooltip overlays on one sheet. One holds the help for engine 2,
// anchored near the top left with the whole sheet as its area. The other holds the help for mode
// 0, anchored at x 980, to the right of its 300-pixel area from x 600 to 900.
void renderBalloons (PictureWriter& out, KelzorLookAndFeel& lnf)
{
    for (int language : { 0, 1 })
    {
        ScopedUiLanguage scoped (language);
        Sheet sheet (1000, 420, lnf);
        KelzorTooltipOverlay wide, narrow;
        sheet.addChildComponent (wide);
        sheet.addChildComponent (narrow);
        wide.showTip (helpTextForEngine (2), { 40, 30 }, { 0, 0, 1000, 420 });
        narrow.showTip (helpTextForMode (0), { 980, 30 }, { 600, 0, 300, 420 });
        out.write (language == 1 ? "theme-balloon-pt" : "theme-balloon-en", sheet);
    }
}
} // namespace

// The knob and slider sets all return signalLevel to zero, so each set after them starts at the
// resting level.
void renderThemePictures (PictureWriter& out, KelzorLookAndFeel& lookAndFeel)
{
    renderCards (out, lookAndFeel);
    renderInstruments (out, lookAndFeel);
    renderKnobs (out, lookAndFeel);
    renderKnobsAtEditorSizes (out, lookAndFeel);
    renderSliders (out, lookAndFeel);
    renderButtons (out, lookAndFeel);
    renderBalloons (out, lookAndFeel);
}
} // namespace pictures
