/*
 * Tests the tooltip balloon that sits over the editor's controls. It starts hidden, opaque and
 * deaf to the mouse. showTip stores the text, takes its bounds from the look and feel's
 * getTooltipBounds and brings itself to the front, and hideTip hides it and clears the text. The
 * fixture gives each test an editor with the look and feel set, a button filling the editor, and
 * the overlay added last as a hidden child. The paint tests render the overlay alone into an image
 * and check sample pixels or count bright ones.
 */
#include <gtest/gtest.h>

#include "ui/theme/KelzorLookAndFeel.h"
#include "ui/theme/KelzorTooltipOverlay.h"

namespace
{
// A realistic tip: a header line followed by three labelled lines, so the balloon must lay out
// several lines of text.
const char* const helpText = "TONE / Macro\n"
                             "WHAT IT IS: The brightness of the whole instrument.\n"
                             "IN THE SOUND: Darker or brighter strings.\n"
                             "HOW TO USE: Turn it while you play.";

// An editor-like parent: a look and feel set on it, a control under the balloon.
struct KelzorTooltipOverlayTest : public ::testing::Test
{
    // Declared first so it is destroyed last, after every component that refers to it.
    KelzorLookAndFeel lf;
    juce::Component editor;
    juce::TextButton control { "CONTROL" };
    KelzorTooltipOverlay overlay;

    void SetUp() override
    {
        editor.setLookAndFeel (&lf);
        editor.setBounds (0, 0, 800, 600);
        editor.setVisible (true);
        // The button covers the whole editor, so any point under the balloon also lies over the
        // button; the click-through test relies on this.
        control.setBounds (0, 0, 800, 600);
        editor.addAndMakeVisible (control);
        // addChildComponent adds the overlay without making it visible, which matches the hidden
        // starting state checked below.
        editor.addChildComponent (overlay);
    }
    void TearDown() override
    {
        // Detaches the children and clears the look and feel before the members are destroyed, so
        // no component is left pointing at its parent or at lf.
        editor.removeAllChildren();
        editor.setLookAndFeel (nullptr);
    }

    // Paints only the overlay, at its current size, into a transparent ARGB image of the same
    // size.
    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, overlay.getWidth(), overlay.getHeight(), true);
        juce::Graphics g (image);
        overlay.paintEntireComponent (g, false);
        return image;
    }
};

// Counts the pixels in area whose brightness exceeds 0.5; the paint test uses this to tell drawn
// text from the dark fill.
int countBright (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ++count;
    return count;
}
} // namespace

TEST_F (KelzorTooltipOverlayTest, StartsHiddenEmptyOpaqueAndTransparentToTheMouse)
{
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.tipText.isEmpty());
    EXPECT_TRUE (overlay.isOpaque());

    // Both flags start as true so the test can see that getInterceptsMouseClicks writes false into
    // each.
    bool self = true, children = true;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (KelzorTooltipOverlayTest, ShowTipPlacesTheBalloonInFront)
{
    overlay.showTip (helpText, { 100, 100 }, editor.getLocalBounds());

    EXPECT_EQ (overlay.tipText, juce::String (helpText));
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), lf.getTooltipBounds (helpText, { 100, 100 }, editor.getLocalBounds()));
    // The look and feel puts the balloon 24 pixels right of and 14 pixels below the anchor (100,
    // 100), which gives (124, 114).
    EXPECT_EQ (overlay.getPosition(), juce::Point<int> (124, 114));
    // In JUCE the last child is the frontmost, so this shows the overlay was brought in front of
    // the button.
    EXPECT_EQ (editor.getChildren().getLast(), &overlay);
    EXPECT_FALSE (overlay.hasKeyboardFocus (true));
}

TEST_F (KelzorTooltipOverlayTest, ClicksPassThroughAShownBalloon)
{
    overlay.showTip (helpText, { 100, 100 }, editor.getLocalBounds());
    const auto inside = overlay.getBounds().getCentre();

    // hitTest takes local coordinates, so the overlay's position is subtracted from the centre
    // point.
    EXPECT_FALSE (overlay.hitTest (inside.x - overlay.getX(), inside.y - overlay.getY()));
    // getComponentAt skips a component whose hitTest fails, so the lookup reaches the button
    // beneath.
    EXPECT_EQ (editor.getComponentAt (inside), &control);
}

TEST_F (KelzorTooltipOverlayTest, HideTipHidesAndForgetsTheText)
{
    // Hiding an overlay that was never shown must leave it hidden and empty.
    overlay.hideTip();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.tipText.isEmpty());

    // An anchor near the bottom-right corner still leads to a visible balloon.
    overlay.showTip (helpText, { 700, 500 }, editor.getLocalBounds());
    ASSERT_TRUE (overlay.isVisible());
    overlay.hideTip();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.tipText.isEmpty());
}

TEST_F (KelzorTooltipOverlayTest, EmptyTextPaintsOnlyTheFrame)
{
    // Sized directly, without showTip, so tipText stays empty and only the frame is painted.
    overlay.setBounds (0, 0, 430, 120);
    const auto empty = render();

    // Every pixel filled; the accent bars drawn; no text.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 429, 119 }, { 200, 60 } })
        EXPECT_EQ (empty.getPixelAt (x, y).getAlpha(), 255);
    // (7, 60) lies on the left accent bar, which is mainly green; (390, 6) lies near the top
    // right, where the colour is mainly red.
    const auto bar = empty.getPixelAt (7, 60);
    EXPECT_GT (bar.getGreen(), bar.getRed() + 100);
    const auto pink = empty.getPixelAt (390, 6);
    EXPECT_GT (pink.getRed(), pink.getGreen() + 100);
    // The rectangle from x 19 to 413 and y 13 to 107 sits inside the frame, where only text can be
    // bright.
    const juce::Rectangle<int> textArea (19, 13, 394, 94);
    EXPECT_EQ (countBright (empty, textArea), 0);

    // Setting the text directly and repainting must light more than 100 pixels in the same area.
    overlay.tipText = helpText;
    EXPECT_GT (countBright (render(), textArea), 100);
}

TEST_F (KelzorTooltipOverlayTest, OtherLookAndFeelDrawsItsOwnBalloon)
{
    // A look and feel set on the overlay itself overrides the editor's, so the balloon's centre
    // takes the plain tooltip background colour.
    juce::LookAndFeel_V4 plain;
    overlay.setLookAndFeel (&plain);
    overlay.setBounds (0, 0, 200, 60);
    const auto image = render();
    EXPECT_EQ (image.getPixelAt (100, 30), plain.findColour (juce::TooltipWindow::backgroundColourId));
    // Cleared before plain goes out of scope at the end of the test.
    overlay.setLookAndFeel (nullptr);
}
