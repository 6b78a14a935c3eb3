/*
 * Draws the plugin's own look for buttons, combo boxes, slider text boxes and help tooltips, on
 * top of the framework's V4 look and feel. Buttons, combo boxes and slider text boxes all share
 * the chamfered outline from makeChamferedButtonPath. A button's body goes through
 * ComponentPaintCache under a key built from its size, colours and state. Tooltips take two steps:
 * getTooltipBounds measures the styled text from layoutHelpText at helpTextWidthForBalloon of the
 * balloon's shown width. drawTooltip then lays the text out again at that same width, so the
 * balloon is sized to the lines it draws.
 */
#include "ui/theme/KelzorLookAndFeel.h"

#include "ui/theme/ComponentPaintCache.h"
#include "ui/theme/DrawingKit.h"

#include "ui/theme/Fonts.h"
#include "ui/theme/Palette.h"

namespace
{
// Serves both as the tooltip window's text colour and as the colour of the help text's body runs,
// so the two agree.
const juce::Colour helpBodyColour { 0xffbdc9ce };

// How far fitted text is squashed before it is cut (the framework's default).
constexpr float minimumTextSquash = 0.7f;

// The width the balloon's text is laid out at inside a balloon `balloonWidth`
// wide: the space right of the accent bar, less a margin on the right. Both the
// measuring and the drawing use it, so the text drawn is the text measured.
float helpTextWidthForBalloon (int balloonWidth)
{
    // Takes off a 1-pixel border on each side, then 32 pixels for the accent bar and text inset,
    // then 2 more. For example, 430 gives 428, then 396, then 394. Each clamp stops at zero, so a
    // 10-pixel balloon gives a width of 0, never a negative one.
    const float innerWidth = (float) juce::jmax (balloonWidth - 2, 0);
    return juce::jmax (juce::jmax (innerWidth - 32.0f, 0.0f) - 2.0f, 0.0f);
}

} // namespace

// Builds a linear gradient from `from` to `to`, adding the stops in the order given; each stop's
// first value is its position along the line, from 0 to 1.
juce::ColourGradient KelzorLookAndFeel::makeGradient (juce::Point<float> from, juce::Point<float> to,
                                                     std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    juce::ColourGradient gradient;
    gradient.point1 = from;
    gradient.point2 = to;
    gradient.isRadial = false;
    for (const auto& stop : stops)
        gradient.addColour (stop.first, stop.second);
    return gradient;
}

// Sets the popup menu and tooltip window colours once for every component that uses this look and
// feel; each paint method reads its other colours itself.
KelzorLookAndFeel::KelzorLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff0b0f14));
    setColour (juce::PopupMenu::textColourId, Palette::white);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, withAlphaByte (Palette::cyanGlow, 41));
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::cyanGlow);
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff090d12));
    setColour (juce::TooltipWindow::textColourId, helpBodyColour);
    setColour (juce::TooltipWindow::outlineColourId, withAlphaByte (Palette::cyanGlow, 87));
}

// Traces the outline clockwise from the top edge and cuts each corner by `cut` pixels on both
// sides. Callers clamp `cut` to a few pixels (3 to 9, 3 to 7, 1.5 to 3), which stays well below
// half of a normal control's height.
juce::Path KelzorLookAndFeel::makeChamferedButtonPath (juce::Rectangle<float> r, float cut)
{
    const float x = r.getX(), y = r.getY(), right = r.getRight(), bottom = r.getBottom();
    juce::Path path;
    path.startNewSubPath (x + cut, y);
    path.lineTo (right - cut, y);
    path.lineTo (right, y + cut);
    path.lineTo (right, bottom - cut);
    path.lineTo (right - cut, bottom);
    path.lineTo (x + cut, bottom);
    path.lineTo (x, bottom - cut);
    path.lineTo (x, y + cut);
    path.closeSubPath();
    return path;
}

//==============================================================================
void KelzorLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A transparent background marks a text-only button.
    if (backgroundColour.getAlpha() == 0)
        return;

    // The body sits 1 pixel inside the button on every side, so a button 2 pixels or smaller in
    // either direction draws nothing.
    const float w = (float) juce::jmax (button.getWidth() - 2, 0);
    const float h = (float) juce::jmax (button.getHeight() - 2, 0);
    if (w <= 0.0f || h <= 0.0f)
        return;

    // The text colour joins the cache key below, because the underline at the bottom of the body
    // is drawn in it.
    const auto textColour = button.findColour (juce::TextButton::textColourOffId);

    // The body changes only with the button's size, colours and state: it is
    // drawn once into a picture kept with the button.
    const juce::int64 key = ((juce::int64) backgroundColour.getARGB() << 24) ^ (juce::int64) textColour.getARGB()
                            ^ ((juce::int64) button.getWidth() << 48) ^ ((juce::int64) button.getHeight() << 36)
                            ^ (shouldDrawButtonAsHighlighted ? 1ll << 62 : 0) ^ (shouldDrawButtonAsDown ? 1ll << 61 : 0);
    // The key packs the background and text colours, the width, the height and the two state flags
    // into one 64-bit value at different shifts. A change in size, colour, highlight or press
    // therefore gives a new key. The lambda paints in the button's local coordinates.
    ComponentPaintCache::of (button).layer (0).draw (g, button.getLocalBounds(), key, [&] (juce::Graphics& layer)
    {
        // The corner cut is 16% of the body height, between 3 and 9 pixels. A 30-pixel body gets
        // 4.8, and a 70-pixel body gets 11.2, clamped to 9.
        const float cut = juce::jlimit (3.0f, 9.0f, 0.16f * h);

        // Four stacked shadow layers fall below the body; the button's bounds clip them.
        layer.setColour (withAlphaByte (Palette::black, 18));
        // The four layers are offset 4, 3, 2 and 1 pixels down, each at alpha 18, so the shadow
        // darkens where they overlap near the body. They are drawn first so that the body covers
        // their upper parts.
        for (int n = 4; n >= 1; --n)
            layer.fillPath (makeChamferedButtonPath ({ 1.0f, 1.0f + (float) n, w, h }, cut));

        const auto body = makeChamferedButtonPath ({ 1.0f, 1.0f, w, h }, cut);
        // A vertical gradient from top to bottom. Highlighting brightens the top more (0.14 rather
        // than 0.04), and pressing darkens the bottom more (0.35 rather than 0.18).
        layer.setGradientFill (juce::ColourGradient (backgroundColour.brighter (shouldDrawButtonAsHighlighted ? 0.14f : 0.04f),
                                                     1.0f, 1.0f,
                                                     backgroundColour.darker (shouldDrawButtonAsDown ? 0.35f : 0.18f),
                                                     1.0f, h + 1.0f, false));
        layer.fillPath (body);

        layer.setColour (withAlphaByte (Palette::white, 28));
        layer.strokePath (body, juce::PathStrokeType (1.0f));

        // An underline in the text colour runs along the body's bottom edge and stops short of the
        // chamfers. It is brighter when highlighted and 2 pixels thick when pressed.
        layer.setColour (withAlphaFraction (textColour, shouldDrawButtonAsHighlighted ? 0.68f : 0.4f));
        layer.drawLine (cut + 4.0f, h, w - cut - 2.0f, h, shouldDrawButtonAsDown ? 2.0f : 1.0f);
    });
}

void KelzorLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                        bool /*shouldDrawButtonAsHighlighted*/, bool shouldDrawButtonAsDown)
{
    // Panels mark their selected button by changing textColourOffId, so the
    // toggle state never picks the colour here.
    g.setColour (button.findColour (juce::TextButton::textColourOffId));

    // An 8-pixel margin, narrower on small buttons (the top bar's in the smallest
    // window) so that their text keeps room.
    const int w = button.getWidth(), h = button.getHeight();
    // The inset is half of what is left beyond 24 pixels, kept between 2 and 8. A 40-pixel button
    // gets 8, a 30-pixel button gets 3, and a 20-pixel button gets -2, clamped to 2. The vertical
    // inset works the same way from 14 pixels.
    const int insetX = juce::jlimit (2, 8, (w - 24) / 2);
    const int insetY = juce::jlimit (2, 8, (h - 14) / 2);
    // A pressed button's text moves down 1 pixel to go with the darker, pressed body.
    const juce::Rectangle<int> area (insetX, insetY + (shouldDrawButtonAsDown ? 1 : 0), juce::jmax (w - 2 * insetX, 0),
                                     juce::jmax (h - 2 * insetY, 0));

    // A single word that would not fit even squashed ("CARREGAR" on a small
    // button) gets a smaller font instead of an ellipsis.
    const auto text = button.getButtonText();
    auto font = Fonts::sans (12.0f, true);
    float squash = 0.0f; // the framework's default
    // Only text with no space or line break is checked; text with several words can wrap instead.
    // An empty area skips the check.
    if (! text.containsAnyOf (" \n") && area.getWidth() > 0)
    {
        // For example, text 100 pixels wide squashes to 70. In a 50-pixel area that gives a font
        // of 12 × 50 / 70 ≈ 8.6, never below 6.5. A squash of 0.6 then lets the framework squash
        // slightly further than its default.
        const float squashedWidth = font.getStringWidthFloat (text) * minimumTextSquash;
        if (squashedWidth > (float) area.getWidth())
        {
            font = Fonts::sans (juce::jmax (6.5f, 12.0f * (float) area.getWidth() / squashedWidth), true);
            squash = 0.6f;
        }
    }
    // The font has to be set here, before either drawing path below uses it.
    g.setFont (font);

    // A text with a line break ("A\nSTUDIO SESSION") gets one row per line (the
    // framework's fitted text would word-wrap it past the two-line limit); a long
    // name may wrap within its own row rather than be cut.
    if (text.containsChar ('\n'))
        drawFittedLines (g, text, area, juce::Justification::centred, 0.0f, true);
    else
        g.drawFittedText (text, area, juce::Justification::centred, 2, squash);
}

// Called by the framework to place the combo box's text label. The label leaves 30 pixels on the
// right for the arrow well, or 22 in a box narrower than 80. A 70-pixel box gets a label 48 pixels
// wide, with a 3-pixel left border and a 1-pixel right border.
void KelzorLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A narrow box (the language box of the smallest window) gives its text more
    // room and its arrow well less, so that "PT-BR" still reads.
    const bool narrow = box.getWidth() < 80;
    label.setBounds (1, 1, juce::jmax (box.getWidth() - (narrow ? 22 : 30), 0), juce::jmax (box.getHeight() - 2, 0));
    label.setBorderSize (narrow ? juce::BorderSize<int> (1, 3, 1, 1) : juce::BorderSize<int> (1, 5, 1, 5));
    label.setFont (getComboBoxFont (box));
}

// The font is 42% of the box height, kept between 9 and 14. A 24-pixel box gets 10.08, and a
// 40-pixel box gets 16.8, clamped to 14.
juce::Font KelzorLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // In proportion to the box, like the buttons beside it, rather than the
    // framework's 16 pixels.
    return Fonts::sans (juce::jlimit (9.0f, 14.0f, (float) box.getHeight() * 0.42f), true);
}

//==============================================================================
void KelzorLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                      int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    // Uses the same 1-pixel margin as the buttons, and nothing is drawn when there is no room.
    const float w = (float) juce::jmax (width - 2, 0);
    const float h = (float) juce::jmax (height - 2, 0);
    if (w <= 0.0f || h <= 0.0f)
        return;

    const bool enabled = box.isEnabled();
    // The corner cut is 18% of the height, between 3 and 7 pixels.
    const float cut = juce::jlimit (3.0f, 7.0f, 0.18f * h);
    const auto outer = makeChamferedButtonPath ({ 1.0f, 1.0f, w, h }, cut);

    // The drop shadow is the outer outline itself, filled 1.5 pixels lower before the body covers
    // most of it.
    g.setColour (withAlphaByte (Palette::black, 184));
    g.fillPath (outer, juce::AffineTransform::translation (0.0f, 1.5f));

    g.setGradientFill (makeGradient ({ 1.0f, 1.0f }, { w + 1.0f, h + 1.0f },
                                     { { 0.0, juce::Colour (0xff39434c) },
                                       { 0.28, juce::Colour (0xff20272e) },
                                       { 0.62, juce::Colour (0xff0b0f14) },
                                       { 1.0, juce::Colour (0xff05070a) } }));
    g.fillPath (outer);

    // The recessed inner panel.
    const float innerCut = juce::jmax (cut - 1.5f, 1.0f);
    // The inner panel starts at 3 rather than 1 and is 4 pixels smaller, so 2 pixels of the outer
    // body show around it. Its cut is 1.5 pixels smaller, with at least 1 pixel left.
    const float innerW = juce::jmax (w - 4.0f, 0.0f);
    const float innerH = juce::jmax (h - 4.0f, 0.0f);
    const auto inner = makeChamferedButtonPath ({ 3.0f, 3.0f, innerW, innerH }, innerCut);
    g.setGradientFill (makeGradient ({ 3.0f, 3.0f }, { 3.0f, 3.0f + innerH },
                                     { { 0.0, juce::Colour (0xff171e25) },
                                       { 0.18, Palette::panelNight.brighter (0.04f) },
                                       { 0.72, Palette::panelNight.darker (0.22f) },
                                       { 1.0, juce::Colour (0xff070a0e) } }));
    g.fillPath (inner);

    g.setColour (withAlphaByte (Palette::black, 235));
    g.strokePath (outer, juce::PathStrokeType (1.5f));
    // The inner outline dims to less than half when the box is disabled.
    g.setColour (withAlphaFraction (Palette::cyanGlow, enabled ? 0.23f : 0.1f));
    g.strokePath (inner, juce::PathStrokeType (0.75f));

    // A faint light line along the panel's top and a dark line along its bottom, both stopping
    // short of the chamfers.
    g.setColour (withAlphaByte (Palette::white, 24));
    g.drawLine (innerCut + 3.0f, 3.5f, innerW + 3.0f - innerCut, 3.5f, 0.65f);
    g.setColour (withAlphaByte (Palette::black, 173));
    g.drawLine (innerCut + 3.0f, innerH + 2.5f, innerW + 3.0f - innerCut, innerH + 2.5f, 0.7f);

    // The arrow well: a box whose framework button is too narrow for a well of
    // its own gets a fixed one at its right end.
    const juce::Rectangle<float> well = buttonW < 19
                                            ? juce::Rectangle<float> (w - 30.0f, 5.0f, 27.0f, h - 8.0f)
                                            : juce::Rectangle<float> ((float) buttonX + 3.5f, (float) buttonY + 4.0f,
                                                                      (float) buttonW - 7.0f,
                                                                      (float) juce::jmax (buttonH - 8, 0));
    // When the framework's button is narrower than 19 pixels, the well is fixed at 27 pixels wide
    // and ends 3 pixels from the body's right edge. In a box 100 pixels wide (w = 98) it starts at
    // x = 68.
    const float ax = well.getX(), ay = well.getY(), aw = well.getWidth(), ah = well.getHeight();

    // The separator sits 3.5 pixels left of the well and spans the body height less part of the
    // corner cut. A dark line followed by a light one beside it gives it an engraved edge.
    const int separatorX = juce::roundToInt (ax - 3.5f);
    const float separatorTop = 0.55f * cut + 1.0f;
    const float separatorBottom = h + 1.0f - 0.55f * cut;
    g.setColour (withAlphaByte (Palette::black, 209));
    g.drawVerticalLine (separatorX, separatorTop, separatorBottom);
    g.setColour (withAlphaByte (Palette::white, 14));
    g.drawVerticalLine (separatorX + 1, separatorTop, separatorBottom);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff030507), ax, ay,
                                             juce::Colour (0xff161d23), ax + aw, ay + ah, false));
    g.fillRoundedRectangle (well, 2.5f);
    g.setColour (withAlphaByte (Palette::black, 214));
    g.drawRoundedRectangle (well, 2.5f, 0.8f);
    g.setColour (withAlphaByte (Palette::white, 14));
    g.drawLine (ax + 3.0f, ay + ah - 1.0f, ax + aw - 3.0f, ay + ah - 1.0f, 0.6f);

    // The arrow's half-width is 22% of the well width, between 3 and 5. A 27-pixel well gives
    // 5.94, clamped to 5.
    const float s = juce::jlimit (3.0f, 5.0f, 0.22f * aw);
    const float cx = ax + aw / 2.0f;
    // A pressed box moves its arrow down 1 pixel.
    const float cy = ay + ah / 2.0f + (isButtonDown ? 1.0f : 0.0f);
    juce::Path arrow;
    arrow.startNewSubPath (cx - s, cy - 1.5f);
    arrow.lineTo (cx, cy + 2.0f);
    arrow.lineTo (cx + s, cy - 1.5f);

    // A thicker dark stroke, 1 pixel lower, sits under the coloured stroke as its shadow.
    g.setColour (withAlphaFraction (Palette::black, 0.76f));
    g.strokePath (arrow, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, 1.0f));
    // The arrow shows at 34% when disabled, at full strength while pressed, and at 82% otherwise.
    const float arrowAlpha = ! enabled ? 0.34f : (isButtonDown ? 1.0f : 0.82f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (arrowAlpha));
    g.strokePath (arrow, juce::PathStrokeType (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Three status marks along the bottom, the first lit.
    g.setColour (withAlphaFraction (Palette::cyanGlow, 0.48f));
    // The marks are 2 × 0.75 pixels, 4 pixels apart from the corner cut onwards, on the row 2
    // pixels above the bottom.
    g.fillRect (juce::Rectangle<float> (cut + 4.0f, h - 2.0f, 2.0f, 0.75f));
    g.setColour (withAlphaFraction (Palette::white, 0.09f));
    g.fillRect (juce::Rectangle<float> (cut + 8.0f, h - 2.0f, 2.0f, 0.75f));
    g.fillRect (juce::Rectangle<float> (cut + 12.0f, h - 2.0f, 2.0f, 0.75f));
}

//==============================================================================
void KelzorLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label whose parent is a Slider counts as that slider's text box and gets the framed well
    // below; any other label draws only its text.
    const bool isSliderTextBox = dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr;

    if (isSliderTextBox)
    {
        const float w = (float) juce::jmax (label.getWidth() - 2, 0);
        const float h = (float) juce::jmax (label.getHeight() - 1, 0);
        // The cut is 14% of the frame height, between 1.5 and 3 pixels.
        const float cut = juce::jlimit (1.5f, 3.0f, 0.14f * h);
        const auto frame = makeChamferedButtonPath ({ 1.0f, 0.5f, w, h }, cut);

        g.setColour (withAlphaByte (Palette::black, 209));
        // The shadow is the frame's outline, filled 1.25 pixels lower before the frame's stroke.
        g.fillPath (frame, juce::AffineTransform::translation (0.0f, 1.25f));
        g.setColour (juce::Colour (0xff2c343c));
        g.strokePath (frame, juce::PathStrokeType (1.5f));

        // The well sits inside the frame's stroke, and its rounding follows the frame's cut less
        // half a pixel, with at least 1 pixel.
        const juce::Rectangle<float> well (2.5f, 2.0f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));
        g.setGradientFill (makeGradient (well.getTopLeft(), well.getBottomLeft(),
                                         { { 0.0, juce::Colour (0xff020406) },
                                           { 0.28, juce::Colour (0xff05090d) },
                                           { 0.78, juce::Colour (0xff0e151a) },
                                           { 1.0, juce::Colour (0xff0b1116) } }));
        g.fillRoundedRectangle (well, juce::jmax (cut - 0.5f, 1.0f));

        g.setColour (withAlphaByte (Palette::black, 224));
        g.drawLine (cut + 2.5f, 2.5f, well.getRight() - cut, 2.5f, 1.0f);
        g.setColour (withAlphaByte (Palette::white, 18));
        g.drawLine (cut + 2.5f, well.getBottom() - 0.5f, well.getRight() - cut, well.getBottom() - 0.5f, 0.6f);

        g.setColour (withAlphaByte (Palette::cyanGlow, 61));
        g.strokePath (frame, juce::PathStrokeType (0.65f));

        // Two short cyan ticks, one near each side at mid-height.
        g.setColour (withAlphaByte (Palette::cyanGlow, 76));
        g.fillRect (juce::Rectangle<float> (3.0f, h / 2.0f - 0.5f, 1.0f, 2.0f));
        g.fillRect (juce::Rectangle<float> (w - 2.0f, h / 2.0f - 0.5f, 1.0f, 2.0f));
    }

    // A disabled label's text keeps 45% of its alpha.
    const float alphaFactor = label.isEnabled() ? 1.0f : 0.45f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alphaFactor));

    // A slider text box draws in the monospaced font at the label's own height, kept between 8 and
    // 12.5. Other labels keep their own font.
    const auto font = isSliderTextBox ? Fonts::mono (juce::jlimit (8.0f, 12.5f, label.getFont().getHeight()), true)
                                      : label.getFont();
    g.setFont (font);

    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    // A combo box shows its item on one line, squashed rather than broken.
    const bool inComboBox = dynamic_cast<juce::ComboBox*> (label.getParentComponent()) != nullptr;
    // Allows as many lines as fit the area's height at the font's height; the 1-pixel floor keeps
    // the division finite. A 30-pixel area with a 12-pixel font allows 2 lines, and a combo box
    // always allows 1.
    const int lines = inComboBox ? 1 : juce::jmax (1, (int) ((float) area.getHeight() / juce::jmax (font.getHeight(), 1.0f)));
    // Combo box text may squash to half width before it is cut; other labels use their own minimum
    // scale.
    g.drawFittedText (label.getText(), area, label.getJustificationType(), lines,
                      inComboBox ? 0.5f : label.getMinimumHorizontalScale());
}

juce::Label* KelzorLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The framework creates the label; the rest of the method only restyles it before handing it
    // back.
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);

    const auto font = Fonts::mono (11.5f, true);
    // The font and border are only set when they differ from what the label already has.
    if (label->getFont() != font)
        label->setFont (font);

    const juce::BorderSize<int> border (1, 6, 1, 6);
    if (label->getBorderSize() != border)
        label->setBorderSize (border);

    // The same editing background serves the label while it edits and the text editor it opens.
    const juce::Colour editingBackground (0xff030609);
    // The label's own background and outline are transparent, so the frame that drawLabel paints
    // shows through.
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::backgroundWhenEditingColourId, editingBackground);
    label->setColour (juce::Label::textWhenEditingColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::Label::outlineWhenEditingColourId, withAlphaByte (Palette::cyanGlow, 122));
    label->setColour (juce::TextEditor::backgroundColourId, editingBackground);
    label->setColour (juce::TextEditor::outlineColourId, withAlphaByte (Palette::cyanGlow, 71));
    label->setColour (juce::TextEditor::focusedOutlineColourId, withAlphaByte (Palette::cyanGlow, 158));
    label->setColour (juce::TextEditor::shadowColourId, withAlphaByte (Palette::black, 217));
    return label;
}

//==============================================================================
juce::Rectangle<int> KelzorLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> position,
                                                          juce::Rectangle<int> parentArea)
{
    // The widest balloon allowed is the parent's width less 40, but at least 240. The text width
    // is 37% of that, between 270 and 392. For a 1000-pixel parent: 960, then 355.2, giving a
    // balloon 393 pixels wide.
    const float maxWidth = (float) juce::jmax (parentArea.getWidth() - 40, 240);
    const float textWidth = juce::jlimit (270.0f, 392.0f, 0.37f * maxWidth);
    const int innerWidth = juce::jmax (parentArea.getWidth() - 20, 0);
    const int innerHeight = juce::jmax (parentArea.getHeight() - 20, 0);

    const int width = juce::roundToInt (juce::jmin (textWidth + 38.0f, maxWidth));
    // A narrow parent shrinks the balloon to its inner width. A 300-pixel parent gives 260, then a
    // 270-pixel text width, then min(308, 260) = 260, and 260 against an inner width of 280 leaves
    // 260 shown.
    const int shownWidth = juce::jmin (innerWidth, width);

    // The height comes from the text laid out at exactly the width drawTooltip
    // will give it in a balloon of the shown width. A narrow parent shrinks the
    // balloon below textWidth + 38; measuring at textWidth there would count
    // fewer lines than are drawn and cut the last ones off.
    const auto layout = createHelpTextLayout (tipText, helpTextWidthForBalloon (shownWidth));
    // 27 pixels cover the space above and below the text: drawTooltip starts the text at 13 and
    // gives it the height less 24.
    const int height = juce::roundToInt (layout.getHeight() + 27.0f);

    // The balloon opens away from the pointer. By default it goes 14 pixels below and 24 to the
    // right; in the lower or right half of the parent it goes above or to the left.
    const bool pointerInLowerHalf = parentArea.getY() + parentArea.getHeight() / 2 < position.y;
    const bool pointerInRightHalf = parentArea.getX() + parentArea.getWidth() / 2 < position.x;
    int y = pointerInLowerHalf ? position.y - height - 14 : position.y + 14;
    int x = pointerInRightHalf ? position.x - width - 18 : position.x + 24;

    // Keep 10 pixels from the parent's edges; the top-left edge wins.
    x = juce::jmax (parentArea.getX() + 10, juce::jmin (x, parentArea.getX() + juce::jmax (innerWidth - width, 0) + 10));
    y = juce::jmax (parentArea.getY() + 10, juce::jmin (y, parentArea.getY() + juce::jmax (innerHeight - height, 0) + 10));

    // The height is also cut to the parent's inner height.
    return { x, y, shownWidth, juce::jmin (innerHeight, height) };
}

void KelzorLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The whole window is filled first, so the area outside the rounded body is not left
    // unpainted.
    g.fillAll (juce::Colour (0xff05080b));

    const float w = (float) juce::jmax (width - 2, 0);
    const float h = (float) juce::jmax (height - 2, 0);

    g.setGradientFill (makeGradient ({ 1.0f, 1.0f }, { w + 1.0f, h + 1.0f },
                                     { { 0.0, juce::Colour (0xff172029) },
                                       { 0.34, juce::Colour (0xff0e151c) },
                                       { 1.0, juce::Colour (0xff080c11) } }));
    g.fillRoundedRectangle (1.0f, 1.0f, w, h, 7.0f);

    g.setColour (withAlphaByte (Palette::black, 199));
    g.drawRoundedRectangle (2.0f, 3.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 6.0f, 1.5f);
    g.setColour (withAlphaByte (Palette::cyanGlow, 87));
    g.drawRoundedRectangle (1.5f, 1.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 7.0f, 1.0f);
    g.setColour (withAlphaByte (Palette::white, 19));
    g.drawLine (10.0f, 2.0f, w - 8.0f, 2.0f, 0.8f);

    // The accent bar at the left and the short bar at the top right.
    g.setColour (withAlphaByte (Palette::cyanGlow, 214));
    // The accent bar runs from 12 pixels below the top to 10 pixels above the bottom, just left of
    // where the text starts at 19.
    g.fillRoundedRectangle (6.0f, 12.0f, 2.0f, juce::jmax (h - 22.0f, 0.0f), 1.0f);
    g.setColour (withAlphaByte (Palette::rosePink, 235));
    // The pink bar is 50 pixels long and ends 13 pixels from the right edge.
    g.fillRoundedRectangle (w - 63.0f, 6.0f, 50.0f, 1.5f, 0.75f);

    // Lays the text out at the same width getTooltipBounds measured for this balloon width, so the
    // lines drawn match the height it reserved.
    const float textWidth = helpTextWidthForBalloon (width);
    createHelpTextLayout (text, textWidth).draw (g, { 19.0f, 13.0f, textWidth, juce::jmax (h - 24.0f, 0.0f) });
}

//==============================================================================
juce::TextLayout KelzorLookAndFeel::createHelpTextLayout (const juce::String& text, float width)
{
    juce::TextLayout layout;
    // The height limit of ten million is large enough that the layout never cuts lines;
    // getTooltipBounds reads its full height.
    layout.createLayout (layoutHelpText (text), width, 10000000.0f);
    return layout;
}

// Styles the help text. The first line becomes a bright title. Each later line is split at its
// first colon: the heading keeps the colon and gets two spaces after it, and the rest becomes the
// body. "RANGE: 20 Hz" gives the heading "RANGE:" and the body "20 Hz"; a line with no colon is
// all body.
juce::AttributedString KelzorLookAndFeel::layoutHelpText (const juce::String& text)
{
    juce::StringArray lines;
    // The text is split into lines at its line breaks.
    lines.addLines (text);

    juce::AttributedString styled;
    styled.setLineSpacing (2.4f);
    styled.setJustification (juce::Justification::topLeft);
    styled.setWordWrap (juce::AttributedString::byWord);
    styled.setReadingDirection (juce::AttributedString::leftToRight);

    // Empty text yields an attributed string with the paragraph settings but no runs.
    if (lines.isEmpty())
        return styled;

    const auto titleFont = Fonts::sans (13.4f, true);
    const auto headingFont = Fonts::mono (9.4f, true);
    const auto bodyFont = Fonts::sans (11.4f, false);

    // The title always ends with a line break, even when no line follows it.
    styled.append (lines[0].trim() + "\n", titleFont, juce::Colour (0xffedf4f5));
    lines.remove (0);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        const int colon = line.indexOfChar (':');
        const auto heading = colon >= 0 ? line.substring (0, colon + 1) : juce::String();
        const auto body = colon >= 0 ? line.substring (colon + 1).trimStart() : line;

        if (heading.isNotEmpty())
        {
            // Headings starting with "IN THE SOUND" or "NO SOM" are drawn in rose pink; every
            // other heading is cyan.
            const bool isSoundHeading = heading.startsWith ("IN THE SOUND") || heading.startsWith ("NO SOM");
            styled.append (heading + "  ", headingFont,
                           withAlphaByte (isSoundHeading ? Palette::rosePink : Palette::cyanGlow, 245));
        }

        if (body.isNotEmpty())
            styled.append (body, bodyFont, helpBodyColour);

        // A line break goes between lines but not after the last one. A blank input line appends
        // only its break, which leaves an empty row.
        if (i < lines.size() - 1)
            styled.append ("\n", bodyFont, helpBodyColour);
    }

    return styled;
}
