/*
 * Checks EditorLayout::forSize, which turns an editor size into a scale, a padding, a gap and one
 * rectangle per child, against exact pixel values. The scale follows the smaller of width / 1536
 * and height / 1024, so that size gives 1.0, and the tests pin the initial, reference, smallest,
 * wide and zero sizes.
 */
#include <gtest/gtest.h>

#include "ui/editor/EditorLayout.h"

namespace
{
using R = juce::Rectangle<int>;

TEST (EditorLayoutTest, InitialSizePlacesEveryChild)
{
    const auto l = EditorLayout::forSize (1380, 900);
    // 900 / 1024 = 0.87890625 is below 1380 / 1536 ≈ 0.898, so here the height decides the scale.
    EXPECT_FLOAT_EQ (l.scale, 0.87890625f);
    EXPECT_EQ (l.pad, 12);
    EXPECT_EQ (l.gap, 7);

    // The third mode button gets an empty rectangle, and the DNA Lab spans the zone rows from y
    // 112 down to 621 + 218 = 839 at the full 1356 width.
    const std::vector<std::pair<R, R>> cases {
        { l.topNavigation, R (12, 12, 1356, 93) },
        { l.tipsButton, R (1289, 42, 64, 33) },
        { l.languageBox, R (1221, 42, 57, 33) },
        { l.loadButton, R (1171, 42, 40, 33) },
        { l.saveButton, R (1121, 42, 40, 33) },
        { l.snapshotPresetBox, R (900, 42, 210, 33) },
        { l.modeButtons[0], R (424, 34, 229, 49) },
        { l.modeButtons[1], R (659, 34, 229, 49) },
        { l.modeButtons[2], R() },
        { l.footer, R (12, 846, 1356, 42) },
        { l.bassVision, R (12, 112, 366, 502) },
        { l.varnifyCore, R (385, 112, 642, 502) },
        { l.instrumentProfile, R (1034, 112, 334, 412) },
        { l.tuner, R (1034, 531, 334, 83) },
        { l.learnToneButton, R (1045, 473, 312, 39) },
        { l.soundControlsSection, R (12, 621, 929, 218) },
        { l.cognitiveSnapshots, R (948, 621, 420, 218) },
        { l.engineSelector, R (24, 666, 905, 47) },
        { l.macroLabels[5], R (774, 717, 155, 17) },
        // The knobs are inset at their sides only and reach to r(6) above the card's bottom edge.
        { l.macroSliders[0], R (26, 734, 146, 100) },
        { l.macroSliders[5], R (776, 734, 151, 100) },
        { l.advancedDna, R (12, 112, 1356, 727) },
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (cases[i].first, cases[i].second) << "case " << i << ": " << cases[i].first.toString();

    // The first five captions split 750 pixels evenly from x 24; the sixth, checked above, is 155
    // wide so that it ends at 929, the engine selector's right edge (24 + 905).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (l.macroLabels[(size_t) i], R (24 + 150 * i, 717, 150, 17)) << i;
}

TEST (EditorLayoutTest, ScaleFollowsTheShorterProportion)
{
    const auto unit = EditorLayout::forSize (1536, 1024);
    EXPECT_FLOAT_EQ (unit.scale, 1.0f);
    EXPECT_EQ (unit.pad, 13);
    EXPECT_EQ (unit.gap, 8);
    EXPECT_EQ (unit.topNavigation, R (13, 13, 1510, 106));
    EXPECT_EQ (unit.footer, R (13, 963, 1510, 48));

    const auto smallest = EditorLayout::forSize (1060, 720);
    // 1060 / 1536 ≈ 0.6901 is below 720 / 1024 ≈ 0.703, so at the smallest size the width decides.
    EXPECT_NEAR (smallest.scale, 0.6901042f, 1e-6f);
    EXPECT_EQ (smallest.pad, 9);
    EXPECT_EQ (smallest.gap, 5);
    EXPECT_EQ (smallest.advancedDna, R (9, 87, 1042, 586));

    // Twice as wide as high: the height decides, the zones widen.
    const auto wide = EditorLayout::forSize (1800, 900);
    EXPECT_FLOAT_EQ (wide.scale, 0.87890625f);
    EXPECT_EQ (wide.topNavigation.getHeight(), 93);
    EXPECT_EQ (wide.footer.getHeight(), 42);
    EXPECT_GT (wide.bassVision.getWidth(), EditorLayout::forSize (1380, 900).bassVision.getWidth());
}

TEST (EditorLayoutTest, EmptySizeGivesEmptyOrClampedRectangles)
{
    // At 0 x 0 only non-negative sizes are required; positions are not checked.
    const auto l = EditorLayout::forSize (0, 0);
    for (auto r : { l.topNavigation, l.footer, l.bassVision, l.varnifyCore, l.tuner, l.advancedDna })
    {
        EXPECT_GE (r.getWidth(), 0);
        EXPECT_GE (r.getHeight(), 0);
    }
}
} // namespace
