/*
 * Tests AdvancedDnaLayout::forBounds, which turns panel bounds and a scale into a struct of named
 * rectangles, and then tests the panel that uses it. Exact checks at scale 1 pin the 12 px
 * padding, the 8 px gap, the switch of the module grid from seven columns to four, the split
 * between the cards and the rows of faders. A sweep of odd bounds and scales checks that the scale
 * is clamped and that nothing leaves the panel or takes a negative size. The last tests compare
 * the panel's child bounds with a freshly computed layout and read pixels from snapshots of the
 * painted panel.
 */
#include "AdvancedDnaRig.h"

#include "ui/panels/AdvancedDnaLayout.h"
#include "ui/theme/UiLanguage.h"

namespace
{
// True when r has no negative side and either is empty or lies wholly in outer. Empty pieces pass
// anywhere, so zero-size parts at tiny bounds are not reported.
bool inside (juce::Rectangle<int> outer, juce::Rectangle<int> r)
{
    return r.getWidth() >= 0 && r.getHeight() >= 0 && (r.isEmpty() || outer.contains (r));
}

// Every rectangle of the layout, with a name for messages.
std::vector<std::pair<juce::String, juce::Rectangle<int>>> allRectangles (const AdvancedDnaLayout& l)
{
    // Each entry is named after its field so that a failing rectangle can be told apart in the
    // message.
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> out {
        { "dnaTypeLabel", l.dnaTypeLabel }, { "dnaTypeBox", l.dnaTypeBox }, { "cabTypeLabel", l.cabTypeLabel },
        { "cabTypeBox", l.cabTypeBox }, { "loadWavButton", l.loadWavButton }, { "closeButton", l.closeButton },
        { "modulesArea", l.modulesArea }, { "conditioningArea", l.conditioningArea }, { "eqArea", l.eqArea },
        { "octaveLabel", l.octaveLabel }, { "octaveBox", l.octaveBox },
    };
    // Adds three rectangles per module, with the index in each name; the conditioning and EQ loops
    // below do the same with two.
    for (size_t k = 0; k < l.modules.size(); ++k)
    {
        out.push_back ({ "module switch " + juce::String ((int) k), l.modules[k].moduleSwitch });
        out.push_back ({ "module caption " + juce::String ((int) k), l.modules[k].caption });
        out.push_back ({ "module knob " + juce::String ((int) k), l.modules[k].knob });
    }
    for (size_t k = 0; k < l.conditioning.size(); ++k)
    {
        out.push_back ({ "conditioning caption " + juce::String ((int) k), l.conditioning[k].caption });
        out.push_back ({ "conditioning fader " + juce::String ((int) k), l.conditioning[k].fader });
    }
    for (size_t k = 0; k < l.eq.size(); ++k)
    {
        out.push_back ({ "eq caption " + juce::String ((int) k), l.eq[k].caption });
        out.push_back ({ "eq fader " + juce::String ((int) k), l.eq[k].fader });
    }
    return out;
}
} // namespace

TEST (AdvancedDnaLayout, SevenModulesInOneRowOnlyWhereTheCardIsWideEnough)
{
    // At scale 1 the module grid's inner width is the panel width less 4 x 12
    // (the panel's and the card's padding): 1108 gives exactly 1060.
    const auto wide = AdvancedDnaLayout::forBounds ({ 0, 0, 1108, 700 }, 1.0f);
    EXPECT_EQ (wide.moduleColumns, 7);
    EXPECT_EQ (wide.moduleRows, 1);
    // Each module is on the first row and starts strictly to the right of the previous cell's
    // right edge, so neighbouring cells never touch.
    for (int k = 1; k < 7; ++k)
    {
        EXPECT_EQ (wide.modules[(size_t) k].cell.getY(), wide.modules[0].cell.getY());
        EXPECT_GT (wide.modules[(size_t) k].cell.getX(), wide.modules[(size_t) k - 1].cell.getRight());
    }
    // The last cell reaches the right edge of the inner area (less its 5 px margin).
    EXPECT_EQ (wide.modules[6].cell.getRight(), wide.modulesArea.getRight() - 12 - 5);

    // One pixel narrower: 1107 - 48 = 1059 is less than 1060, so the grid falls back to 4 columns
    // and 2 rows.
    const auto narrow = AdvancedDnaLayout::forBounds ({ 0, 0, 1107, 700 }, 1.0f);
    EXPECT_EQ (narrow.moduleColumns, 4);
    EXPECT_EQ (narrow.moduleRows, 2);
    // SYNTH LAYER opens the second row under OCTAVE; CAB IR is its third cell, the fourth stays empty.
    EXPECT_EQ (narrow.modules[4].cell.getX(), narrow.modules[0].cell.getX());
    // The second row begins below the bottom of the first.
    EXPECT_GT (narrow.modules[4].cell.getY(), narrow.modules[0].cell.getBottom());
    EXPECT_EQ (narrow.modules[6].cell.getX(), narrow.modules[2].cell.getX());
    // In the four-column grid the fourth column ends at the inner edge: the area's right side less
    // 12 px card padding and the 5 px margin.
    EXPECT_EQ (narrow.modules[3].cell.getRight(), narrow.modulesArea.getRight() - 12 - 5);
    EXPECT_EQ (narrow.modules[6].cell.getBottom(), narrow.modulesArea.getBottom() - 12 - 5);

    // In a cell: switch on top, MIX caption under it, the knob below.
    const auto& cell = wide.modules[2];
    // Fixed stack inside each cell: a 31 px switch, a 16 px caption directly below it, then the
    // knob 2 px lower.
    EXPECT_EQ (cell.moduleSwitch.getHeight(), 31);
    EXPECT_EQ (cell.caption.getY(), cell.moduleSwitch.getBottom());
    EXPECT_EQ (cell.caption.getHeight(), 16);
    EXPECT_EQ (cell.knob.getY(), cell.caption.getBottom() + 2);
}

TEST (AdvancedDnaLayout, BandsBarAndFadersAtScaleOne)
{
    const auto l = AdvancedDnaLayout::forBounds ({ 0, 0, 1356, 800 }, 1.0f);
    // At scale 1 the padding is 12 and the gap is 8; the numbers below are built from them.
    EXPECT_EQ (l.pad, 12);
    EXPECT_EQ (l.gap, 8);

    // Top bar from the right: CLOSE, LOAD WAV, the cabinet and its caption, the material and its caption.
    EXPECT_EQ (l.closeButton, juce::Rectangle<int> (1344 - 82, 12 + 7, 82, 48 - 14));
    // LOAD WAV ends one gap to the left of CLOSE.
    EXPECT_EQ (l.loadWavButton.getRight(), l.closeButton.getX() - 8);
    EXPECT_EQ (l.cabTypeLabel.getRight(), l.cabTypeBox.getX());
    EXPECT_EQ (l.cabTypeLabel.getHeight(), 48);
    EXPECT_EQ (l.dnaTypeBox.getRight(), l.cabTypeLabel.getX() - 8);
    EXPECT_EQ (l.dnaTypeLabel.getWidth(), 92);

    // Modules card: 0.46 of what is left under the bar, between 188 and 292.
    const int rest = 800 - 24 - 48 - 8;
    // Worked example: rest = 800 - 24 - 48 - 8 = 720, and 0.46 * 720 = 331.2 rounds to 331, which
    // is clamped down to 292. The width is 1356 - 24 = 1332, and y is 12 + 48 + 8 = 68.
    EXPECT_EQ (l.modulesArea, juce::Rectangle<int> (12, 12 + 48 + 8, 1332, juce::jlimit (188, 292, juce::roundToInt (0.46f * (float) rest))));
    // Conditioning takes 60% of the width: 0.6 * 1332 = 799.2 rounds to 799.
    EXPECT_EQ (l.conditioningArea.getWidth(), juce::roundToInt (0.6f * 1332.0f));
    EXPECT_EQ (l.eqArea.getX(), l.conditioningArea.getRight() + 8);
    // The EQ card takes the rest and ends at the padded corner: 1356 - 12 = 1344 and 800 - 12 =
    // 788.
    EXPECT_EQ (l.eqArea.getRight(), 1344);
    EXPECT_EQ (l.eqArea.getBottom(), 788);

    // Conditioning: INPUT LEVEL and GATE share the first row, KEEP ATTACK and OUTPUT LEVEL the fourth.
    EXPECT_EQ (l.conditioning[0].cell.getY(), l.conditioning[1].cell.getY());
    EXPECT_LT (l.conditioning[0].cell.getRight(), l.conditioning[1].cell.getX());
    // Cell 6 opens the fourth row in the first column, below the third row that cell 4 starts.
    EXPECT_EQ (l.conditioning[6].cell.getX(), l.conditioning[0].cell.getX());
    EXPECT_GT (l.conditioning[6].cell.getY(), l.conditioning[4].cell.getBottom());
    EXPECT_EQ (l.conditioning[3].caption.getHeight(), 15);
    // The octave box sits on the conditioning card's padded bottom edge, with the faders kept at
    // least 4 px above it.
    EXPECT_EQ (l.octaveBox.getBottom(), l.conditioningArea.getBottom() - 12);
    EXPECT_EQ (l.octaveLabel.getWidth(), 98);
    EXPECT_LE (l.conditioning[7].cell.getBottom(), l.octaveBox.getY() - 4);

    // EQ: five columns, the fifth taking the remainder.
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ (l.eq[(size_t) k].cell.getX(), l.eq[(size_t) k - 1].cell.getRight() + 4);
    // The fifth column ends at the area's right side less 12 px padding and a 2 px margin.
    EXPECT_EQ (l.eq[4].cell.getRight(), l.eqArea.getRight() - 12 - 2);
    EXPECT_EQ (l.eq[0].caption.getHeight(), 23);
}

TEST (AdvancedDnaLayout, EveryPieceStaysInsideThePanelWithoutNegativeSizes)
{
    // Includes the default size, scaled editor sizes, very small and zero bounds, and scales far
    // outside the allowed range.
    const std::pair<juce::Rectangle<int>, float> cases[] = {
        { { 0, 0, 1356, 800 }, 1.0f }, { { 0, 0, 1000, 600 }, 0.768f }, { { 0, 0, 1776, 1050 }, 1.3f },
        { { 0, 0, 400, 300 }, 1.0f },  { { 0, 0, 60, 40 }, 1.0f },       { { 0, 0, 0, 0 }, 1.0f },
        { { 0, 0, 900, 700 }, 5.0f },  { { 0, 0, 900, 700 }, 0.1f },
    };
    for (const auto& [bounds, scale] : cases)
    {
        const auto l = AdvancedDnaLayout::forBounds (bounds, scale);
        // The scale is clamped to 0.55..2.0, so an input of 5.0 or 0.1 lands at one of those
        // bounds.
        EXPECT_GE (l.scale, 0.55f);
        EXPECT_LE (l.scale, 2.0f);
        for (const auto& [name, r] : allRectangles (l))
            EXPECT_TRUE (inside (bounds, r)) << name << " " << r.toString() << " in " << bounds.toString() << " at " << scale;
    }
}

TEST (AdvancedDnaLayout, ThePanelPlacesItsControlsWhereTheLayoutSays)
{
    // The panel is sized 1380 by 900, and the layout is recomputed from its local bounds at scale
    // 1 to compare with.
    dna_test::Rig rig (1380, 900);
    auto& panel = rig.panel;
    const auto l = AdvancedDnaLayout::forBounds (panel.getLocalBounds(), 1.0f);
    EXPECT_EQ (panel.getCloseButton().getBounds(), l.closeButton);
    EXPECT_EQ (panel.getCabTypeBox().getBounds(), l.cabTypeBox);
    EXPECT_EQ (panel.getModule (5).getMixKnob().getBounds(), l.modules[5].knob);
    EXPECT_EQ (panel.getConditioningFader (7).getSlider().getBounds(), l.conditioning[7].fader);
    EXPECT_EQ (panel.getEqFader (2).getCaption().getBounds(), l.eq[2].caption);
    EXPECT_EQ (panel.getOctaveBox().getBounds(), l.octaveBox);
    // The card areas are kept as float rectangles for painting, so the expected values are
    // converted before comparing.
    EXPECT_EQ (panel.getModulesArea(), l.modulesArea.toFloat());
    EXPECT_EQ (panel.getEqArea(), l.eqArea.toFloat());
}

TEST (AdvancedDnaLayout, TheScaleFollowsTheEditorWidth)
{
    for (int width : { 1060, 1800 })
    {
        dna_test::Rig rig (width, width * 2 / 3);
        // Worked example: 1060 / 1380 = 0.768, and 82 * 0.768 = 62.98 rounds to 63; 1800 gives
        // 1.304, and 82 * 1.304 = 106.96 rounds to 107.
        const float s = (float) width / 1380.0f;
        const auto l = AdvancedDnaLayout::forBounds (rig.panel.getLocalBounds(), s);
        EXPECT_EQ (rig.panel.getCloseButton().getBounds(), l.closeButton) << width;
        EXPECT_EQ (rig.panel.getCloseButton().getWidth(), juce::roundToInt (82.0f * s)) << width;
    }
}

TEST (AdvancedDnaPaint, ThePanelFillsItselfAndDrawsItsCards)
{
    dna_test::Rig rig (1380, 900);
    auto& panel = rig.panel;
    // Renders only the panel itself at scale 1, so the image size equals the panel size.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getWidth(), panel.getWidth());

    // Opaque everywhere: the panel hides the editor's content beneath it.
    int translucent = 0;
    // Samples every seventh pixel in both directions, which is enough to find any translucent
    // region.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            translucent += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
    EXPECT_EQ (translucent, 0);

    // The modules card's header carries the pink accent, the conditioning and EQ cards' the mint one.
    const auto countIn = [&image] (juce::Rectangle<float> card, bool pink)
    {
        // Looks only at the top 42 rows of the card, where its header is drawn.
        const auto strip = card.toNearestInt().withHeight (42);
        int n = 0;
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            for (int x = strip.getX(); x < strip.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Pink counts as red above 200 with green below 120, and mint as the reverse, so
                // no pixel can count for both.
                n += pink ? (c.getRed() > 200 && c.getGreen() < 120) : (c.getGreen() > 200 && c.getRed() < 120);
            }
        return n;
    };
    // Requiring more than 10 matches allows for antialiasing, while the other accent must not
    // appear at all.
    EXPECT_GT (countIn (panel.getModulesArea(), true), 10);
    EXPECT_EQ (countIn (panel.getModulesArea(), false), 0);
    for (const auto card : { panel.getConditioningArea(), panel.getEqArea() })
    {
        EXPECT_GT (countIn (card, false), 10);
        EXPECT_EQ (countIn (card, true), 0);
    }
}

TEST (AdvancedDnaPaint, TheHeadersFollowTheLanguage)
{
    dna_test::Rig rig (1380, 900);
    auto& panel = rig.panel;
    // The top 40 rows of the conditioning card, which hold its header title.
    const auto header = panel.getConditioningArea().toNearestInt().withHeight (40);
    const auto english = panel.createComponentSnapshot (header, true, 1.0f);
    juce::Image portuguese;
    {
        ScopedUiLanguage language (1);
        panel.applyLanguage();
        // The snapshot is taken inside the scope, before the language goes back to the default.
        portuguese = panel.createComponentSnapshot (header, true, 1.0f);
    }
    int differing = 0;
    for (int y = 0; y < english.getHeight(); ++y)
        for (int x = 0; x < english.getWidth(); ++x)
            differing += english.getPixelAt (x, y) != portuguese.getPixelAt (x, y) ? 1 : 0;
    // More than 50 changed pixels shows the header text was redrawn in the new language rather
    // than left as it was.
    EXPECT_GT (differing, 50);
}
