/*
 * Tests a themed section panel by painting it straight into off-screen ARGB images and reading the
 * pixels back. It keeps its title and accent as given, is transparent and has no children. It
 * draws nothing when its width or height is zero, and paints its title in upper case inside a top
 * strip. That strip's height follows the parent's width. The helper paintSection renders one
 * frame, and darkestRow locates the strip's dark bottom line.
 */
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui/theme/Palette.h"
#include "ui/theme/PremiumSectionComponent.h"

using ImageProbe::drawnBounds;
using ImageProbe::samePixels;

namespace
{
juce::Image paintSection (PremiumSectionComponent& section, int canvasWidth, int canvasHeight)
{
    // The image starts cleared, so any non-transparent pixel can only come from the section's
    // paint call.
    juce::Image image (juce::Image::ARGB, canvasWidth, canvasHeight, true);
    juce::Graphics g (image);
    section.paint (g);
    return image;
}

// The row in [from, to) whose pixel at column x is darkest.
int darkestRow (const juce::Image& image, int x, int from, int to)
{
    int best = from;
    // The strict comparison keeps the earliest row when several rows are equally dark.
    for (int y = from; y < to; ++y)
        if (image.getPixelAt (x, y).getBrightness() < image.getPixelAt (x, best).getBrightness())
            best = y;
    return best;
}
} // namespace

TEST (PremiumSection, StoresTitleAndAccentAndIsTransparent)
{
    PremiumSectionComponent section ("sound controls / personality", Palette::mintGlow);
    EXPECT_EQ (section.title, "sound controls / personality");
    EXPECT_EQ (section.accentColour, Palette::mintGlow);
    EXPECT_FALSE (section.isOpaque());
    EXPECT_EQ (section.getNumChildComponents(), 0);
}

TEST (PremiumSection, NothingDrawnWithoutArea)
{
    juce::Component parent;
    // The parent's width sets the section's scale: 1380 gives scale 1 and 2760 gives scale 2, as
    // the strip-height test shows.
    parent.setSize (1380, 900);
    PremiumSectionComponent section ("Section", Palette::mintGlow);
    parent.addAndMakeVisible (section);
    for (auto size : { juce::Point<int> (0, 300), juce::Point<int> (400, 0), juce::Point<int> (0, 0) })
    {
        section.setSize (size.x, size.y);
        // The canvas is larger than any of the sizes tried, so a stray draw outside the section's
        // bounds would also be caught.
        EXPECT_TRUE (drawnBounds (paintSection (section, 420, 320)).isEmpty()) << size.toString();
    }
}

TEST (PremiumSection, TitleIsDrawnInUpperCase)
{
    juce::Component parent;
    parent.setSize (1380, 900);
    PremiumSectionComponent section ("sound controls", Palette::mintGlow);
    parent.addAndMakeVisible (section);
    section.setBounds (0, 0, 500, 200);

    const auto lower = paintSection (section, 500, 200);
    section.title = "SOUND CONTROLS";
    const auto upper = paintSection (section, 500, 200);
    section.title = {};
    const auto untitled = paintSection (section, 500, 200);

    // A lower-case title must render exactly like the same title typed in capitals.
    EXPECT_TRUE (samePixels (lower, upper));
    // The title lies inside the strip, right of the dot.
    const auto titleArea = ImageProbe::differingBounds (upper, untitled);
    ASSERT_FALSE (titleArea.isEmpty());
    // The rectangle spans x 24 to 476 and y 0 to 42, so the title must stay within the 42-row
    // strip and 24 px from each side of the 500-wide section.
    EXPECT_TRUE (juce::Rectangle<int> (24, 0, 452, 42).contains (titleArea)) << titleArea.toString();
}

TEST (PremiumSection, StripHeightFollowsTheEditorScale)
{
    // The strip ends in a dark line on its last row: 42 high at scale 1, 84 at scale 2.
    const std::pair<int, int> cases[] = { { 1380, 41 }, { 2760, 83 } };
    for (const auto& [parentWidth, lastStripRow] : cases)
    {
        juce::Component parent;
        parent.setSize (parentWidth, 900);
        PremiumSectionComponent section ("Sound", Palette::mintGlow);
        parent.addAndMakeVisible (section);
        section.setBounds (0, 0, 800, 400);

        const auto image = paintSection (section, 800, 400);
        // The search runs 12 rows either side of the expected row. For parent width 2760 it covers
        // rows 71 to 94, and row 83 must be the darkest.
        EXPECT_EQ (darkestRow (image, 400, lastStripRow - 12, lastStripRow + 12), lastStripRow) << parentWidth;
        EXPECT_GT (image.getPixelAt (400, lastStripRow + 1).getBrightness(),
                   image.getPixelAt (400, lastStripRow).getBrightness() + 0.04f) << parentWidth;
    }
}
