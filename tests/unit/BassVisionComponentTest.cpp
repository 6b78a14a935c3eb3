/*
 * Tests the bass analysis panel, which reads band levels, spectrum bins and the input level from
 * the processor's analysis values and draws band meters with peak markers, a spectrum curve, texts
 * and help areas. The tests write those analysis values directly and call advanceMeters. That step
 * updates the smoothed bands, the falling peaks and the smoothed spectrum, and returns whether
 * anything shown has changed. Painting draws from the smoothed values and records the hit areas.
 * Static helpers for texts, colours, segment counts and layout are checked on their own, and drawn
 * images are checked by counting mint or pink pixels inside layout regions.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/KelzorAudioProcessor.h"
#include "support/BassRiff.h"
#include "ui/panels/BassVisionComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

namespace
{
using Panel = BassVisionComponent;

// Members are built in order: the processor, then the panel that reads it, then the frame that
// takes the panel, its bounds and the parent width.
struct VisionRig
{
    KelzorAudioProcessor processor;
    Panel panel { processor };
    panel_test::Frame frame;

    explicit VisionRig (juce::Rectangle<int> bounds = { 0, 0, 366, 502 }, int parentWidth = 1380)
        : frame (panel, bounds, parentWidth) {}

    // The layout the panel should have for its current bounds, computed at UI scale 1.
    Panel::Layout layout() const { return Panel::computeLayout (panel.getLocalBounds().toFloat(), makeUiMetrics (1.0f)); }

    // Sets every band level to one value.
    void setBands (float level)
    {
        for (auto& band : processor.analysis.bandLevels)
            band = level;
    }
};

TEST (BassVisionComponent, MeterStepSmoothsBandsAndHoldsPeaksAboveThem)
{
    VisionRig rig;
    rig.processor.analysis.bandLevels[0] = 1.0f;
    rig.processor.analysis.bandLevels[3] = 0.5f;
    rig.panel.advanceMeters();
    EXPECT_FLOAT_EQ (rig.panel.getSmoothedBands()[0], 0.24f);
    EXPECT_FLOAT_EQ (rig.panel.getSmoothedBands()[3], 0.12f);
    EXPECT_FLOAT_EQ (rig.panel.getPeakBands()[0], 0.24f);
    EXPECT_EQ (rig.panel.getSmoothedBands()[1], 0.0f);

    // After the burst the marker falls by 0.0055 per step, never below the smoothed level.
    rig.setBands (0.0f);
    // Band 0 keeps a target of 0.2, so its smoothed level settles as 0.2 + 0.04·0.76^n. Around the
    // sixth step the marker, falling from 0.24 by 0.0055 per step, meets that level and then rides
    // on it.
    rig.processor.analysis.bandLevels[0] = 0.2f;
    for (int step = 0; step < 120; ++step)
    {
        const auto peaksBefore = rig.panel.getPeakBands();
        rig.panel.advanceMeters();
        for (size_t i = 0; i < (size_t) Panel::numBands; ++i)
        {
            const float smoothed = rig.panel.getSmoothedBands()[i];
            const float peak = rig.panel.getPeakBands()[i];
            EXPECT_GE (peak, smoothed) << step;
            // Each step the marker becomes the higher of its previous value minus 0.0055 and the
            // new smoothed level.
            EXPECT_FLOAT_EQ (peak, juce::jmax (peaksBefore[i] - 0.0055f, smoothed)) << step << " " << i;
        }
    }
    // Band 3's marker starts at 0.12 and reaches zero in about 22 steps, while its smoothed level
    // shrinks by a factor of 0.76 per step.
    EXPECT_NEAR (rig.panel.getPeakBands()[3], 0.0f, 1.0e-6f);                      // fallen onto the level
    EXPECT_NEAR (rig.panel.getPeakBands()[0], rig.panel.getSmoothedBands()[0], 1.0e-6f);   // held by the level
}

// Each step the smoothed spectrum moves 0.3 of the way to its bin. So 1.0 gives 0.3, then 0.3 +
// 0.3·0.7 = 0.51, and 0.5 gives 0.15. A neighbouring bin stays at 0, so bins do not spread.
TEST (BassVisionComponent, SpectrumIsSmoothedByThreeTenthsPerStep)
{
    VisionRig rig;
    rig.processor.analysis.spectrumBins[10] = 1.0f;
    rig.processor.analysis.spectrumBins[63] = 0.5f;
    rig.panel.advanceMeters();
    EXPECT_FLOAT_EQ (rig.panel.getSmoothedSpectrum()[10], 0.3f);
    EXPECT_FLOAT_EQ (rig.panel.getSmoothedSpectrum()[63], 0.15f);
    rig.panel.advanceMeters();
    EXPECT_FLOAT_EQ (rig.panel.getSmoothedSpectrum()[10], 0.51f);
    EXPECT_EQ (rig.panel.getSmoothedSpectrum()[11], 0.0f);
}

// The three checked levels give −72 + 60·level dB. The accent and the word switch together only
// above 0.84, so 0.84 itself is still mint and STRONG.
TEST (BassVisionComponent, LevelTextsWordsAndAccent)
{
    EXPECT_EQ (Panel::levelDbText (0.0f), "-72.0 dB");
    EXPECT_EQ (Panel::levelDbText (1.0f), "-12.0 dB");
    EXPECT_EQ (Panel::levelDbText (0.5f), "-42.0 dB");

    const float justAbove = std::nextafter (0.84f, 1.0f);
    EXPECT_EQ (Panel::accentFor (0.84f), Palette::mintGlow);
    EXPECT_EQ (Panel::accentFor (justAbove), Palette::hotPink);
    EXPECT_EQ (levelWordForBand (0.84f), "STRONG");
    EXPECT_EQ (levelWordForBand (justAbove), "HOT");
}

// Draws only row 1's readout onto a black image. At 0.84 the meter and the pill must be mint with
// no pink; just above, pink with no mint. No pixel may be drawn outside the row's integer bounds.
TEST (BassVisionComponent, MeterPillAndWordTurnPinkTogetherJustAboveTheHotLevel)
{
    ScopedUiLanguage english (0);
    VisionRig rig;
    const auto row = rig.layout().rows[1];
    const auto readoutArea = row.row.getSmallestIntegerContainer();

    auto drawReadout = [&] (float level)
    {
        juce::Image image (juce::Image::ARGB, 366, 502, true);
        juce::Graphics g (image);
        g.fillAll (Palette::black);
        // The level is passed in both value positions, at scale 1.
        Panel::drawBandReadout (g, row, level, level, 1.0f);
        return image;
    };

    // nextafter gives the smallest float above 0.84, which is the first hot value.
    for (float level : { 0.84f, std::nextafter (0.84f, 1.0f) })
    {
        const bool hot = level > 0.84f;
        const auto image = drawReadout (level);
        const auto mint = [&] (juce::Rectangle<float> r) { return panel_test::countPixels (image, r.getSmallestIntegerContainer(), panel_test::isMintLike); };
        const auto pink = [&] (juce::Rectangle<float> r) { return panel_test::countPixels (image, r.getSmallestIntegerContainer(), panel_test::isPinkLike); };

        for (const auto& area : { row.meter, row.pill })
        {
            EXPECT_GT (hot ? pink (area) : mint (area), 10) << level;
            EXPECT_EQ (hot ? mint (area) : pink (area), 0) << level;
        }
        // Nothing outside the row.
        EXPECT_EQ (panel_test::countPixels (image, image.getBounds(), [&] (juce::Colour c) { return c != Palette::black; })
                       - panel_test::countPixels (image, readoutArea, [&] (juce::Colour c) { return c != Palette::black; }),
                   0);
    }

    // The meter lights as many segments as the level says: about half at 0.5.
    const auto half = drawReadout (0.5f);
    const auto meter = row.meter;
    const int y = (int) meter.getCentreY();
    // At 0.5, a pixel at 20% of the meter's width is lit and one at 80% is not.
    EXPECT_TRUE (panel_test::isMintLike (half.getPixelAt ((int) (meter.getX() + 0.2f * meter.getWidth()), y)));
    EXPECT_FALSE (panel_test::isMintLike (half.getPixelAt ((int) (meter.getX() + 0.8f * meter.getWidth()), y)));
}

TEST (BassVisionComponent, SegmentCountFollowsTheMeterWidthBetweenFourteenAndTwentySix)
{
    // Zero width still gets the minimum of 14 and very wide meters stop at 26; 104 pixels give 20
    // segments of 5.2 pixels each.
    EXPECT_EQ (Panel::segmentCountFor (0.0f, 1.0f), 14);
    EXPECT_EQ (Panel::segmentCountFor (104.0f, 1.0f), 20);
    EXPECT_EQ (Panel::segmentCountFor (1000.0f, 1.0f), 26);
    EXPECT_EQ (Panel::segmentCountFor (80.0f, 0.55f), 20);   // at least 4 pixels per segment

    // A 150-wide panel gives every row the minimum of 14, and a 1300-wide one the maximum of 26.
    VisionRig narrow ({ 0, 0, 150, 502 });
    for (const auto& row : narrow.layout().rows)
        EXPECT_EQ (row.segments, 14);
    VisionRig wide ({ 0, 0, 1300, 502 });
    for (const auto& row : wide.layout().rows)
        EXPECT_EQ (row.segments, 26);
}

// The message shows at exactly −72 dB and is gone at −71.9. It is found by counting mint pixels in
// a 10-pixel band across 70% of the plot's width.
TEST (BassVisionComponent, NoSignalMessageAtMinusSeventyTwoAndGoneAbove)
{
    ScopedUiLanguage english (0);
    VisionRig rig;
    const auto plot = rig.layout().plot;
    // The band of the first message line, around the plot's centre.
    const auto messageBand = plot.withSizeKeepingCentre (plot.getWidth() * 0.7f, 10.0f).getSmallestIntegerContainer();

    rig.processor.analysis.inputLevelDb = -72.0f;
    const int withMessage = panel_test::countPixels (panel_test::render (rig.panel), messageBand, panel_test::isMintLike);
    EXPECT_GT (withMessage, 30);

    rig.processor.analysis.inputLevelDb = -71.9f;
    EXPECT_EQ (panel_test::countPixels (panel_test::render (rig.panel), messageBand, panel_test::isMintLike), 0);
}

TEST (BassVisionComponent, HitAreasAndHelpTexts)
{
    ScopedUiLanguage english (0);
    VisionRig rig;
    // Points outside every hit area give the panel's general help text, which is also its tooltip.
    const auto general = rig.panel.helpTextAt ({ 3, 3 });
    EXPECT_TRUE (general.startsWith ("BASS VISION / Live analysis\nWHAT IT IS: ")) << general;

    // Before the first paint all hit areas are empty.
    for (const auto& area : rig.panel.getHitAreas())
        EXPECT_TRUE (area.isEmpty());
    // Before any paint, even a point inside the plot gives the general text.
    EXPECT_EQ (rig.panel.helpTextAt ({ 180, 150 }), general);
    EXPECT_EQ (rig.panel.getTooltip(), general);

    // Painting records the hit areas, which must match the layout; each area's centre gives the
    // text that starts with its title and a newline.
    panel_test::render (rig.panel);
    const auto& areas = rig.panel.getHitAreas();
    const char* titles[] = { "SUB / 25-80 Hz", "BODY / 80-180 Hz", "LOW MID / 180-600 Hz",
                             "PRESENCE / 600 Hz-2.5 kHz", "AIR / 2.5-8 kHz", "SPECTRUM / Continuous map" };
    for (size_t i = 0; i < areas.size(); ++i)
    {
        ASSERT_FALSE (areas[i].isEmpty()) << i;
        EXPECT_EQ (areas[i], rig.layout().hitAreas[i]) << i;
        EXPECT_TRUE (rig.panel.helpTextAt (areas[i].getCentre()).startsWith (juce::String (titles[i]) + "\n")) << i;
    }
    // juce::Rectangle::contains excludes the right edge, so this point lies just outside the
    // spectrum area.
    EXPECT_EQ (rig.panel.helpTextAt ({ areas[5].getRight(), areas[5].getCentreY() }), general);
    EXPECT_EQ (rig.panel.helpTextAt ({ 3, 3 }), general);

    {
        // The recorded areas stay the same; only the texts follow the language.
        ScopedUiLanguage portuguese (1);
        const auto sub = rig.panel.helpTextAt (areas[0].getCentre());
        EXPECT_TRUE (sub.startsWith (juce::String::fromUTF8 ("SUB / 25-80 Hz\nO QUE É: A região mais profunda"))) << sub;
        EXPECT_TRUE (rig.panel.helpTextAt (areas[5].getCentre()).startsWith (juce::String::fromUTF8 ("SPECTRUM / Mapa contínuo\n")));
        EXPECT_TRUE (rig.panel.helpTextAt ({ 3, 3 }).startsWith (juce::String::fromUTF8 ("BASS VISION / Análise em tempo real\n")));
    }
}

// A 0×0 panel paints and steps without recording any hit area or drawing any visible pixel into
// the 4×4 image, and every point gives the general text.
TEST (BassVisionComponent, ZeroSizePanelRecordsEmptyHitAreas)
{
    ScopedUiLanguage english (0);
    VisionRig rig ({ 0, 0, 0, 0 });
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    rig.panel.paint (g);
    rig.panel.advanceMeters();
    for (const auto& area : rig.panel.getHitAreas())
        EXPECT_TRUE (area.isEmpty());
    for (auto position : { juce::Point<int> (0, 0), juce::Point<int> (14, 59), juce::Point<int> (2, 2) })
        EXPECT_TRUE (rig.panel.helpTextAt (position).startsWith ("BASS VISION / Live analysis"));
    EXPECT_EQ (panel_test::countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }), 0);
}

// Every title, band name, range and level word must fit on one line in both languages. Band words
// are sampled at 0.2 per band index.
TEST (BassVisionComponent, TextsInBothLanguagesAndNoneNeedsMoreThanOneLine)
{
    for (int language : { 0, 1 })
    {
        ScopedUiLanguage scoped (language);
        juce::StringArray texts { Panel::titleText() };
        for (int band = 0; band < Panel::numBands; ++band)
            texts.addArray ({ Panel::bandName (band), Panel::rangeText (band), levelWordForBand (0.2f * (float) band) });
        for (const auto& text : texts)
            EXPECT_FALSE (text.containsAnyOf ("\r\n")) << text;
    }
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (Panel::titleText(), juce::String::fromUTF8 ("ANÁLISE DE TIMBRE / AO VIVO"));
    EXPECT_EQ (Panel::bandName (2), juce::String::fromUTF8 ("MÉDIO-GRAVE"));
    EXPECT_EQ (Panel::rangeText (3), "600 Hz-2.5 kHz");
}

TEST (BassVisionComponent, RealPlayingLightsBandsAndSpectrum)
{
    ScopedUiLanguage english (0);
    VisionRig rig;
    // One meter step per 1536 samples (32 ms at 48 kHz), as the editor's tick would.
    for (int tick = 0; tick < 31; ++tick)
    {
        // 31 ticks of 1536 samples play about 0.99 s of a recorded bass riff. play returns false
        // when the file is missing, and the test then fails with its path.
        ASSERT_TRUE (bass_riff::play (rig.processor, tick * 1536 / 48000.0, 1536 / 48000.0))
            << "bass riff not found at " << bass_riff::file().getFullPathName();
        rig.panel.advanceMeters();
    }

    const auto& bands = rig.panel.getSmoothedBands();
    const auto& spectrum = rig.panel.getSmoothedSpectrum();
    EXPECT_GT (*std::max_element (bands.begin(), bands.end()), 0.2f);
    EXPECT_GT (*std::max_element (spectrum.begin(), spectrum.end()), 0.2f);

    // The curve lies well above the plot's floor, and the loudest band's meter is lit.
    const auto layout = rig.layout();
    const auto image = panel_test::render (rig.panel);
    // The plot without its bottom fifth, so pixels near the floor do not count.
    auto upperPlot = layout.plot.withTrimmedBottom (0.2f * layout.plot.getHeight()).getSmallestIntegerContainer();
    EXPECT_GT (panel_test::countPixels (image, upperPlot, panel_test::isMintLike), 50);

    // The meter of the loudest smoothed band must show lit segments, mint or pink.
    const auto loudest = (size_t) std::distance (bands.begin(), std::max_element (bands.begin(), bands.end()));
    const auto meter = layout.rows[loudest].meter.getSmallestIntegerContainer();
    EXPECT_GT (panel_test::countPixels (image, meter, [] (juce::Colour c) { return panel_test::isMintLike (c) || panel_test::isPinkLike (c); }), 20);
}

TEST (BassVisionComponent, MeterStepRepaintsOnlyWhenWhatIsShownChanges)
{
    ScopedUiLanguage english (0);
    VisionRig rig;
    // advanceMeters returns true only when what would be drawn changes.
    EXPECT_TRUE (rig.panel.advanceMeters());   // nothing shown yet
    for (int step = 0; step < 5; ++step)
        EXPECT_FALSE (rig.panel.advanceMeters());

    // A band rising: repaints while it moves, then settles with no more repaints
    // although the smoothed value still creeps by fractions of a tenth of a dB.
    rig.processor.analysis.bandLevels[2] = 0.5f;
    EXPECT_TRUE (rig.panel.advanceMeters());
    // lastRepaint keeps the last step that asked for a repaint. A value between 10 and 150 means
    // the rise is shown for a while and stops well before 200 steps.
    int lastRepaint = 0;
    for (int step = 1; step < 200; ++step)
        if (rig.panel.advanceMeters())
            lastRepaint = step;
    EXPECT_GT (lastRepaint, 10);
    EXPECT_LT (lastRepaint, 150);

    // The spectrum: less than a pixel of movement is not redrawn, more is.
    const float plotHeight = rig.layout().plot.getHeight();
    // One step moves the curve by about spectrumSmoothing · bin · plotHeight pixels. This bin
    // gives 0.5 px, which is not redrawn, and the next gives 10 px.
    rig.processor.analysis.spectrumBins[20] = 0.5f / (plotHeight * Panel::spectrumSmoothing);   // moves 0.5 px
    EXPECT_FALSE (rig.panel.advanceMeters());
    rig.processor.analysis.spectrumBins[20] = 10.0f / (plotHeight * Panel::spectrumSmoothing);
    EXPECT_TRUE (rig.panel.advanceMeters());

    // The no-signal message and the language are shown too.
    for (int step = 0; step < 100; ++step)
        rig.panel.advanceMeters();
    EXPECT_FALSE (rig.panel.advanceMeters());
    // Moving the input level to −40 dB changes what is shown once; the step after it sees nothing
    // new.
    rig.processor.analysis.inputLevelDb = -40.0f;
    EXPECT_TRUE (rig.panel.advanceMeters());
    EXPECT_FALSE (rig.panel.advanceMeters());
    {
        ScopedUiLanguage portuguese (1);
        // Switching the language alone asks for a repaint.
        EXPECT_TRUE (rig.panel.advanceMeters());
    }

    // A paint records what it drew.
    EXPECT_TRUE (rig.panel.advanceMeters());
    // −90 dB brings the no-signal message back, but the render before the next step records that
    // state, so the step has nothing new.
    rig.processor.analysis.inputLevelDb = -90.0f;
    panel_test::render (rig.panel);
    EXPECT_FALSE (rig.panel.advanceMeters());
}

TEST (BassVisionComponent, FallingPeakRepaintsWhenItsPixelMoves)
{
    VisionRig rig;
    // Band 4 is held at 1.0 for 60 steps and then at zero for 40, which leaves the falling marker
    // above the smoothed level.
    rig.processor.analysis.bandLevels[4] = 1.0f;
    for (int step = 0; step < 60; ++step)
        rig.panel.advanceMeters();
    rig.setBands (0.0f);
    for (int step = 0; step < 40; ++step)   // let the level fall away under the marker
        rig.panel.advanceMeters();

    const auto meter = rig.layout().rows[4].meter;
    int repaints = 0, pixelMoves = 0;
    for (int step = 0; step < 40; ++step)
    {
        // The marker's pixel column: the meter's x plus the peak fraction of its width, truncated
        // to int.
        const int before = (int) (meter.getX() + rig.panel.getPeakBands()[4] * meter.getWidth());
        const bool repainted = rig.panel.advanceMeters();
        const int after = (int) (meter.getX() + rig.panel.getPeakBands()[4] * meter.getWidth());
        repaints += repainted ? 1 : 0;
        pixelMoves += after != before ? 1 : 0;
        if (after != before)
        {
            EXPECT_TRUE (repainted) << step;
        }
    }
    EXPECT_GT (pixelMoves, 5);
    EXPECT_LT (pixelMoves, 40);   // a fall of 0.0055 per step is under a pixel of this meter
    // Repaints must happen exactly on the steps where the marker's pixel moves, and on no other
    // step.
    EXPECT_EQ (repaints, pixelMoves);
}

// The static layer is built by the first render and reused while the bands change. A language
// change rebuilds it, and so does changing back, so only the current language's layer is kept.
TEST (BassVisionComponent, StaticPartsAreDrawnOncePerLanguage)
{
    VisionRig rig;
    ScopedUiLanguage english (0);
    panel_test::render (rig.panel);
    rig.setBands (0.7f);
    for (int step = 0; step < 10; ++step)
    {
        rig.panel.advanceMeters();
        panel_test::render (rig.panel);
    }
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 1);
    {
        ScopedUiLanguage portuguese (1);
        panel_test::render (rig.panel);
    }
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 2);
    panel_test::render (rig.panel);
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 3);   // English again
}
} // namespace
