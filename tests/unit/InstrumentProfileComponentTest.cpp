/*
 * Checks the instrument profile panel two ways: through Panel::rowReadings, which turns the
 * processor's analysis values into five row texts, bar fractions and a note colour without
 * painting, and through the pixels of the panel drawn by panel_test::render. ProfileRig owns a
 * processor, the panel built on it and a frame that gives the panel its bounds, and tests change
 * readings by writing the processor's analysis fields directly. Row bounds, help text by position
 * and what refresh compares against all follow the last paint, so tests that use them render
 * first. ScopedUiLanguage switches the text language for its enclosing block only.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/InstrumentProfileComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

namespace
{
using Panel = InstrumentProfileComponent;

// Members are built in declaration order, so the processor exists before the panel takes it and
// the panel exists before the frame lays it out; reordering them would hand the panel or the frame
// an object not yet built.
struct ProfileRig
{
    KelzorAudioProcessor processor;
    Panel panel { processor };
    panel_test::Frame frame;

    // The default 334 x 412 leaves room for all five rows; the short-panel test passes a 110-pixel
    // height instead, where every row comes out empty.
    explicit ProfileRig (juce::Rectangle<int> bounds = { 0, 0, 334, 412 }) : frame (panel, bounds) {}

    // Writes the five values the rows show; the panel sees them on its next rowReadings, refresh
    // or paint. Stability is in percent: 80 becomes "80.0%" and a bar of 0.8.
    void setReadings (float inputDb, float rangeDb, float noiseDb, float stability, float pitchHz)
    {
        auto& a = processor.analysis;
        a.inputLevelDb = inputDb;
        a.dynamicRangeDb = rangeDb;
        a.noiseFloorDb = noiseDb;
        a.trackingStability = stability;
        a.trackedPitchHz = pitchHz;
    }

    // Pure computation from the processor's values, so it needs no paint.
    Panel::RowReadings rows() const { return Panel::rowReadings (processor); }

    // Rebuilds the row layout from the panel's own bounds at scale 1 through the panel's static
    // helpers, so the track is known without reading it back from a paint. The row index must be
    // below the number of rectangles returned.
    juce::Rectangle<float> track (int row) const
    {
        const auto rows = Panel::rowRectangles (panel.getLocalBounds().toFloat(), makeUiMetrics (1.0f));
        return Panel::barTrack (rows[(size_t) row], 1.0f);
    }

    // Whether the bar of a row is lit at a fraction of its track's width (the
    // pixel row fully inside the 2.4-pixel track).
    static bool barLitAt (const juce::Image& image, juce::Rectangle<float> track, float fraction)
    {
        // The sample column lies the given fraction along the track, truncated: a track starting
        // at x = 20 and 200 wide gives x = 120 at 0.5.
        const int x = (int) (track.getX() + fraction * track.getWidth());
        // The last whole pixel row above the track's bottom edge: a bottom at 50.7 gives y = 49,
        // which covers 49 to 50 and lies inside a 2.4-pixel track starting at 48.3.
        const int y = (int) std::floor (track.getBottom()) - 1;
        const auto c = image.getPixelAt (x, y);
        return (int) c.getGreen() - (int) c.getRed() > 30;   // the bare track is grey (green - red about 10)
    }
};

// A fresh processor shows the floor values: -90 dB level and noise, 0 dB range, blank stability
// and the grey waiting note, with every bar empty both as a fraction and in pixels at 5% and at
// half of each track.
TEST (InstrumentProfileComponent, AtStartRowsShowMinusNinetyEmptyBarsAndWaitingInGrey)
{
    ProfileRig rig;
    const auto rows = rig.rows();
    EXPECT_EQ (rows.texts[0], "-90.0 dB");
    EXPECT_EQ (rows.texts[1], "0.0 dB");
    EXPECT_EQ (rows.texts[2], "-90.0 dB");
    EXPECT_EQ (rows.texts[3], "--");
    EXPECT_EQ (rows.texts[4], "WAITING");
    EXPECT_EQ (rows.noteColour, Palette::steelGrey);
    for (float bar : rows.bars)
        EXPECT_EQ (bar, 0.0f);

    const auto image = panel_test::render (rig.panel);
    for (int row = 0; row < Panel::numBars; ++row)
    {
        EXPECT_FALSE (ProfileRig::barLitAt (image, rig.track (row), 0.05f)) << row;
        EXPECT_FALSE (ProfileRig::barLitAt (image, rig.track (row), 0.5f)) << row;
    }
    // The note row carries no pink while there is no signal.
    EXPECT_EQ (panel_test::countPixels (image, rig.panel.getRowBounds()[4], panel_test::isPinkLike), 0);
}

// The cases pin each scale at a few points: the input bar is full at -18 dB, half at -54 dB and
// empty at -100 dB; the range bar is half at 15 dB and stays full past 30 dB; the noise bar is
// half at -65 dB and full at -20 dB.
TEST (InstrumentProfileComponent, BarFillsFollowTheirScales)
{
    struct Case { float input, range, noise; int row; float bar; };
    const Case cases[] = {
        { -18.0f, 0.0f, -90.0f, 0, 1.0f },  { -54.0f, 0.0f, -90.0f, 0, 0.5f },   { -100.0f, 0.0f, -90.0f, 0, 0.0f },
        { -90.0f, 15.0f, -90.0f, 1, 0.5f }, { -90.0f, 30.0f, -90.0f, 1, 1.0f },  { -90.0f, 45.0f, -90.0f, 1, 1.0f },
        { -90.0f, 0.0f, -65.0f, 2, 0.5f },  { -90.0f, 0.0f, -20.0f, 2, 1.0f },
    };
    // One rig serves all cases; each call sets every reading, so no case carries anything over
    // from the one before.
    ProfileRig rig;
    for (const auto& c : cases)
    {
        rig.setReadings (c.input, c.range, c.noise, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ (rig.rows().bars[(size_t) c.row], c.bar) << c.input << " " << c.range << " " << c.noise;
    }
}

// The pixel side of the scales: full input at -18 dB lights the track from 5% to 95%, and at -54
// dB input and 15 dB range both bars light at a quarter but not at three quarters, while the noise
// bar at -90 dB stays dark.
TEST (InstrumentProfileComponent, InputBarIsFullAtMinusEighteenAndHalfAtMinusFiftyFour)
{
    ProfileRig rig;
    rig.setReadings (-18.0f, 0.0f, -90.0f, 0.0f, 0.0f);
    auto image = panel_test::render (rig.panel);
    EXPECT_TRUE (ProfileRig::barLitAt (image, rig.track (0), 0.05f));
    EXPECT_TRUE (ProfileRig::barLitAt (image, rig.track (0), 0.95f));

    rig.setReadings (-54.0f, 15.0f, -90.0f, 0.0f, 0.0f);
    image = panel_test::render (rig.panel);
    for (int row : { 0, 1 })
    {
        EXPECT_TRUE (ProfileRig::barLitAt (image, rig.track (row), 0.25f)) << row;
        EXPECT_FALSE (ProfileRig::barLitAt (image, rig.track (row), 0.75f)) << row;
    }
    EXPECT_FALSE (ProfileRig::barLitAt (image, rig.track (2), 0.25f));
}

// -72 dB input is the cut-off and itself counts as no signal, hiding stability and the note even
// with a held 41.2 Hz pitch at 80% stability; a tenth of a decibel above it both appear, the note
// in pink.
TEST (InstrumentProfileComponent, ExactlyMinusSeventyTwoIsNoSignalEvenWithAHeldPitch)
{
    ProfileRig rig;
    rig.setReadings (-72.0f, 6.0f, -80.0f, 80.0f, 41.2f);
    auto rows = rig.rows();
    EXPECT_EQ (rows.texts[3], "--");
    EXPECT_EQ (rows.bars[3], 0.0f);
    EXPECT_EQ (rows.texts[4], "WAITING");
    EXPECT_EQ (rows.noteColour, Palette::steelGrey);

    rig.setReadings (-71.9f, 6.0f, -80.0f, 80.0f, 41.2f);
    rows = rig.rows();
    EXPECT_EQ (rows.texts[3], "80.0%");
    EXPECT_FLOAT_EQ (rows.bars[3], 0.8f);
    EXPECT_EQ (rows.texts[4], "E0  41.2 Hz");
    EXPECT_EQ (rows.noteColour, Palette::hotPink);

    const auto image = panel_test::render (rig.panel);
    // Compare with the start, where the note row holds no pink at all.
    EXPECT_GT (panel_test::countPixels (image, rig.panel.getRowBounds()[4], panel_test::isPinkLike), 10);
    // The 0.8 stability bar lights at 70% of its track and not at 90%.
    EXPECT_TRUE (ProfileRig::barLitAt (image, rig.track (3), 0.7f));
    EXPECT_FALSE (ProfileRig::barLitAt (image, rig.track (3), 0.9f));
}

// The pitch limit is exclusive: exactly 20 Hz still waits, while 20.5 Hz is shown with its note.
TEST (InstrumentProfileComponent, PitchMustBeAboveTwentyHertz)
{
    ProfileRig rig;
    rig.setReadings (-30.0f, 6.0f, -80.0f, 50.0f, 20.0f);
    EXPECT_EQ (rig.rows().texts[4], "WAITING");
    rig.setReadings (-30.0f, 6.0f, -80.0f, 50.0f, 20.5f);
    EXPECT_EQ (rig.rows().texts[4], "E-1  20.5 Hz");
}

// -0.04 rounds to zero and -0.0 is shown without its sign, so no row reads "-0.0"; -18.25 rounds
// away from zero to -18.3.
TEST (InstrumentProfileComponent, NumbersRoundHalfAwayFromZeroAndNeverShowMinusZero)
{
    ProfileRig rig;
    rig.setReadings (-0.04f, -0.0f, -18.25f, -0.04f, 0.0f);
    const auto rows = rig.rows();
    EXPECT_EQ (rows.texts[0], "0.0 dB");
    EXPECT_EQ (rows.texts[1], "0.0 dB");
    EXPECT_EQ (rows.texts[2], "-18.3 dB");
    EXPECT_EQ (rows.texts[3], "0.0%");
    for (const auto& text : rows.texts)
        EXPECT_FALSE (text.contains ("-0.0")) << text;
}

TEST (InstrumentProfileComponent, TextsInBothLanguages)
{
    {
        // Index 1 gives the Portuguese texts for rows, labels and both titles; once this scope
        // ends, the same calls give English again.
        ScopedUiLanguage portuguese (1);
        ProfileRig rig;
        EXPECT_EQ (rig.rows().texts[4], juce::String::fromUTF8 ("AGUARDANDO"));
        EXPECT_EQ (Panel::rowLabel (0), juce::String::fromUTF8 ("NÍVEL DE ENTRADA"));
        EXPECT_EQ (Panel::rowLabel (3), juce::String::fromUTF8 ("ESTABILIDADE DO RASTREAMENTO"));
        EXPECT_EQ (Panel::titleText (false), "PERFIL DO INSTRUMENTO");
        EXPECT_EQ (Panel::titleText (true), "PERFIL DO INSTRUMENTO / APRENDIDO");
    }
    EXPECT_EQ (Panel::rowLabel (4), "DETECTED NOTE");
    EXPECT_EQ (Panel::titleText (false), "INSTRUMENT PROFILE");
    EXPECT_EQ (Panel::titleText (true), "INSTRUMENT PROFILE / LEARNED");
}

TEST (InstrumentProfileComponent, HelpTextFollowsTheRowsOfTheLastPaint)
{
    // Help text is hit-tested against the row bounds recorded by the last paint, with the general
    // panel text everywhere else; the tooltip carries the general text.
    ScopedUiLanguage english (0);
    ProfileRig rig;
    const auto general = rig.panel.helpTextAt ({ 5, 5 });
    EXPECT_TRUE (general.startsWith ("INSTRUMENT PROFILE / Telemetry\n")) << general;

    // Before the first paint every position gives the general text.
    EXPECT_EQ (rig.panel.helpTextAt ({ 160, 100 }), general);
    EXPECT_EQ (rig.panel.getTooltip(), general);

    // From this paint on, positions inside a row give that row's text.
    panel_test::render (rig.panel);
    const char* titles[] = { "INPUT LEVEL / Measured level", "DYNAMIC RANGE / Peak minus average",
                             "NOISE FLOOR / Noise estimate", "TRACKING STABILITY / Confidence",
                             "DETECTED NOTE / Note and frequency" };
    const auto& rows = rig.panel.getRowBounds();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        ASSERT_FALSE (rows[i].isEmpty()) << i;
        EXPECT_TRUE (rig.panel.helpTextAt (rows[i].getCentre()).startsWith (juce::String (titles[i]) + "\n")) << i;
        // Rows include their top-left corner, so a point on a row's top edge belongs to that row.
        EXPECT_TRUE (rig.panel.helpTextAt (rows[i].getTopLeft()).startsWith (titles[i])) << i;
    }
    // Right and bottom edges belong to the next area.
    EXPECT_EQ (rig.panel.helpTextAt ({ rows[0].getRight(), rows[0].getCentreY() }), general);
    // The top edge of row 1 goes to row 1, not to the bottom of row 0.
    EXPECT_TRUE (rig.panel.helpTextAt ({ rows[0].getX(), rows[1].getY() }).startsWith (titles[1]));
    EXPECT_EQ (rig.panel.helpTextAt ({ 5, 5 }), general);
    // Ten pixels below the last row falls back to the general text.
    EXPECT_EQ (rig.panel.helpTextAt ({ rows[4].getCentreX(), rows[4].getBottom() + 10 }), general);

    {
        // The language switch takes effect without another paint, since the row bounds from the
        // earlier render still apply; the title before the slash stays English while the rest is
        // Portuguese.
        ScopedUiLanguage portuguese (1);
        const auto row0 = rig.panel.helpTextAt (rows[0].getCentre());
        EXPECT_TRUE (row0.startsWith (juce::String::fromUTF8 ("INPUT LEVEL / Nível medido\nO QUE É: Nível RMS"))) << row0;
        EXPECT_TRUE (rig.panel.helpTextAt ({ 5, 5 }).startsWith ("INSTRUMENT PROFILE / Telemetria\n"));
        EXPECT_TRUE (rig.panel.helpTextAt (rows[4].getCentre()).contains ("O afinador abaixo mostra o desvio em cents."));
    }
}

TEST (InstrumentProfileComponent, AVeryShortPanelHasEmptyRows)
{
    ScopedUiLanguage english (0);
    // At 110 pixels high no row fits, so every recorded row is empty and every height down the
    // panel, sampled every 5 pixels, gives the general text.
    ProfileRig rig ({ 0, 0, 334, 110 });
    panel_test::render (rig.panel);
    for (const auto& row : rig.panel.getRowBounds())
        EXPECT_TRUE (row.isEmpty());
    for (int y = 0; y < 110; y += 5)
        EXPECT_TRUE (rig.panel.helpTextAt ({ 160, y }).startsWith ("INSTRUMENT PROFILE / Telemetry"));
}

TEST (InstrumentProfileComponent, RefreshRepaintsOnlyWhenWhatIsShownChanges)
{
    ScopedUiLanguage english (0);
    ProfileRig rig;
    // refresh returns true only when what the panel would show differs from what it last showed or
    // painted, and it records the new state, so a second call with nothing changed returns false.
    EXPECT_TRUE (rig.panel.refresh());    // nothing shown yet
    EXPECT_FALSE (rig.panel.refresh());

    rig.processor.analysis.inputLevelDb = -89.97f;   // still "-90.0 dB" and an empty bar
    EXPECT_FALSE (rig.panel.refresh());
    // -89.9 gives the text "-89.9 dB", which differs from what is shown, so there is something
    // new.
    rig.processor.analysis.inputLevelDb = -89.9f;
    EXPECT_TRUE (rig.panel.refresh());
    EXPECT_FALSE (rig.panel.refresh());

    rig.setReadings (-30.0f, 6.0f, -80.0f, 50.0f, 41.2f);
    EXPECT_TRUE (rig.panel.refresh());
    rig.processor.analysis.trackedPitchHz = 41.21f;   // same note, same tenth
    rig.processor.analysis.trackingStability = 50.04f;
    EXPECT_FALSE (rig.panel.refresh());
    // 41.3 Hz changes the shown tenth of a hertz.
    rig.processor.analysis.trackedPitchHz = 41.3f;
    EXPECT_TRUE (rig.panel.refresh());

    // The learned flag changes the title.
    rig.processor.analysis.learnedProfileReady = true;
    EXPECT_TRUE (rig.panel.refresh());
    {
        ScopedUiLanguage portuguese (1);
        // Switching the language changes every text; leaving the scope switches back, which is a
        // change again.
        EXPECT_TRUE (rig.panel.refresh());
        EXPECT_FALSE (rig.panel.refresh());
    }
    EXPECT_TRUE (rig.panel.refresh());

    // A paint records what it drew: nothing new to show afterwards.
    rig.processor.analysis.noiseFloorDb = -70.0f;
    panel_test::render (rig.panel);
    EXPECT_FALSE (rig.panel.refresh());
}

TEST (InstrumentProfileComponent, StaticPartsAreDrawnOncePerLanguageAndLearnedState)
{
    ScopedUiLanguage english (0);
    ProfileRig rig;
    // The parts that depend only on the language and the learned flag are drawn into a kept layer:
    // three renders with different readings rebuild it once, the learned flag causes a second
    // rebuild and Portuguese a third.
    const auto plain = panel_test::render (rig.panel);
    rig.setReadings (-30.0f, 12.0f, -60.0f, 70.0f, 55.0f);
    panel_test::render (rig.panel);
    rig.setReadings (-20.0f, 18.0f, -50.0f, 90.0f, 110.0f);
    panel_test::render (rig.panel);
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 1);

    rig.processor.analysis.learnedProfileReady = true;
    // Putting the readings back to their start values makes the rows match the first render, so
    // differences in the header come from the learned state alone.
    rig.setReadings (-90.0f, 0.0f, -90.0f, 0.0f, 0.0f);
    const auto learned = panel_test::render (rig.panel);
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 2);

    // The learned title and highlight change the header strip.
    const int headerHeight = 47;
    // Counts the differing pixels over the full width of the top 47 rows.
    int differing = 0;
    for (int y = 0; y < headerHeight; ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            differing += plain.getPixelAt (x, y) != learned.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 50);

    {
        ScopedUiLanguage portuguese (1);
        panel_test::render (rig.panel);
    }
    EXPECT_EQ (rig.panel.staticLayerRebuilds(), 3);
}
} // namespace
