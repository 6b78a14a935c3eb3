/*
 * Checks KelzorLookAndFeel by drawing into transparent ARGB images, either through whole
 * components or by calling its draw methods with chosen arguments. It also tests the pure helpers:
 * the chamfered button path, help-text styling and layout, tooltip bounds, knob geometry and
 * linear slider fill bounds. Fixtures attach the look and feel in SetUp and detach it in TearDown.
 * They give the component marker colours, such as pure red text or track and a green arrow or knob
 * fill, that pixel predicates can tell apart from the theme's own colours. Because every image
 * starts fully transparent, any alpha above zero marks something drawn, which the counting helpers
 * and ImageProbe::drawnBounds rely on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ImageProbe.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/KelzorLookAndFeel.h"
#include "ui/theme/KnobGeometry.h"
#include "ui/theme/Palette.h"

namespace
{
// A help text of the usual four-line shape whose bodies wrap over several lines.
const char* const longHelpText =
    "CHORUS / Tracked module\n"
    "WHAT IT IS: A short modulated delay that thickens the bass with a second voice moving slowly around the "
    "first, following the engine and the character material you picked.\n"
    "IN THE SOUND: Adds width, shimmer and a gentle detuned movement to the upper harmonics while the low end "
    "stays centred and solid under the band.\n"
    "HOW TO USE: Raise it for fretless lines and chords, lower it for tight fingerstyle grooves, and check the "
    "result in mono before a gig.";

// The image is cleared to transparent when created; juce::Image shares its pixel data between
// copies, so the returned image holds what draw painted.
juce::Image renderImage (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

juce::Image renderComponent (juce::Component& component)
{
    // Paints the component and its children into an image of the component's own size.
    return renderImage (component.getWidth(), component.getHeight(),
                        [&] (juce::Graphics& g) { component.paintEntireComponent (g, false); });
}

// Counts the pixels of `area` (clipped to the image) for which `test` holds.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    // Clipping first means an area reaching past the image counts only its inside part, and an
    // area wholly outside counts zero.
    area = area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;
    return count;
}

// The highest alpha anywhere: 0 when nothing was drawn, 255 when some pixel is fully opaque.
int maxAlpha (const juce::Image& image)
{
    int result = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());
    return result;
}

bool isStrongRed (juce::Colour c)
{
    // Matches the opaque red track colour set on the faders while rejecting darker or mixed
    // colours.
    return c.getAlpha() > 200 && c.getRed() > 150 && c.getGreen() < 80 && c.getBlue() < 80;
}

bool isGreenMark (juce::Colour c)
{
    // Green must lead both other channels by more than 60, which finds the pure green arrow or
    // knob fill but not greys, nor colours whose red or blue comes close to their green.
    return c.getGreen() > 120 && c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 60;
}

const juce::AttributedString::Attribute* attributeAt (const juce::AttributedString& text, int index)
{
    // Returns the first attribute whose range holds the index, or nullptr when none does.
    for (int i = 0; i < text.getNumAttributes(); ++i)
        if (text.getAttribute (i).range.contains (index))
            return &text.getAttribute (i);
    return nullptr;
}

float helpTextWidthOfBalloon (int balloonWidth)
{
    // Follows a balloon's width down to its text width, clamping each step at zero: 430 gives 428,
    // then 396, then 394, the width of the tooltip's text area; a 20-pixel balloon gives 0.
    return juce::jmax (juce::jmax ((float) juce::jmax (balloonWidth - 2, 0) - 32.0f, 0.0f) - 2.0f, 0.0f);
}
} // namespace

//==============================================================================
TEST (KelzorLookAndFeel, ConstructorSetsMenuAndBalloonColours)
{
    // signalLevel starts at zero; the knob and fader tests set it themselves before drawing.
    KelzorLookAndFeel lf;
    EXPECT_EQ (lf.signalLevel, 0.0f);

    const std::pair<int, juce::uint32> cases[] = {
        { juce::PopupMenu::backgroundColourId, 0xff0b0f14 },
        { juce::PopupMenu::textColourId, 0xffffffff },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x2933f5d1 },
        { juce::PopupMenu::highlightedTextColourId, 0xff33f5d1 },
        { juce::TooltipWindow::backgroundColourId, 0xff090d12 },
        { juce::TooltipWindow::textColourId, 0xffbdc9ce },
        { juce::TooltipWindow::outlineColourId, 0x5733f5d1 },
    };
    // A failing case prints its colour id in hex.
    for (const auto& [id, argb] : cases)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << std::hex << id;

    // The rest of the scheme is the framework's dark default.
    juce::LookAndFeel_V4 base;
    // One id outside the list stands for the rest of the scheme.
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId), base.findColour (juce::TextButton::buttonColourId));
}

TEST (KelzorLookAndFeel, ChamferedButtonPathCutsEveryCornerUnlimited)
{
    // With a cut of 8 at the corner (10, 20), the cut line runs from (18, 20) to (10, 28): (19,
    // 22) lies 9 + 2 = 11 in from the corner, inside the line, while (11, 21) lies only 1 + 1 = 2
    // in and is cut away. The bounds stay the full rectangle because each side keeps its middle
    // part.
    const auto path = KelzorLookAndFeel::makeChamferedButtonPath ({ 10.0f, 20.0f, 100.0f, 40.0f }, 8.0f);
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (10.0f, 20.0f, 100.0f, 40.0f));
    EXPECT_TRUE (path.contains (60.0f, 40.0f));
    EXPECT_TRUE (path.contains (19.0f, 22.0f));   // inside the cut line of the top-left corner
    EXPECT_FALSE (path.contains (11.0f, 21.0f));  // the cut-off corners
    EXPECT_FALSE (path.contains (109.0f, 21.0f));
    EXPECT_FALSE (path.contains (11.0f, 59.0f));
    EXPECT_FALSE (path.contains (109.0f, 59.0f));

    // The cut is not limited to a share of the shorter side (0.24 x 40 would be 9.6).
    const auto deep = KelzorLookAndFeel::makeChamferedButtonPath ({ 0.0f, 0.0f, 100.0f, 40.0f }, 15.0f);
    // A cut of 15 removes (5, 5), whose 5 + 5 = 10 falls short of 15.
    EXPECT_FALSE (deep.contains (5.0f, 5.0f));
    EXPECT_FALSE (deep.contains (95.0f, 35.0f));
    EXPECT_TRUE (deep.contains (50.0f, 20.0f));
}

//==============================================================================
struct KelzorLookAndFeelButton : public ::testing::Test
{
    // Declared before the button, so the look and feel outlives it; TearDown still detaches it
    // first.
    KelzorLookAndFeel lf;
    juce::TextButton button { "PLAY" };

    void SetUp() override
    {
        button.setLookAndFeel (&lf);
        button.setBounds (0, 0, 120, 40);
        // Red off text and blue on text let a pixel show which text colour a state used.
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff0000ff));
    }
    void TearDown() override { button.setLookAndFeel (nullptr); }
};

TEST_F (KelzorLookAndFeelButton, TransparentBackgroundDrawsOnlyTheText)
{
    // A transparent button colour leaves out the body and its shadow.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    const auto image = renderComponent (button);

    // Only red text: no shadow, edge or underline in any other colour.
    const auto drawn = [] (juce::Colour c) { return c.getAlpha() > 0; };
    const auto notRed = [] (juce::Colour c) { return c.getAlpha() > 0 && (c.getGreen() > 0 || c.getBlue() > 0); };
    // Some red text is drawn, and no pixel carries any green or blue, so nothing but the text
    // colour reaches the image.
    EXPECT_GT (countPixels (image, image.getBounds(), drawn), 20);
    EXPECT_EQ (countPixels (image, image.getBounds(), notRed), 0);
    // The text sits inside its inset area.
    EXPECT_EQ (countPixels (image, { 0, 0, 120, 7 }, drawn), 0);
    // Together with the line above, the top 7 and bottom 7 rows of the 40-pixel button stay empty.
    EXPECT_EQ (countPixels (image, { 0, 33, 120, 7 }, drawn), 0);

    // With a visible background the body and its shadow are drawn too.
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff203040));
    const auto withBody = renderComponent (button);
    // The body colour has green and blue parts, so over a thousand pixels now fail the red-only
    // test.
    EXPECT_GT (countPixels (withBody, withBody.getBounds(), notRed), 1000);
    EXPECT_GT (withBody.getPixelAt (60, 39).getAlpha(), 0); // the shadow below the body
}

TEST_F (KelzorLookAndFeelButton, ToggledOnButtonKeepsTheOffTextColour)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    // Toggled on with transparent colours, only the text shows.
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = renderComponent (button);

    EXPECT_GT (countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0 && c.getRed() > 0; }), 20);
    // No blue anywhere: the on text colour is never used.
    EXPECT_EQ (countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBlue() > 0; }), 0);
}

// Rows of the image holding text, counted as separate bands of inked rows.
int countTextBands (const juce::Image& image)
{
    // Counts runs of consecutive rows holding any drawn pixel: inked rows 3 to 10 and 14 to 20
    // give 2. Only meant for images where nothing but text is drawn, since anything else would
    // join or add bands.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool inked = false;
        for (int x = 0; x < image.getWidth() && ! inked; ++x)
            inked = image.getPixelAt (x, y).getAlpha() > 0;
        // A band starts where an inked row follows a blank row or the top of the image.
        bands += (inked && ! inBand) ? 1 : 0;
        inBand = inked;
    }
    return bands;
}

TEST_F (KelzorLookAndFeelButton, TextWithALineBreakGetsOneRowPerLine)
{
    // A slot button: the letter, a line break, the scene name. Fitted as one text
    // the name would wrap onto a third line in a button this narrow.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setBounds (0, 0, 96, 64);
    button.setButtonText ("A\nSTUDIO SESSION");
    EXPECT_EQ (countTextBands (renderComponent (button)), 2);

    // Without the break the same words draw as a single band in this width.
    button.setButtonText ("STUDIO SESSION");
    EXPECT_EQ (countTextBands (renderComponent (button)), 1);
}

TEST_F (KelzorLookAndFeelButton, UnderlineFollowsTheTextColourAndTheHighlight)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff203040));
    button.setButtonText ({});
    // w' = 118, h' = 38, cut 6.08: the underline runs along y = 38 from x 10 to 110.
    auto underlineRed = [&] (bool highlighted)
    {
        // Calls drawButtonBackground directly, so the highlight flag can be set without any mouse
        // state.
        const auto image = renderImage (120, 40, [&] (juce::Graphics& g)
                                        { lf.drawButtonBackground (g, button, juce::Colour (0xff203040), highlighted, false); });
        // Subtracts the red two rows above, inside the body, so the number is what the underline
        // adds over the body's own colour.
        return (int) image.getPixelAt (60, 38).getRed() - (int) image.getPixelAt (60, 36).getRed();
    };
    const int idle = underlineRed (false);
    const int highlighted = underlineRed (true);
    EXPECT_GT (idle, 20);
    // Highlighting raises the underline's red by more than 20 over the idle underline, which
    // itself stands more than 20 above the body.
    EXPECT_GT (highlighted, idle + 20);
}

//==============================================================================
struct KelzorLookAndFeelCombo : public ::testing::Test
{
    KelzorLookAndFeel lf;
    juce::ComboBox box;

    void SetUp() override
    {
        box.setLookAndFeel (&lf);
        box.setBounds (0, 0, 200, 30);
        // The green arrow is the only colour isGreenMark accepts in these drawings.
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff00ff00));
    }
    void TearDown() override { box.setLookAndFeel (nullptr); }

    juce::Image draw (int buttonX, int buttonW)
    {
        // Passes the button's x and width straight to drawComboBox, so each test chooses the
        // button area regardless of the box's own layout.
        return renderImage (200, 30, [&] (juce::Graphics& g)
                            { lf.drawComboBox (g, 200, 30, false, buttonX, 0, buttonW, 30, box); });
    }

    // Bounds of the green arrow.
    static juce::Rectangle<int> arrowBounds (const juce::Image& image)
    {
        // Grows a rectangle over every green pixel; it stays empty when no arrow was drawn, which
        // each test asserts before using it.
        juce::Rectangle<int> bounds;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (isGreenMark (image.getPixelAt (x, y)))
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                              : bounds.getUnion ({ x, y, 1, 1 });
        return bounds;
    }
};

TEST_F (KelzorLookAndFeelCombo, NarrowButtonGetsTheFixedWellAtTheRightEnd)
{
    // Width 18: the well is (w' - 30, 5, 27, h' - 8) = (168, 5, 27, 20), arrow half-width 5.
    const auto narrow = arrowBounds (draw (182, 18));
    ASSERT_FALSE (narrow.isEmpty());
    // The well's centre is 168 + 27 / 2 = 181.5.
    EXPECT_NEAR (narrow.toFloat().getCentreX(), 181.5f, 1.0f);
    EXPECT_NEAR ((float) narrow.getWidth(), 11.0f, 2.0f);

    // Width 19: the framework's button area, (103.5, 4, 12, 22), arrow half-width 3.
    const auto wide = arrowBounds (draw (100, 19));
    ASSERT_FALSE (wide.isEmpty());
    // The area's centre is 103.5 + 12 / 2 = 109.5, following buttonX = 100.
    EXPECT_NEAR (wide.toFloat().getCentreX(), 109.5f, 1.0f);
    EXPECT_NEAR ((float) wide.getWidth(), 7.0f, 2.0f);
    // Both arrows sit at the same height.
    EXPECT_NEAR (wide.toFloat().getCentreY(), narrow.toFloat().getCentreY(), 1.0f);
}

TEST_F (KelzorLookAndFeelCombo, PaintedBoxUsesTheFrameworkButtonArea)
{
    // The framework leaves 29 pixels right of the label for the button.
    const auto image = renderComponent (box);
    const auto arrow = arrowBounds (image);
    ASSERT_FALSE (arrow.isEmpty());
    // The expected centre, 185.5, lies inside the 29-pixel strip from x = 171 to the box's right
    // edge.
    EXPECT_NEAR (arrow.toFloat().getCentreX(), 171.0f + 3.5f + 11.0f, 1.0f);
}

TEST_F (KelzorLookAndFeelCombo, NarrowBoxKeepsItsItemOnOneReadableLine)
{
    // The language box of the smallest window: about 48 x 23.
    box.addItem ("EN", 1);
    box.addItem ("PT-BR", 2);
    box.setSelectedId (2, juce::dontSendNotification);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setBounds (0, 0, 48, 23);
    // The label is the box's first child; the assertion ends the test if the cast finds something
    // else.
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    // At 48 wide the label takes all but 22 pixels, against all but 30 at 200 wide.
    EXPECT_EQ (label->getWidth(), 48 - 22) << "the arrow gives way to the text";

    // Only the label is painted, so the arrow and frame cannot add bands or width.
    const auto image = renderImage (48, 23, [&] (juce::Graphics& g) { label->paintEntireComponent (g, false); });
    // One band of white text, wide enough to be the whole item rather than an ellipsis.
    EXPECT_EQ (countTextBands (image), 1);
    const auto inked = ImageProbe::drawnBounds (image);
    EXPECT_GE (inked.getWidth(), 14);

    // A wide box keeps the framework's proportions.
    box.setBounds (0, 0, 200, 30);
    // The label width follows the box on each resize: 200 - 30 = 170.
    EXPECT_EQ (label->getWidth(), 200 - 30);
}

TEST_F (KelzorLookAndFeelCombo, DisabledBoxIsDimmer)
{
    // Both drawings use a 29-pixel button at x = 171; only the enabled state differs.
    const auto enabled = draw (171, 29);
    box.setEnabled (false);
    const auto disabled = draw (171, 29);

    // The strongest green right of x = 150 is the arrow's.
    auto peakGreen = [] (const juce::Image& image)
    {
        int peak = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 150; x < image.getWidth(); ++x)
                peak = juce::jmax (peak, (int) image.getPixelAt (x, y).getGreen());
        return peak;
    };
    // The arrow at 0.82 against 0.34 of its colour's alpha.
    EXPECT_GT (peakGreen (enabled), 190);
    EXPECT_LT (peakGreen (disabled), 130);

    // The inner outline's cyan at 0.23 against 0.1.
    int brighter = 0;
    // Row 3 from x = 40 to 139 lies along the inner outline; more than 90 of those 100 columns
    // must be greener when enabled.
    for (int x = 40; x < 140; ++x)
        if (enabled.getPixelAt (x, 3).getGreen() > disabled.getPixelAt (x, 3).getGreen() + 3)
            ++brighter;
    EXPECT_GT (brighter, 90);
}

//==============================================================================
struct KelzorLookAndFeelLabel : public ::testing::Test
{
    KelzorLookAndFeel lf;
    juce::Label label { "label", "HHHH" };

    void SetUp() override
    {
        label.setLookAndFeel (&lf);
        label.setBounds (0, 0, 140, 40);
        // A large bold font gives solid glyph pixels, so the enabled text reaches full alpha.
        label.setFont (Fonts::sans (24.0f, true));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        // A background colour is set so the tests can check it is not painted.
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff102030));
    }
    void TearDown() override { label.setLookAndFeel (nullptr); }
};

TEST_F (KelzorLookAndFeelLabel, DisabledTextDrawsAtReducedAlpha)
{
    // The white text reaches 255 alpha when enabled.
    EXPECT_EQ (maxAlpha (renderComponent (label)), 255);

    label.setEnabled (false);
    EXPECT_NEAR (maxAlpha (renderComponent (label)), 115, 1); // 0.45 x 255
}

TEST_F (KelzorLookAndFeelLabel, NoBackgroundOrOutline)
{
    // With no text, the only things the label could draw are its background and outline; both
    // colours are set and neither shows.
    label.setText ({}, juce::dontSendNotification);
    label.setColour (juce::Label::outlineColourId, juce::Colours::red);
    EXPECT_EQ (maxAlpha (renderComponent (label)), 0);
}

TEST (KelzorLookAndFeel, SliderTextBoxIsFramedAndStyled)
{
    KelzorLookAndFeel lf;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff112233));
    // The unique_ptr owns the label that createSliderTextBox returns.
    std::unique_ptr<juce::Label> box (lf.createSliderTextBox (slider));

    // The font and the 1, 6, 1, 6 border come from the look and feel, not from the slider.
    EXPECT_EQ (box->getFont(), Fonts::mono (11.5f, true));
    EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (1, 6, 1, 6));
    // Background and outline are fully transparent when not editing, while the editing text takes
    // the slider's text colour.
    const std::pair<int, juce::uint32> cases[] = {
        { juce::Label::backgroundColourId, 0x00000000 },
        { juce::Label::outlineColourId, 0x00000000 },
        { juce::Label::backgroundWhenEditingColourId, 0xff030609 },
        { juce::Label::textWhenEditingColourId, 0xff112233 },
        { juce::Label::outlineWhenEditingColourId, 0x7a33f5d1 },
        { juce::TextEditor::backgroundColourId, 0xff030609 },
        { juce::TextEditor::outlineColourId, 0x4733f5d1 },
        { juce::TextEditor::focusedOutlineColourId, 0x9e33f5d1 },
        { juce::TextEditor::shadowColourId, 0xd9000000 },
    };
    for (const auto& [id, argb] : cases)
        EXPECT_EQ (box->findColour (id).getARGB(), argb) << std::hex << id;

    // Inside a slider the label draws its recessed frame; the cyan end marks sit
    // at (3, h'/2 - 0.5) and (w' - 2, h'/2 - 0.5).
    slider.setLookAndFeel (&lf);
    slider.addAndMakeVisible (*box);
    box->setBounds (0, 0, 80, 20);
    box->setText ({}, juce::dontSendNotification);
    const auto framed = renderComponent (*box);
    const auto mark = framed.getPixelAt (3, 9);
    // The end mark leans to green, more than 40 above its red.
    EXPECT_GT (mark.getGreen(), mark.getRed() + 40);
    EXPECT_EQ (framed.getPixelAt (40, 10).getAlpha(), 255); // the filled well
    // The box is removed and the look and feel detached before either goes out of scope.
    slider.removeChildComponent (box.get());
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (KelzorLookAndFeel, TooltipBoundsInAFullSizeEditor)
{
    // The balloon height is the laid-out text height at the 394-pixel text width plus 27 for the
    // frame, rounded; the width is 430.
    KelzorLookAndFeel lf;
    const juce::Rectangle<int> parent (0, 0, 1380, 900);
    const int height = juce::roundToInt (KelzorLookAndFeel::createHelpTextLayout (longHelpText, 394.0f).getHeight() + 27.0f);

    const auto upperLeft = lf.getTooltipBounds (longHelpText, { 100, 100 }, parent);
    // At (100, 100) the balloon opens 24 pixels right of and 14 below the pointer.
    EXPECT_EQ (upperLeft, juce::Rectangle<int> (124, 114, 430, height));

    const auto lowerRight = lf.getTooltipBounds (longHelpText, { 1300, 850 }, parent);
    // Near the lower right it moves to the pointer's other side: its right edge, 852 + 430 = 1282,
    // sits 18 left of x = 1300, and its bottom, 836, sits 14 above y = 850.
    EXPECT_EQ (lowerRight, juce::Rectangle<int> (852, 836 - height, 430, height));
    EXPECT_GT (height, 100);

    // An empty text gives a balloon of the frame alone.
    EXPECT_EQ (lf.getTooltipBounds ({}, { 100, 100 }, parent).getHeight(), 27);
}

TEST (KelzorLookAndFeel, TooltipBoundsStayInsideTheParent)
{
    KelzorLookAndFeel lf;
    struct Case
    {
        juce::Rectangle<int> parent;
        juce::Point<int> pointer;
        int width;
    };
    const Case cases[] = {
        { { 0, 0, 300, 900 }, { 20, 20 }, 260 },     // maxW 260 limits the width
        { { 0, 0, 250, 900 }, { 200, 800 }, 230 },   // the parent's inner width limits it
        { { 50, 40, 700, 500 }, { 60, 50 }, 308 },   // an offset parent: textW 270 + 38
        { { 50, 40, 700, 500 }, { 740, 530 }, 308 },
    };
    for (const auto& c : cases)
    {
        const auto b = lf.getTooltipBounds (longHelpText, c.pointer, c.parent);
        EXPECT_EQ (b.getWidth(), c.width) << c.parent.toString();
        EXPECT_GE (b.getX(), c.parent.getX() + 10) << c.parent.toString();
        EXPECT_GE (b.getY(), c.parent.getY() + 10) << c.parent.toString();
        EXPECT_LE (b.getBottom(), c.parent.getBottom() - 10) << c.parent.toString();
        EXPECT_LE (b.getRight(), c.parent.getRight() - 10) << c.parent.toString();
    }
}

TEST (KelzorLookAndFeel, NarrowBalloonIsTallEnoughForItsText)
{
    KelzorLookAndFeel lf;
    for (const int parentWidth : { 300, 250 })
    {
        const auto b = lf.getTooltipBounds (longHelpText, { 30, 30 }, { 0, 0, parentWidth, 900 });
        // The width comes from getTooltipBounds; helpTextWidthOfBalloon turns it into the width
        // that drawTooltip lays the text out at.
        const float drawnWidth = helpTextWidthOfBalloon (b.getWidth());
        const float drawnHeight = KelzorLookAndFeel::createHelpTextLayout (longHelpText, drawnWidth).getHeight();

        // The text area of the balloon is h - 26 high.
        EXPECT_LE (drawnHeight, (float) (b.getHeight() - 26)) << parentWidth;

        // Measured at the unshrunk text width (270) the text would need fewer
        // lines than are drawn, so a balloon of that height would cut it off.
        EXPECT_LT (KelzorLookAndFeel::createHelpTextLayout (longHelpText, 270.0f).getHeight(), drawnHeight - 10.0f)
            << parentWidth;

        // Pixel check: drawn into an image taller than the balloon, nothing of
        // the text falls below the balloon.
        auto textBelow = [&] (int balloonHeight)
        {
            // The image is 80 pixels taller than the balloon height passed in, so text drawn past
            // that height lands in the strip below it.
            const auto image = renderImage (b.getWidth(), balloonHeight + 80, [&] (juce::Graphics& g)
                                            { lf.drawTooltip (g, longHelpText, b.getWidth(), balloonHeight); });
            // Counts pixels in that strip that differ from the plain 0xff05080b fill, the colour
            // the tooltip shows at its corner.
            return countPixels (image, { 0, balloonHeight, b.getWidth(), 80 },
                                [] (juce::Colour c) { return c.getARGB() != 0xff05080b; });
        };
        EXPECT_EQ (textBelow (b.getHeight()), 0) << parentWidth;
        const int heightMeasuredAt270 =
            juce::roundToInt (KelzorLookAndFeel::createHelpTextLayout (longHelpText, 270.0f).getHeight() + 27.0f);
        // A balloon only as tall as the measurement at 270 pixels lets text run below it.
        EXPECT_GT (textBelow (heightMeasuredAt270), 0) << parentWidth;
    }
}

TEST (KelzorLookAndFeel, TooltipDrawsFrameBarsAndText)
{
    KelzorLookAndFeel lf;
    const int w = 430, h = 160;
    auto draw = [&] (const juce::String& text)
    { return renderImage (w, h, [&] (juce::Graphics& g) { lf.drawTooltip (g, text, w, h); }); };

    const auto empty = draw ({});
    // The balloon fill reaches the corner at full opacity.
    EXPECT_EQ (empty.getPixelAt (0, 0).getARGB(), 0xff05080bu);
    EXPECT_EQ (maxAlpha (empty), 255);
    // The green bar sits at x = 7, halfway down.
    const auto bar = empty.getPixelAt (7, h / 2);
    EXPECT_GT (bar.getGreen(), 180);
    EXPECT_GT (bar.getGreen(), bar.getRed() + 100);
    // The pink mark sits near the top, 40 pixels in from the right edge.
    const auto pink = empty.getPixelAt (w - 2 - 38, 6);
    EXPECT_GT (pink.getRed(), 180);
    EXPECT_GT (pink.getRed(), pink.getGreen() + 100);

    // The text area of a 430-pixel balloon: x = 19, width 394 (helpTextWidthOfBalloon of 430), 13
    // pixels of frame above and below.
    const juce::Rectangle<int> textArea (19, 13, 394, h - 26);
    const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.5f; };
    // The empty drawing's bright pixels belong to the frame, and none of them fall in the text
    // area.
    EXPECT_EQ (countPixels (empty, textArea, bright), 0);
    const auto withText = draw (longHelpText);
    EXPECT_GT (countPixels (withText, textArea, bright), 200);
    // The text adds bright pixels only inside its area.
    EXPECT_EQ (countPixels (withText, { 0, 0, w, h }, bright), countPixels (withText, textArea, bright)
                                                                   + countPixels (empty, { 0, 0, w, h }, bright));
}

//==============================================================================
TEST (KelzorLookAndFeel, OneLineHelpTextIsATitleAndALineBreak)
{
    // Surrounding spaces are trimmed and a line break is added, so a single line is styled as the
    // title.
    const auto styled = KelzorLookAndFeel::layoutHelpText ("  LIVE / Real bass  ");
    EXPECT_EQ (styled.getText(), juce::String ("LIVE / Real bass\n"));
    ASSERT_EQ (styled.getNumAttributes(), 1);
    EXPECT_EQ (styled.getAttribute (0).colour.getARGB(), 0xffedf4f5u);
    EXPECT_EQ (styled.getAttribute (0).font, Fonts::sans (13.4f, true));
    EXPECT_EQ (styled.getLineSpacing(), 2.4f);
    EXPECT_EQ (styled.getWordWrap(), juce::AttributedString::byWord);
    EXPECT_EQ (styled.getJustification(), juce::Justification (juce::Justification::topLeft));

    // An empty text lays out to nothing: no attributes and zero height.
    EXPECT_TRUE (KelzorLookAndFeel::layoutHelpText ({}).getText().isEmpty());
    EXPECT_EQ (KelzorLookAndFeel::layoutHelpText ({}).getNumAttributes(), 0);
    EXPECT_EQ (KelzorLookAndFeel::createHelpTextLayout ({}, 300.0f).getHeight(), 0.0f);
}

TEST (KelzorLookAndFeel, HeadingsAreColouredByKind)
{
    const auto text = juce::String::fromUTF8 ("SPACE / Ambience\n"
                                              "O QUE \xc3\x89:   um eco\n"
                                              "NO SOM: abre o palco\n"
                                              "WHAT IT IS: the room\n"
                                              "IN THE SOUND: wide\n"
                                              "plain words only");
    const auto styled = KelzorLookAndFeel::layoutHelpText (text);
    const auto laidOut = styled.getText();
    // Each heading's colon is followed by exactly two spaces, whether one or three came before;
    // the title line and plain lines pass through unchanged.
    EXPECT_EQ (laidOut, juce::String::fromUTF8 ("SPACE / Ambience\n"
                                                "O QUE \xc3\x89:  um eco\n"
                                                "NO SOM:  abre o palco\n"
                                                "WHAT IT IS:  the room\n"
                                                "IN THE SOUND:  wide\n"
                                                "plain words only"));

    // Headings are coloured by kind: the "what it is" headings in both languages are cyan, the "in
    // the sound" headings pink, both at alpha 245.
    const auto pink = withAlphaByte (Palette::rosePink, 245);
    const auto cyan = withAlphaByte (Palette::cyanGlow, 245);
    const juce::Colour body (0xffbdc9ce);
    const auto headingFont = Fonts::mono (9.4f, true);
    const auto bodyFont = Fonts::sans (11.4f, false);

    struct Case
    {
        const char* piece;
        juce::Colour colour;
        juce::Font font;
    };
    const Case cases[] = {
        { "O QUE \xc3\x89:  ", cyan, headingFont },
        { "um eco", body, bodyFont },
        { "NO SOM:  ", pink, headingFont },
        { "abre o palco", body, bodyFont },
        { "WHAT IT IS:  ", cyan, headingFont },
        { "IN THE SOUND:  ", pink, headingFont },
        { "wide", body, bodyFont },
        { "plain words only", body, bodyFont },
    };
    for (const auto& c : cases)
    {
        const auto piece = juce::String::fromUTF8 (c.piece);
        // Each piece is found in the laid-out text and must lie wholly inside the attribute at its
        // first character.
        const int start = laidOut.indexOf (piece);
        ASSERT_GE (start, 0) << c.piece;
        const auto* attribute = attributeAt (styled, start);
        ASSERT_NE (attribute, nullptr) << c.piece;
        // One attribute covers the whole piece: the heading with its two spaces,
        // the body up to the line's end.
        EXPECT_GE (attribute->range.getEnd(), start + piece.length()) << c.piece;
        EXPECT_EQ (attribute->colour, c.colour) << c.piece;
        EXPECT_EQ (attribute->font, c.font) << c.piece;
    }

    // The line breaks between body lines are in the body style; the last line has none.
    const int breakAfterEcho = laidOut.indexOf ("um eco") + 6;
    EXPECT_EQ (laidOut[breakAfterEcho], '\n');
    EXPECT_EQ (attributeAt (styled, breakAfterEcho)->colour, body);
    EXPECT_FALSE (laidOut.endsWith ("\n"));
}

//==============================================================================
namespace
{
// Pure green lets the lit ticks and the halo be picked out by their green channel.
const juce::Colour knobFill (0xff00ff00);

struct KelzorLookAndFeelKnob : public ::testing::Test
{
    KelzorLookAndFeel lf;
    juce::Slider knob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };

    void SetUp() override
    {
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setRange (0.0, 1.0);
        knob.setColour (juce::Slider::rotarySliderFillColourId, knobFill);
    }

    // The knob drawn in the area (50, 50, size, size + 3) of a 300 x 300 image.
    juce::Image draw (float proportion, float level, int size = 200)
    {
        // signalLevel is a public field that the drawing reads, so it is set before each drawing.
        lf.signalLevel = level;
        // The start and end angles come from the slider, so the drawing and litTicks sweep the
        // same arc.
        const auto params = knob.getRotaryParameters();
        return renderImage (300, 300, [&] (juce::Graphics& g)
                            {
                                // The area is 3 pixels taller than it is wide; geometry() must be
                                // given the same area to match.
                                lf.drawRotarySlider (g, 50, 50, size, size + 3, proportion, params.startAngleRadians,
                                                     params.endAngleRadians, knob);
                            });
    }

    // Where the look and feel puts the parts of the knob drawn by draw().
    KnobGeometry geometry (int size = 200)
    {
        const auto params = knob.getRotaryParameters();
        // Uses the same area, component bounds, macro test and angles as draw(), so its centre and
        // radii describe that drawing.
        return KnobGeometry::forArea ({ 50, 50, size, size + 3 }, knob.getLocalBounds(), KnobGeometry::isMacroKnob (knob),
                                      params.startAngleRadians, params.endAngleRadians);
    }

    // A radius between the body's dark rim and the outer ends of the ticks, where
    // only the ticks show.
    static float tickRadius (const KnobGeometry& k)
    {
        // Halfway between the body's edge (half the side plus the overhang) and the ticks' outer
        // ends.
        return 0.5f * (0.5f * k.side + KnobGeometry::bodyOverhang + k.outerTickRadius);
    }

    // The number of separate lit ticks met walking along the ring at `radius`.
    int litTicks (const juce::Image& image, juce::Point<float> centre, float radius)
    {
        const auto params = knob.getRotaryParameters();
        int count = 0;
        bool inside = false;
        // Steps 0.002 rad from 0.06 before the start angle to 0.06 past the end, so the ticks at
        // both ends are crossed whole. With x from sin and y from minus cos, angle 0 points
        // straight up and grows clockwise.
        for (float a = params.startAngleRadians - 0.06f; a <= params.endAngleRadians + 0.06f; a += 0.002f)
        {
            const int px = juce::roundToInt (centre.x + radius * std::sin (a));
            const int py = juce::roundToInt (centre.y - radius * std::cos (a));
            // Takes the greenest of the 3 x 3 pixels around the point, so a thin tick is not
            // missed between samples.
            int green = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    green = juce::jmax (green, (int) image.getPixelAt (px + dx, py + dy).getGreen());
            const bool lit = green > 150;
            // Counting only entries into lit stretches gives one count per tick, however many
            // samples it spans.
            if (lit && ! inside)
                ++count;
            inside = lit;
        }
        return count;
    }
};

// Pixels drawn above the knob's centre in the band just outside the ticks'
// glow, where only the outermost signal halo ring lies.
int haloPixels (const juce::Image& image, const KnobGeometry& k)
{
    // A ring from 8 to 10 pixels beyond half the side, over rows above the centre only.
    const float from = 0.5f * k.side + 8.0f, to = 0.5f * k.side + 10.0f;
    int count = 0;
    for (int y = 0; y < (int) k.centre.y; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const float d = k.centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f });
            if (d > from && d < to && image.getPixelAt (x, y).getAlpha() > 0)
                ++count;
        }
    return count;
}

// The grey of the macro scale's labels.
bool isLabelGrey (juce::Colour c)
{
    // Within 16 of each channel of the label grey, at alpha above 150.
    return c.getAlpha() > 150 && std::abs ((int) c.getRed() - 0x9a) < 16 && std::abs ((int) c.getGreen() - 0xa9) < 16
           && std::abs ((int) c.getBlue() - 0xaf) < 16;
}
} // namespace

TEST_F (KelzorLookAndFeelKnob, AtMinimumWithoutSignalOnlyTheFirstTickIsLit)
{
    const auto k = geometry();
    // A large knob keeps the ticks far enough apart to be counted separately.
    ASSERT_GT (k.side, 100.0f);
    const float radius = tickRadius (k);
    const auto image = draw (0.0f, 0.0f);
    EXPECT_EQ (litTicks (image, k.centre, radius), 1);

    // The lit tick is the one at the start angle.
    const float start = knob.getRotaryParameters().startAngleRadians;
    const auto first = image.getPixelAt (juce::roundToInt (k.centre.x + radius * std::sin (start)),
                                         juce::roundToInt (k.centre.y - radius * std::cos (start)));
    EXPECT_GT (first.getGreen(), 150);

    const auto full = draw (1.0f, 0.0f);
    // The full knob lights all 33 ticks, half lights the first 17, and the minimum only the first.
    EXPECT_EQ (litTicks (full, k.centre, radius), 33);
    const auto half = draw (0.5f, 0.0f);
    EXPECT_EQ (litTicks (half, k.centre, radius), 17);
}

TEST_F (KelzorLookAndFeelKnob, HaloAppearsOnlyAboveTheThreshold)
{
    const auto k = geometry (97);
    EXPECT_EQ (haloPixels (draw (0.0f, 0.0f, 97), k), 0);
    // A signal of 0.03 stays below the threshold, while 0.5 is above it.
    EXPECT_EQ (haloPixels (draw (0.0f, 0.03f, 97), k), 0);
    EXPECT_GT (haloPixels (draw (0.0f, 0.5f, 97), k), 100);
    EXPECT_GT (haloPixels (draw (0.0f, 1.0f, 97), k), 100);

    // The halo takes the knob's fill colour.
    const auto halo = draw (0.0f, 1.0f, 97);
    // Samples 9 pixels beyond half the side, straight above the centre, in the middle of
    // haloPixels' band.
    const auto ring = halo.getPixelAt (juce::roundToInt (k.centre.x), juce::roundToInt (k.centre.y - 0.5f * k.side - 9.0f));
    EXPECT_GT (ring.getAlpha(), 0);
    EXPECT_GT (ring.getGreen(), ring.getRed());
}

TEST_F (KelzorLookAndFeelKnob, MacroKnobHasFortyNineTicksAndAScale)
{
    const auto normalGeometry = geometry();
    const auto normal = draw (1.0f, 0.0f);
    // A component ID beginning "macroKnob" makes a macro knob; the geometry is taken again after
    // the change.
    knob.setComponentID ("macroKnob0");
    const auto macroGeometry = geometry();
    const auto macro = draw (1.0f, 0.0f);

    EXPECT_EQ (litTicks (macro, macroGeometry.centre, tickRadius (macroGeometry)), 49);
    EXPECT_EQ (litTicks (normal, normalGeometry.centre, tickRadius (normalGeometry)), 33);

    // Scale labels "0", "50" and "100" at the start, middle and end of the sweep,
    // outside the ring, in the label grey 0xff9aa9af.
    const auto params = knob.getRotaryParameters();
    const char* const texts[] = { "0", "50", "100" };
    const float fractions[] = { 0.0f, 0.5f, 1.0f };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& label = macroGeometry.labels[i];
        EXPECT_STREQ (label.text, texts[i]);
        EXPECT_EQ (label.fraction, fractions[i]);
        const float angle = params.startAngleRadians + fractions[i] * (params.endAngleRadians - params.startAngleRadians);
        const auto direction = (label.bounds.getCentre() - macroGeometry.centre);
        // atan2 of x and minus y measures the direction from straight up, clockwise, the same
        // convention litTicks uses; std::remainder folds the expected angle into the same range of
        // minus pi to pi.
        EXPECT_NEAR (std::atan2 (direction.x, -direction.y), std::remainder (angle, juce::MathConstants<float>::twoPi), 1e-3f)
            << texts[i];
        EXPECT_GT (countPixels (macro, label.bounds.getSmallestIntegerContainer(), isLabelGrey), 3) << texts[i];
    }

    // Another knob has no scale: nothing of the label grey outside its body.
    const auto outsideBody = [&normalGeometry] (int x, int y)
    {
        // Outside the body means further from the centre than half the side plus the body
        // overhang.
        return normalGeometry.centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f })
               > 0.5f * normalGeometry.side + KnobGeometry::bodyOverhang;
    };
    int greyOutside = 0;
    for (int y = 0; y < normal.getHeight(); ++y)
        for (int x = 0; x < normal.getWidth(); ++x)
            greyOutside += outsideBody (x, y) && isLabelGrey (normal.getPixelAt (x, y)) ? 1 : 0;
    EXPECT_EQ (greyOutside, 0);
    for (const auto& label : normalGeometry.labels)
        EXPECT_TRUE (label.bounds.isEmpty());

    // Only the "macroKnob" prefix makes a macro knob.
    knob.setComponentID ("macro");
    const auto plain = geometry();
    EXPECT_EQ (litTicks (draw (1.0f, 0.0f), plain.centre, tickRadius (plain)), 33);
}

TEST_F (KelzorLookAndFeelKnob, TinyKnobStaysAroundItsSquare)
{
    // Down to no square at all (m clamps at 0) the knob draws only around its
    // centre: the shadow, halo and tick glow reach at most about 15 pixels out.
    for (const int size : { 0, 5, 12, 20, 29 })
    {
        // Full signal and a middle value, so the halo and the lit ticks' glow are drawn.
        const auto image = draw (0.5f, 1.0f, size);
        const auto drawn = [] (juce::Colour c) { return c.getAlpha() > 0; };
        // The square plus 16 pixels on every side.
        const juce::Rectangle<int> neighbourhood (50 - 16, 50 - 16, size + 32, size + 32);
        EXPECT_EQ (countPixels (image, image.getBounds(), drawn), countPixels (image, neighbourhood, drawn)) << size;
        EXPECT_GT (countPixels (image, neighbourhood, drawn), 0) << size;
    }
}

// Whatever its shape, value and the signal, a knob with room for one draws
// nothing outside its component: ring, ticks' glow, halo and scale stay in the
// area above the text box, the drop shadow within the component; and it is as
// large as that allows.
TEST (KelzorLookAndFeelKnobFit, DrawsOnlyInsideItsComponent)
{
    struct Case
    {
        int width, height, textBoxHeight;
        bool macro;
    };
    const Case cases[] = { { 146, 100, 19, true }, { 70, 160, 19, true },  { 320, 70, 19, true },
                           { 151, 61, 19, true },  { 64, 64, 0, true },    { 130, 120, 18, false },
                           { 60, 200, 18, false }, { 200, 50, 18, false }, { 48, 48, 0, false } };
    KelzorLookAndFeel lf;
    for (const auto& c : cases)
    {
        const auto name = juce::String (c.width) + "x" + juce::String (c.height) + (c.macro ? " macro" : "");
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob.setLookAndFeel (&lf);
        if (c.macro)
            knob.setComponentID ("macroKnob3");
        if (c.textBoxHeight > 0)
            knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, c.textBoxHeight);
        knob.setRange (0.0, 1.0);
        knob.setColour (juce::Slider::rotarySliderFillColourId, knobFill);
        knob.setBounds (0, 0, c.width, c.height);

        // getSliderLayout gives the area the knob draws in, above any text box.
        const auto area = lf.getSliderLayout (knob).sliderBounds;
        const auto params = knob.getRotaryParameters();
        // A 40-pixel margin all round lets anything drawn past the component's edges show in the
        // image.
        const int margin = 40;
        const juce::Rectangle<int> component (margin, margin, c.width, c.height);
        for (const float level : { 0.0f, 1.0f })
            for (const float value : { 0.0f, 0.5f, 1.0f })
            {
                lf.signalLevel = level;
                // Drawn without the component's clip, so that anything outside it shows.
                const auto image = renderImage (c.width + 2 * margin, c.height + 2 * margin, [&] (juce::Graphics& g)
                {
                    // Moving the origin by the margin puts the component at (40, 40) in the image.
                    g.setOrigin (margin, margin);
                    lf.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), value,
                                         params.startAngleRadians, params.endAngleRadians, knob);
                });
                const auto drawn = ImageProbe::drawnBounds (image);
                EXPECT_FALSE (drawn.isEmpty()) << name;
                EXPECT_TRUE (component.contains (drawn)) << name << " level " << level << " value " << value << ": "
                                                         << drawn.toString();
            }

        const auto k = KnobGeometry::forSlider (knob);
        // The knob's extent must fit the layout area, not only the component.
        EXPECT_TRUE (area.toFloat().contains (k.extent)) << name;
        for (const auto& label : k.labels)
        {
            EXPECT_EQ (label.bounds.isEmpty(), ! c.macro) << name;
            EXPECT_TRUE (area.toFloat().contains (label.bounds)) << name << " " << label.text;
        }
        // As large as fits: the knob fills its area along one of its sides.
        const auto footprint = k.extent.getUnion (k.shadowExtent.getIntersection (area.toFloat()));
        EXPECT_TRUE (footprint.getHeight() >= (float) area.getHeight() - 3.5f
                     || footprint.getWidth() >= (float) area.getWidth() - 3.5f)
            << name << ": " << footprint.toString() << " in " << area.toString();
        // Detached on each pass, before the loop's knob goes out of scope.
        knob.setLookAndFeel (nullptr);
    }
}

//==============================================================================
struct KelzorLookAndFeelFader : public ::testing::Test
{
    KelzorLookAndFeel lf;
    juce::Slider fader { juce::Slider::LinearVertical, juce::Slider::NoTextBox };

    void SetUp() override
    {
        fader.setLookAndFeel (&lf);
        // A pure red track colour, so isStrongRed picks out the fill.
        fader.setColour (juce::Slider::trackColourId, juce::Colour (0xffff0000));
        fader.setBounds (0, 0, 60, 300);
    }
    void TearDown() override { fader.setLookAndFeel (nullptr); }

    bool filledAt (const juce::Image& image, double value)
    {
        // Samples the fader's centre column, x = 30, at the pixel row where the value sits.
        const int y = juce::roundToInt (fader.getPositionOfValue (value));
        return isStrongRed (image.getPixelAt (30, y));
    }
};

TEST_F (KelzorLookAndFeelFader, RangeAcrossZeroFillsFromZero)
{
    fader.setRange (-12.0, 12.0);
    fader.setValue (6.0);
    const auto image = renderComponent (fader);

    // Between 0 and the thumb (which covers about 20 pixels around +6).
    EXPECT_TRUE (filledAt (image, 0.8));
    EXPECT_TRUE (filledAt (image, 2.0));
    // Below zero nothing is filled.
    EXPECT_FALSE (filledAt (image, -1.0));
    EXPECT_FALSE (filledAt (image, -6.0));
    EXPECT_FALSE (filledAt (image, -11.0));
    // 11 lies above the value of 6, outside the fill.
    EXPECT_FALSE (filledAt (image, 11.0));

    const auto layout = lf.getSliderLayout (fader).sliderBounds;
    // Calls the fill helper with the slider layout and the position for 6, so the fill's edges can
    // be compared exactly with value positions.
    const auto fill = KelzorLookAndFeel::linearSliderFillBounds (
        fader, layout.getX(), layout.getY(), layout.getWidth(), layout.getHeight(),
        (float) fader.getPositionOfValue (6.0), false);
    EXPECT_FLOAT_EQ (fill.getY(), (float) fader.getPositionOfValue (6.0));
    EXPECT_FLOAT_EQ (fill.getBottom(), (float) fader.getPositionOfValue (0.0));
    // The fill is 7 pixels wide and runs from the value's position down to the position of zero.
    EXPECT_FLOAT_EQ (fill.getWidth(), 7.0f);

    // A negative value fills from zero downwards.
    fader.setValue (-6.0);
    const auto negative = renderComponent (fader);
    EXPECT_TRUE (filledAt (negative, -1.0));
    // 3 is above zero, on the side the fill does not cover.
    EXPECT_FALSE (filledAt (negative, 3.0));
}

TEST_F (KelzorLookAndFeelFader, PositiveRangeFillsFromTheBottom)
{
    fader.setRange (0.0, 1.0);
    fader.setValue (0.5);
    const auto image = renderComponent (fader);
    // With no negative part the fill starts at the bottom: 0.05 and 0.3 lie within it, 0.7 and
    // 0.95 above the value.
    EXPECT_TRUE (filledAt (image, 0.05));
    EXPECT_TRUE (filledAt (image, 0.3));
    EXPECT_FALSE (filledAt (image, 0.7));
    EXPECT_FALSE (filledAt (image, 0.95));
}

TEST_F (KelzorLookAndFeelFader, HorizontalFaderAtMinimumFillsOnePixel)
{
    fader.setSliderStyle (juce::Slider::LinearHorizontal);
    fader.setBounds (0, 0, 300, 40);
    fader.setRange (0.0, 1.0);
    fader.setValue (0.0);

    const auto layout = lf.getSliderLayout (fader).sliderBounds;
    const auto fill = KelzorLookAndFeel::linearSliderFillBounds (
        fader, layout.getX(), layout.getY(), layout.getWidth(), layout.getHeight(),
        (float) fader.getPositionOfValue (0.0), true);
    // At the minimum the fill still keeps one pixel of width, starting 7 pixels in from the
    // layout's left.
    EXPECT_FLOAT_EQ (fill.getWidth(), 1.0f);
    EXPECT_FLOAT_EQ (fill.getX(), (float) layout.getX() + 7.0f);
    EXPECT_FLOAT_EQ (fill.getHeight(), 7.0f);

    // At the maximum the fill reaches the groove's right end.
    const auto full = KelzorLookAndFeel::linearSliderFillBounds (
        fader, layout.getX(), layout.getY(), layout.getWidth(), layout.getHeight(),
        (float) fader.getPositionOfValue (1.0), true);
    // The groove ends 7 pixels in from each end of the layout.
    EXPECT_FLOAT_EQ (full.getRight(), (float) (layout.getRight() - 7));

    // Half-way the fill shows left of the thumb and not right of it.
    fader.setValue (0.5);
    const auto image = renderComponent (fader);
    // Row 20 is the middle of the 40-pixel-high fader.
    EXPECT_TRUE (isStrongRed (image.getPixelAt (juce::roundToInt (fader.getPositionOfValue (0.2)), 20)));
    EXPECT_FALSE (isStrongRed (image.getPixelAt (juce::roundToInt (fader.getPositionOfValue (0.8)), 20)));
}

TEST_F (KelzorLookAndFeelFader, ThumbGlowFollowsTheSignal)
{
    fader.setRange (0.0, 1.0);
    fader.setValue (0.5);
    const int thumbY = juce::roundToInt (fader.getPositionOfValue (0.5));
    // Just outside the thumb (18 wide, centred on x = 30), inside its glow.
    auto glowRed = [&] (float level)
    {
        lf.signalLevel = level;
        // x = 41 lies 2 pixels right of the thumb, which spans x = 21 to 39.
        return (int) renderComponent (fader).getPixelAt (30 + 11, thumbY - 10).getAlpha();
    };
    // Full signal must raise that pixel's alpha by more than 20 over no signal.
    EXPECT_GT (glowRed (1.0f), glowRed (0.0f) + 20);
}
