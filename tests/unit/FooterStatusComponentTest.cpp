/*
 * Checks the footer strip, starting with the functions that map an input level to a meter value,
 * needle angle, needle colour and level text. It also checks the status line in two languages and
 * the layout that gives up columns from the right as the footer narrows. Footers rendered inside a
 * host of known width are then read pixel by pixel to confirm that the needle, status light and
 * scale labels land where those functions say. Tests change the processor's analysed level or
 * sample rate, then call refresh or currentStatusText, or take a snapshot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatusPanelTestSupport.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/FooterStatusComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

using namespace status_panel_test;

namespace
{
// The footer in a top-level host of a chosen width, so that its scale is known.
struct FooterRig
{
    // The host width sets the scale uiMetricsFor reports, with 2760 giving the scale of 2 the
    // wide-rig tests note; the footer's own size can differ from the host's.
    explicit FooterRig (int hostWidth = 1380, int width = 1380, int height = 50)
    {
        host.setSize (hostWidth, 800);
        footer = std::make_unique<FooterStatusComponent> (processor);
        host.addAndMakeVisible (*footer);
        footer->setBounds (0, 0, width, height);
    }

    // Recomputes the footer's layout from its current size and scale, so tests can find where the
    // needle, light and columns are drawn.
    FooterStatusComponent::Layout layout() const
    {
        return FooterStatusComponent::layoutFor ((float) footer->getWidth(), (float) footer->getHeight(),
                                                 uiMetricsFor (*footer));
    }

    // Writes the analysed input level the footer reads on its next refresh or paint.
    void setLevel (float db) { processor.analysis.inputLevelDb.store (db); }

    // Members are built in declaration order, so the processor exists before the constructor hands
    // it to the footer. They are destroyed in reverse, so the footer goes first.
    KelzorAudioProcessor processor;
    juce::Component host;
    std::unique_ptr<FooterStatusComponent> footer;
};
} // namespace

TEST (FooterStatus, MeterValueNeedleAndLevelTextForAnalysisValues)
{
    struct Case
    {
        float db;
        float value;
        juce::Colour needle;
        const char* text;
    };
    // The meter value is (dB + 60) / 63 clamped to 0 to 1. So -30 gives 30/63 = 0.476, -28.5 gives
    // 0.5, 0 gives 60/63 and +3 reaches 1. The text shows the unclamped level to one decimal.
    const Case cases[] = {
        { -90.0f, 0.0f, Palette::mintGlow, "-90.0 dB" },   // no signal: needle at the left end, text unclamped
        { -60.0f, 0.0f, Palette::mintGlow, "-60.0 dB" },
        { -30.0f, 30.0f / 63.0f, Palette::mintGlow, "-30.0 dB" },
        { -28.5f, 0.5f, Palette::mintGlow, "-28.5 dB" },
        { -18.25f, 41.75f / 63.0f, Palette::mintGlow, "-18.3 dB" },   // half away from zero
        { -0.04f, 59.96f / 63.0f, Palette::hotPink, "0.0 dB" },        // never "-0.0"
        { 0.0f, 60.0f / 63.0f, Palette::hotPink, "0.0 dB" },           // full scale
        { 3.0f, 1.0f, Palette::hotPink, "3.0 dB" },
        { 12.0f, 1.0f, Palette::hotPink, "12.0 dB" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        // Each case runs one level through the value, the colour chosen from that value, and the
        // text.
        const float v = FooterStatusComponent::meterValue (c.db);
        EXPECT_NEAR (v, c.value, 1e-6f);
        EXPECT_EQ (FooterStatusComponent::needleColour (v), c.needle);
        EXPECT_EQ (FooterStatusComponent::levelText (c.db), juce::String (c.text));
    }
    // NaN puts the needle at the left end.
    EXPECT_EQ (FooterStatusComponent::meterValue (std::nanf ("")), 0.0f);

    // The needle turns hot just above 0.86 of the scale.
    EXPECT_EQ (FooterStatusComponent::needleColour (0.86f), Palette::mintGlow);
    // A value of 0.86 is 0.86 × 63 - 60 = -5.82 dB, so levels above that turn the needle pink.
    EXPECT_EQ (FooterStatusComponent::needleColour (std::nextafter (0.86f, 1.0f)), Palette::hotPink);
}

TEST (FooterStatus, NeedleSweepsFromUpLeftThroughUpToUpRight)
{
    FooterStatusComponent::Layout layout;
    // Only the centre is set; pointAt measures the given radius from it along the angle for the
    // value.
    layout.centre = { 100.0f, 100.0f };
    const auto left = layout.pointAt (0.0f, 50.0f);
    const auto up = layout.pointAt (FooterStatusComponent::meterValue (-28.5f), 50.0f);
    const auto right = layout.pointAt (1.0f, 50.0f);
    EXPECT_LT (left.x, 100.0f);
    EXPECT_LT (left.y, 100.0f);
    // Halfway between -2.42 and -0.72 is -1.57, 0.0008 rad short of straight up. At radius 50 that
    // leaves x about 0.04 from the centre, inside the 0.05 tolerance. With y growing downward,
    // -2.42 points up-left and -0.72 up-right.
    EXPECT_NEAR (up.x, 100.0f, 0.05f);
    EXPECT_NEAR (up.y, 50.0f, 0.01f);
    EXPECT_GT (right.x, 100.0f);
    EXPECT_LT (right.y, 100.0f);
    EXPECT_FLOAT_EQ (FooterStatusComponent::angleFor (0.0f), -2.42f);
    EXPECT_FLOAT_EQ (FooterStatusComponent::angleFor (1.0f), -0.72f);
}

TEST (FooterStatus, StatusTextInBothLanguages)
{
    {
        ScopedUiLanguage english (0);
        // The rate shows in kHz with one decimal, 44100 giving 44.1; fields are joined by two
        // spaces, a slash and two spaces.
        EXPECT_EQ (FooterStatusComponent::statusText (44100.0, true), "NATIVE DSP  /  44.1 kHz  /  AUDIO IN  ACTIVE");
        EXPECT_EQ (FooterStatusComponent::statusText (48000.0, false), "NATIVE DSP  /  48.0 kHz  /  AUDIO IN  WAITING");
        EXPECT_EQ (FooterStatusComponent::statusText (0.0, false), "NATIVE DSP  /  0.0 kHz  /  AUDIO IN  WAITING");
        // A negative rate prints as 0.0 kHz, never as a negative value.
        EXPECT_EQ (FooterStatusComponent::statusText (-1.0, false), "NATIVE DSP  /  0.0 kHz  /  AUDIO IN  WAITING");
        EXPECT_EQ (FooterStatusComponent::meterLabel(), "VU INPUT");
    }
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (FooterStatusComponent::statusText (96000.0, true),
               juce::String::fromUTF8 ("DSP NATIVO  /  96.0 kHz  /  ENTRADA DE ÁUDIO  ATIVA"));
    // 22050 Hz is 22.05 kHz, shown rounded up to 22.1.
    EXPECT_EQ (FooterStatusComponent::statusText (22050.0, false),
               juce::String::fromUTF8 ("DSP NATIVO  /  22.1 kHz  /  ENTRADA DE ÁUDIO  AGUARDANDO"));
    EXPECT_EQ (FooterStatusComponent::meterLabel(), "VU ENTRADA");
}

TEST (FooterStatus, StatusOfTheProcessorWaitsAtExactlyMinus72AndBeforeARate)
{
    ScopedUiLanguage english (0);
    FooterRig rig;
    // An unprepared processor reports a rate of 0, which the status shows as 0.0 kHz.
    ASSERT_EQ (rig.processor.getSampleRate(), 0.0);
    rig.setLevel (-72.0f);
    // -72 dB still counts as waiting, while -71.9 with a rate set counts as active.
    EXPECT_EQ (rig.footer->currentStatusText(), "NATIVE DSP  /  0.0 kHz  /  AUDIO IN  WAITING");

    rig.processor.setRateAndBufferSizeDetails (44100.0, 512);
    rig.setLevel (-71.9f);
    EXPECT_EQ (rig.footer->currentStatusText(), "NATIVE DSP  /  44.1 kHz  /  AUDIO IN  ACTIVE");
}

TEST (FooterStatus, ColumnsGiveWayFromTheRightAsTheFooterNarrows)
{
    const auto m = makeUiMetrics (1.0f);
    struct Case
    {
        float width;
        float product, vu, light, status;
    };
    // Content = width - 32, the right margin 36 while there is room.
    const Case cases[] = {
        { 1380.0f, 105.0f, 205.0f, 15.0f, 1380.0f - 32.0f - 36.0f - 105.0f - 205.0f - 15.0f },
        { 32.0f + 36.0f + 105.0f + 205.0f + 15.0f, 105.0f, 205.0f, 15.0f, 0.0f },
        { 32.0f + 36.0f + 105.0f + 205.0f + 6.0f, 105.0f, 205.0f, 6.0f, 0.0f },
        { 32.0f + 36.0f + 105.0f + 80.0f, 105.0f, 80.0f, 0.0f, 0.0f },
        { 32.0f + 36.0f + 40.0f, 40.0f, 0.0f, 0.0f, 0.0f },
        { 32.0f + 20.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    };
    // Each case narrows the footer to the point where the next column gives way. The status column
    // goes first, then the light shrinks from 15 to 6 and vanishes, then the VU block drops from
    // 205 to 80, and the product column goes last, down to nothing once 20 pixels of content
    // remain.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto l = FooterStatusComponent::layoutFor (c.width, 50.0f, m);
        // The product column starts at the 16-pixel left margin, the VU block follows it directly,
        // and the light sits right after the status column.
        EXPECT_FLOAT_EQ (l.productColumn.getX(), 16.0f);
        EXPECT_FLOAT_EQ (l.productColumn.getWidth(), c.product);
        EXPECT_FLOAT_EQ (l.vuBlock.getWidth(), c.vu);
        EXPECT_FLOAT_EQ (l.lightColumn.getWidth(), c.light);
        EXPECT_FLOAT_EQ (l.statusColumn.getWidth(), c.status);
        EXPECT_FLOAT_EQ (l.vuBlock.getX(), l.productColumn.getRight());
        EXPECT_FLOAT_EQ (l.lightColumn.getX(), l.statusColumn.getRight());
        // At a height of 50 the status column keeps 5 pixels above and below.
        EXPECT_FLOAT_EQ (l.statusColumn.getY(), 5.0f);
        EXPECT_FLOAT_EQ (l.statusColumn.getHeight(), 40.0f);
    }
    // On a small scale the margin is at least 30 pixels.
    const auto small = FooterStatusComponent::layoutFor (800.0f, 30.0f, makeUiMetrics (0.55f));
    // The outer padding shrinks to 16 × 0.55 = 8.8, but the right margin stays at 30 rather than
    // 36 × 0.55 = 19.8, so the light column ends at 761.2.
    EXPECT_NEAR (small.lightColumn.getRight(), 800.0f - 16.0f * 0.55f - 30.0f, 1e-3f);
}

TEST (FooterStatus, StatusLightIsMintWithASignalAndGreyWithout)
{
    FooterRig rig;
    // The light's colour is read straight from a rendered snapshot at the centre of its column.
    const auto light = rig.layout().lightColumn.getCentre();

    rig.setLevel (-20.0f);
    EXPECT_EQ (pixelAt (snapshot (*rig.footer), light), Palette::mintGlow);
    // -72 dB, the level the status treats as waiting, greys the light.
    rig.setLevel (-72.0f);
    EXPECT_EQ (pixelAt (snapshot (*rig.footer), light), Palette::steelGrey);
    EXPECT_EQ (FooterStatusComponent::lightColour (true), Palette::mintGlow);
    EXPECT_EQ (FooterStatusComponent::lightColour (false), Palette::steelGrey);
}

TEST (FooterStatus, NeedlePointsToTheSideTheLevelSays)
{
    FooterRig rig (2760, 2760, 100);   // s = 2: a needle three pixels wide
    const auto layout = rig.layout();
    const float s = 2.0f;
    // Probe at half of the radius less 3 × s, well inside the arc, so the points sit on the
    // needle's shaft.
    const float probe = 0.5f * (layout.radius - 3.0f * s);
    const auto leftEnd = layout.pointAt (0.0f, probe);
    const auto rightEnd = layout.pointAt (1.0f, probe);
    // A 6 × 6 box around a point, rounded to whole pixels for counting.
    const auto around = [] (juce::Point<float> p) { return juce::Rectangle<float> (6.0f, 6.0f).withCentre (p).toNearestInt(); };
    // Either needle colour counts, since the colour depends on the level.
    auto needleLike = [] (juce::Colour p) { return isMintish (p) || isPinkish (p); };

    rig.setLevel (-90.0f);
    auto image = snapshot (*rig.footer);
    EXPECT_TRUE (isNear (pixelAt (image, leftEnd), Palette::mintGlow));
    // At -90 the needle is pinned left, so the box at the right end holds no needle colour.
    EXPECT_EQ (countPixels (image, around (rightEnd), needleLike), 0);

    rig.setLevel (3.0f);
    image = snapshot (*rig.footer);
    EXPECT_TRUE (isNear (pixelAt (image, rightEnd), Palette::hotPink));
    EXPECT_EQ (countPixels (image, around (leftEnd), needleLike), 0);

    rig.setLevel (-30.0f);   // v = 0.476: just left of straight up, still mint
    image = snapshot (*rig.footer);
    const auto nearlyUp = layout.pointAt (FooterStatusComponent::meterValue (-30.0f), probe);
    // 0.476 is below the 0.5 that points straight up, so the point lies left of the centre.
    EXPECT_LT (nearlyUp.x, layout.centre.x);
    EXPECT_TRUE (isNear (pixelAt (image, nearlyUp), Palette::mintGlow));
}

TEST (FooterStatus, RefreshRepaintsOnlyWhenWhatIsShownChanges)
{
    ScopedUiLanguage english (0);
    FooterRig rig;
    rig.setLevel (-90.0f);
    // refresh reports whether anything shown changed; the first call has everything to show.
    EXPECT_TRUE (rig.footer->refresh()) << "first tick";
    EXPECT_FALSE (rig.footer->refresh());

    rig.setLevel (-90.01f);
    // -90.01 prints as the same "-90.0 dB", and the needle is pinned at the left end either way.
    EXPECT_FALSE (rig.footer->refresh()) << "same text, needle pinned at the left end";
    rig.setLevel (-65.0f);
    // The needle stays pinned here too, since (-65 + 60) / 63 is below zero, so only the text
    // change triggers the repaint.
    EXPECT_TRUE (rig.footer->refresh()) << "the level text changed";
    rig.setLevel (-30.0f);
    EXPECT_TRUE (rig.footer->refresh());
    rig.setLevel (-30.0f);
    EXPECT_FALSE (rig.footer->refresh());

    rig.processor.setRateAndBufferSizeDetails (48000.0, 256);
    EXPECT_TRUE (rig.footer->refresh()) << "sample rate";
    EXPECT_FALSE (rig.footer->refresh());
    rig.processor.setRateAndBufferSizeDetails (48000.0, 512);
    EXPECT_FALSE (rig.footer->refresh()) << "the block size is not shown";

    {
        ScopedUiLanguage portuguese (1);
        EXPECT_TRUE (rig.footer->refresh()) << "language";
        EXPECT_FALSE (rig.footer->refresh());
    }
    // Leaving the scope restores English, which the footer sees as one more change.
    EXPECT_TRUE (rig.footer->refresh());
}

TEST (FooterStatus, DrawsNothingWhenEmpty)
{
    // A 0 × 0 footer: its paint must leave a fresh transparent 40 × 40 image untouched even with a
    // signal present, while its tooltip is still set.
    FooterRig rig (1380, 0, 0);
    rig.setLevel (-10.0f);
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        rig.footer->paint (g);
    }
    EXPECT_EQ (countVisible (image, image.getBounds()), 0);
    EXPECT_TRUE (rig.footer->getTooltip().isNotEmpty());
}

TEST (FooterStatus, ScaleLabelsStandWhereTheNeedleReadsTheirLevel)
{
    // The footer as the editor places it at its initial size, and a large one
    // where every label has room.
    struct Case
    {
        int hostWidth, width, height;
        size_t atLeast;
    };
    // The footer at the editor's initial size must keep at least three labels, the 2760 × 100 one
    // at least four.
    for (const auto& c : { Case { 1380, 1356, 42, 3 }, Case { 2760, 2760, 100, 4 } })
    {
        SCOPED_TRACE (c.hostWidth);
        FooterRig rig (c.hostWidth, c.width, c.height);
        const auto layout = rig.layout();
        const auto m = uiMetricsFor (*rig.footer);
        // Labels may be dropped when space is short, so only a minimum count is required.
        const auto labels = FooterStatusComponent::scaleLabelsFor (layout, m);
        ASSERT_GE (labels.size(), c.atLeast);
        // The first three labels are -60, +3 and -20, in that order, on both sizes.
        EXPECT_STREQ (labels[0].text, "-60");
        EXPECT_STREQ (labels[1].text, "+3");
        EXPECT_STREQ (labels[2].text, "-20");

        for (const auto& label : labels)
        {
            SCOPED_TRACE (label.text);
            // Each label's text parses back to the level it marks, "+3" giving 3.
            EXPECT_EQ (juce::String (label.text).getFloatValue(), label.levelDb);
            // The box's centre lies on the needle's ray at the label's level,
            // up to the whole-pixel rounding of the box.
            const auto centre = label.box.toFloat().getCentre();
            const auto onNeedle = layout.pointAt (FooterStatusComponent::meterValue (label.levelDb), layout.radius - 12.0f * m.scale);
            // The label's centre lies 12 × scale inside the radius on the needle's ray, within
            // 0.75 pixels after rounding, and inside the arc area grown by 2 × scale.
            EXPECT_LE (centre.getDistanceFrom (onNeedle), 0.75f);
            EXPECT_TRUE (layout.arcArea.expanded (2.0f * m.scale).contains (centre));
        }

        // Kept labels never overlap: their texts are narrower than their boxes,
        // so the inked parts are compared.
        const auto font = juce::Font (5.8f * m.scale, juce::Font::bold);
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
            {
                const auto ink = [&] (const FooterStatusComponent::ScaleLabel& l)
                { return l.box.toFloat().withSizeKeepingCentre (font.getStringWidthFloat (l.text), font.getHeight()); };
                EXPECT_FALSE (ink (labels[i]).intersects (ink (labels[j]))) << labels[i].text << " " << labels[j].text;
            }
    }
}

TEST (FooterStatus, TheNeedleAtALabelsLevelRunsThroughThatLabelWhichStaysReadable)
{
    FooterRig rig (2760, 2760, 100);   // s = 2: a needle three pixels wide
    const auto layout = rig.layout();
    const auto m = uiMetricsFor (*rig.footer);
    const float s = m.scale;
    const auto labels = FooterStatusComponent::scaleLabelsFor (layout, m);
    // The needle's own colours, not the grey text's anti-aliased edges.
    auto needleLike = [] (juce::Colour p) { return (isMintish (p) && p.getGreen() - p.getRed() > 60) || isPinkish (p); };
    // Mint pixels must have green above red by more than 60, so grey edges, whose channels stay
    // close, are not counted. The 3 × 3 boxes count only pixels right on the needle's line.
    const auto around = [] (juce::Point<float> p) { return juce::Rectangle<float> (3.0f, 3.0f).withCentre (p).toNearestInt(); };
    const auto font = juce::Font (5.8f * s, juce::Font::bold);
    for (const auto& label : labels)
    {
        SCOPED_TRACE (label.text);
        const float f = FooterStatusComponent::meterValue (label.levelDb);
        // 20 × s and 8 × s inside the radius bracket the label, which sits 12 × s inside.
        const auto before = around (layout.pointAt (f, layout.radius - 20.0f * s));   // between the hub and the label
        const auto after = around (layout.pointAt (f, layout.radius - 8.0f * s));     // between the label and the ticks
        // The ink box is the text width by the font's ascent, shrunk by 2 pixels on each side so
        // only pixels inside the glyphs are checked.
        const auto ink = label.box.toFloat().withSizeKeepingCentre (font.getStringWidthFloat (label.text), font.getAscent()).reduced (2.0f).toNearestInt();

        // At the label's own level, the needle's ray passes through that label.
        rig.setLevel (label.levelDb);
        auto image = snapshot (*rig.footer);
        EXPECT_GT (countPixels (image, before, needleLike), 0);
        EXPECT_GT (countPixels (image, after, needleLike), 0);
        // The label is drawn over the needle: its text, not the needle, shows there.
        EXPECT_EQ (countPixels (image, ink, needleLike), 0);
        // Pixels within 40 of the grey text colour show the label itself is drawn there.
        EXPECT_GT (countPixels (image, ink, [] (juce::Colour c) { return isNear (c, Palette::mistGrey, 40); }), 0);

        // 8.5 dB away (where the scale used to put "-20") the needle points elsewhere.
        rig.setLevel (label.levelDb + (label.levelDb < -28.5f ? 8.5f : -8.5f));
        // The step always goes toward the middle of the scale, because -60 - 8.5 would pin the
        // needle at 0 just like -60. So -60 becomes -51.5, +3 becomes -5.5 and -20 becomes -28.5,
        // each a different needle angle.
        image = snapshot (*rig.footer);
        EXPECT_EQ (countPixels (image, before, needleLike), 0);
        EXPECT_EQ (countPixels (image, after, needleLike), 0);
    }
}
