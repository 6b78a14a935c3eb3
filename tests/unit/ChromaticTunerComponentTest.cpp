/*
 * Tests TunerReading and ChromaticTunerComponent. TunerReading turns the display flag, the
 * presence of signal and a pitch into note, frequency and status texts, colours and a needle
 * position. The component reads level and pitch from the processor's analysis, keeps its power
 * button in step with the stored uiTunerDisplayEnabled property, and reports through refresh
 * whether what it shows changed. TunerRig places the tuner in a host of a chosen width so its UI
 * scale is known, and feed writes straight into the analysis atomics with no audio running.
 * Rendering checks snapshot the component and count pixels by hue.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatusPanelTestSupport.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/ChromaticTunerComponent.h"
#include "ui/panels/TunerReading.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

using namespace status_panel_test;

namespace
{
float centsAboveA3 (double cents)
{
    // 440 Hz × 2^(cents/1200); for example, +5 cents gives about 441.3 Hz.
    return (float) (440.0 * std::pow (2.0, cents / 1200.0));
}

// One table row: the inputs (on, signal, hz) followed by the texts and flags the reading must
// produce.
struct ReadingCase
{
    const char* name;
    bool on;
    bool signal;
    float hz;
    const char* note;
    const char* frequency;
    const char* status;
    bool pitchShown;
    bool inTune;
};

// The tuner in a top-level host of a chosen width, so that its scale is known.
struct TunerRig
{
    // The defaults, a 1380-wide host with a 460 by 150 tuner, are the size the tests treat as
    // scale 1.
    explicit TunerRig (int hostWidth = 1380, int width = 460, int height = 150)
    {
        host.setSize (hostWidth, 600);
        tuner = std::make_unique<ChromaticTunerComponent> (processor);
        host.addAndMakeVisible (*tuner);
        tuner->setBounds (0, 0, width, height);
    }

    // Nothing is processed: the component picks these values up on its next currentReading or
    // refresh.
    void feed (float levelDb, float hz)
    {
        processor.analysis.inputLevelDb.store (levelDb);
        processor.analysis.trackedPitchHz.store (hz);
    }

    ChromaticTunerComponent::Layout layout() const
    {
        // Recomputes the layout from the tuner's current bounds and the UI metrics for where it
        // sits.
        return ChromaticTunerComponent::layoutFor (tuner->getLocalBounds().toFloat(), uiMetricsFor (*tuner));
    }

    // Writes the property directly, without going through the button.
    void setStoredFlag (const juce::var& value) { processor.apvts.state.setProperty ("uiTunerDisplayEnabled", value, nullptr); }

    KelzorAudioProcessor processor;
    juce::Component host;
    std::unique_ptr<ChromaticTunerComponent> tuner;
};
} // namespace

TEST (TunerReading, NoteFrequencyCentsAndColoursForATableOfPitches)
{
    ScopedUiLanguage english (0);
    // Pitches at or below 20 Hz, zero and NaN all read as no signal, while 20.5 Hz is still named
    // E-1 at -8.6 cents. In tune needs less than 5 cents either way, so -4.9 passes and ±5 does
    // not.
    const ReadingCase cases[] = {
        { "no signal", true, false, 440.0f, "--", "NO SIGNAL", "PLAY A NOTE", false, false },
        { "no pitch", true, true, 0.0f, "--", "NO SIGNAL", "PLAY A NOTE", false, false },
        { "exactly 20 Hz", true, true, 20.0f, "--", "NO SIGNAL", "PLAY A NOTE", false, false },
        { "not a number", true, true, std::nanf (""), "--", "NO SIGNAL", "PLAY A NOTE", false, false },
        { "20.5 Hz", true, true, 20.5f, "E-1", "20.5 Hz", "-8.6 cents", true, false },
        { "41.2 Hz", true, true, 41.2f, "E0", "41.2 Hz", "-0.1 cents", true, true },
        { "440 Hz", true, true, 440.0f, "A3", "440.0 Hz", "0.0 cents", true, true },
        { "466.16 Hz, a hair flat", true, true, 466.16f, "A#3", "466.2 Hz", "0.0 cents", true, true },
        { "+5 cents", true, true, centsAboveA3 (5.0), "A3", "441.3 Hz", "5.0 cents", true, false },
        { "-5 cents", true, true, centsAboveA3 (-5.0), "A3", "438.7 Hz", "-5.0 cents", true, false },
        { "-4.9 cents", true, true, centsAboveA3 (-4.9), "A3", "438.8 Hz", "-4.9 cents", true, true },
        { "+46.6 cents", true, true, 452.0f, "A3", "452.0 Hz", "46.6 cents", true, false },
        { "display off", false, true, 440.0f, "OFF", "DISPLAY", "TRACKING REMAINS ACTIVE", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = TunerReading::compute (c.on, c.signal, c.hz);
        EXPECT_EQ (r.noteText, juce::String (c.note));
        EXPECT_EQ (r.frequencyText, juce::String (c.frequency));
        EXPECT_EQ (r.statusText, juce::String (c.status));
        EXPECT_EQ (r.pitchShown, c.pitchShown);
        EXPECT_EQ (r.inTune, c.inTune);

        // The note is grey when off, mint when in tune and white otherwise. The status is grey
        // whenever no pitch is shown.
        const auto expectedNote = ! c.on ? Palette::steelGrey : (c.inTune ? Palette::mintGlow : Palette::frostWhite);
        EXPECT_EQ (r.noteColour(), expectedNote);
        const auto expectedStatus = ! c.pitchShown ? Palette::steelGrey : (c.inTune ? Palette::mintGlow : Palette::hotPink);
        EXPECT_EQ (r.statusColour(), expectedStatus);
        // The needle colour is checked only when a pitch is shown.
        if (c.pitchShown)
        {
            EXPECT_EQ (r.needleColour(), c.inTune ? Palette::mintGlow : Palette::hotPink);
        }
    }
}

TEST (TunerReading, NeedleFollowsTheCentsAcrossTheScale)
{
    // The needle maps -50 to +50 cents onto 0 to 1: 0 cents gives 0.5, -25 gives 0.25 and +46.6
    // gives about 0.966.
    EXPECT_FLOAT_EQ (TunerReading::compute (true, true, 440.0f).needleFraction(), 0.5f);
    EXPECT_NEAR (TunerReading::compute (true, true, centsAboveA3 (-25.0)).needleFraction(), 0.25f, 1e-4f);
    EXPECT_NEAR (TunerReading::compute (true, true, 452.0f).needleFraction(), 0.9658f, 1e-3f);
    // Half a semitone away the nearest note changes, so the needle stays on the scale.
    for (double cents = -49.0; cents <= 49.0; cents += 7.0)
    {
        const auto r = TunerReading::compute (true, true, centsAboveA3 (cents));
        EXPECT_NEAR (r.cents, cents, 0.01) << cents;
        EXPECT_GE (r.needleFraction(), 0.0f);
        EXPECT_LE (r.needleFraction(), 1.0f);
    }
    // 60 cents above A3 is nearer A#3, so it reads as -40 cents from that note.
    EXPECT_NEAR (TunerReading::compute (true, true, centsAboveA3 (60.0)).cents, -40.0, 0.01);
}

TEST (TunerReading, PortugueseTexts)
{
    ScopedUiLanguage portuguese (1);
    const auto idle = TunerReading::compute (true, false, 0.0f);
    EXPECT_EQ (idle.frequencyText, juce::String::fromUTF8 ("SEM SINAL"));
    EXPECT_EQ (idle.statusText, juce::String::fromUTF8 ("TOQUE UMA NOTA"));

    const auto off = TunerReading::compute (false, true, 440.0f);
    EXPECT_EQ (off.noteText, "OFF");
    EXPECT_EQ (off.frequencyText, juce::String::fromUTF8 ("VISOR"));
    EXPECT_EQ (off.statusText, juce::String::fromUTF8 ("RASTREAMENTO CONTINUA ATIVO"));

    // The cents text is the same in both languages.
    EXPECT_EQ (TunerReading::compute (true, true, 440.0f).statusText, "0.0 cents");
}

TEST (ChromaticTunerComponent, ReadsTheProcessorsLevelAndPitch)
{
    ScopedUiLanguage english (0);
    TunerRig rig;
    // -20 dB counts as signal.
    rig.feed (-20.0f, 440.0f);
    EXPECT_EQ (rig.tuner->currentReading().noteText, "A3");

    // Exactly -72 dB is no signal: the pitch is ignored, the card stays on.
    rig.feed (-72.0f, 440.0f);
    const auto quiet = rig.tuner->currentReading();
    EXPECT_TRUE (quiet.displayOn);
    EXPECT_EQ (quiet.noteText, "--");
    EXPECT_EQ (quiet.noteColour(), Palette::frostWhite);
    EXPECT_EQ (quiet.frequencyText, "NO SIGNAL");
    EXPECT_EQ (quiet.statusText, "PLAY A NOTE");
    EXPECT_FALSE (quiet.pitchShown);
}

TEST (ChromaticTunerComponent, PowerButtonSizeAndPlaceFollowTheScale)
{
    struct Case
    {
        int hostWidth;
        int side, right, top;
    };
    // s = 0.55 (and below), 1 and 2: side 22, 25 and 28; 9 s from the right, 8 s from the top.
    for (const Case c : { Case { 500, 22, 5, 4 }, Case { 759, 22, 5, 4 }, Case { 1380, 25, 9, 8 }, Case { 2760, 28, 18, 16 },
                          Case { 4000, 28, 18, 16 } })
    {
        TunerRig rig (c.hostWidth, 460, 150);
        // The tuner sits at the host's origin, so the button's bounds are read in the tuner's own
        // coordinates.
        const auto b = rig.tuner->getPowerButton().getBounds();
        EXPECT_EQ (b.getWidth(), c.side) << c.hostWidth;
        EXPECT_EQ (b.getHeight(), c.side) << c.hostWidth;
        EXPECT_EQ (b.getRight(), 460 - c.right) << c.hostWidth;
        EXPECT_EQ (b.getY(), c.top) << c.hostWidth;
    }
}

TEST (ChromaticTunerComponent, PowerButtonIsAFocuslessToggleWithItsHelpText)
{
    TunerRig rig;
    auto& button = rig.tuner->getPowerButton();
    EXPECT_EQ (button.getName(), "Tuner display power");
    EXPECT_TRUE (button.getClickingTogglesState());
    // The button never takes keyboard focus, and it has a tooltip of its own, different from the
    // tuner's.
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_TRUE (button.getTooltip().isNotEmpty());
    EXPECT_TRUE (rig.tuner->getTooltip().isNotEmpty());
    EXPECT_NE (button.getTooltip(), rig.tuner->getTooltip());
}

TEST (ChromaticTunerComponent, StartsFromTheStoredFlagWithOnAsDefault)
{
    {
        TunerRig rig;
        // With no stored property, the display starts on.
        EXPECT_TRUE (rig.tuner->getPowerButton().getToggleState());
    }
    KelzorAudioProcessor processor;
    processor.apvts.state.setProperty ("uiTunerDisplayEnabled", false, nullptr);
    // A tuner with no host still reads the flag when it is constructed.
    ChromaticTunerComponent tuner (processor);
    EXPECT_FALSE (tuner.getPowerButton().getToggleState());
    EXPECT_FALSE (tuner.currentReading().displayOn);
}

TEST (ChromaticTunerComponent, EveryClickStoresTheFlagAndTellsTheHost)
{
    TunerRig rig;
    HostDisplayCounter host (rig.processor);
    auto& state = rig.processor.apvts.state;
    auto& button = rig.tuner->getPowerButton();

    button.triggerClick();
    // Runs the message loop briefly so any queued messages are delivered before the counts are
    // read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (button.getToggleState());
    ASSERT_TRUE (state.hasProperty ("uiTunerDisplayEnabled"));
    EXPECT_FALSE ((bool) state.getProperty ("uiTunerDisplayEnabled"));
    // Each click is reported to the host as exactly one non-parameter change and nothing else.
    EXPECT_EQ (host.nonParameterChanges, 1);
    EXPECT_EQ (host.otherChanges, 0);

    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE ((bool) state.getProperty ("uiTunerDisplayEnabled"));
    EXPECT_EQ (host.nonParameterChanges, 2);
    EXPECT_EQ (host.otherChanges, 0);
}

TEST (ChromaticTunerComponent, RefreshMirrorsTheStoredFlagOntoTheButton)
{
    TunerRig rig;
    HostDisplayCounter host (rig.processor);
    auto& button = rig.tuner->getPowerButton();

    rig.setStoredFlag (false);   // as a restored host state or a loaded preset would
    // refresh copies a present flag onto the button without telling the host.
    rig.tuner->refresh();
    EXPECT_FALSE (button.getToggleState());

    rig.processor.apvts.state.removeProperty ("uiTunerDisplayEnabled", nullptr);
    rig.tuner->refresh();
    EXPECT_FALSE (button.getToggleState()) << "an absent flag leaves the button as it is";

    rig.setStoredFlag (true);
    rig.tuner->refresh();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (host.nonParameterChanges + host.otherChanges, 0) << "mirroring is not a user action";
}

TEST (ChromaticTunerComponent, RefreshRepaintsOnlyWhenTheShownReadingChanges)
{
    ScopedUiLanguage english (0);
    TunerRig rig;
    rig.feed (-20.0f, 440.0f);
    // refresh returns true when what is shown changed; the first call always does.
    EXPECT_TRUE (rig.tuner->refresh()) << "first tick";
    EXPECT_FALSE (rig.tuner->refresh()) << "nothing changed";

    rig.feed (-25.0f, 440.0f);
    // -20 and -25 dB are both signal, so the shown reading is the same.
    EXPECT_FALSE (rig.tuner->refresh()) << "the level only counts as signal or none";
    rig.feed (-25.0f, 440.0004f);
    // 0.0004 Hz leaves the rounded texts alone and moves the needle by well under a pixel at this
    // size.
    EXPECT_FALSE (rig.tuner->refresh()) << "same texts, same needle pixel";
    rig.feed (-25.0f, 450.0f);
    EXPECT_TRUE (rig.tuner->refresh());
    rig.feed (-90.0f, 450.0f);
    EXPECT_TRUE (rig.tuner->refresh()) << "signal gone";
    rig.feed (-90.0f, 300.0f);
    EXPECT_FALSE (rig.tuner->refresh()) << "no signal: the pitch is not shown";

    {
        ScopedUiLanguage portuguese (1);
        // A language change alone alters the texts, and leaving the scope switches back, so both
        // calls report a change.
        EXPECT_TRUE (rig.tuner->refresh()) << "language";
    }
    EXPECT_TRUE (rig.tuner->refresh()) << "language back";

    // Display off: nothing but the flag changes what is shown.
    rig.setStoredFlag (false);
    EXPECT_TRUE (rig.tuner->refresh());
    for (const float hz : { 440.0f, 55.0f, 0.0f })
    {
        rig.feed (-10.0f, hz);
        // With the display off, neither level nor pitch changes what is shown.
        EXPECT_FALSE (rig.tuner->refresh()) << hz;
    }
    rig.setStoredFlag (true);
    EXPECT_TRUE (rig.tuner->refresh());
}

TEST (ChromaticTunerComponent, RefreshRepaintsWhenOnlyTheNeedlePixelMoves)
{
    // At s = 2 in a wide panel a tenth of a cent is more than a pixel.
    TunerRig rig (2760, 2000, 300);
    const float base = centsAboveA3 (10.0);
    rig.feed (-20.0f, base);
    rig.tuner->refresh();
    const auto layout = rig.layout();
    // The tick area must be over 1000 pixels wide, so a tenth of a cent (a thousandth of the
    // 100-cent scale) spans more than a pixel.
    ASSERT_GT (layout.tickArea.getWidth() / 1000.0f, 1.0f);

    // Find a pitch whose texts are the same but whose needle lands on another pixel.
    const auto shown = TunerReading::compute (true, true, base);
    float moved = base;
    // Steps through every float from base up to 0.1 % higher. It keeps the first one whose texts
    // match but whose needle rounds to another pixel column.
    for (float hz = base; hz < base * 1.001f; hz = std::nextafter (hz, 1000.0f))
    {
        const auto r = TunerReading::compute (true, true, hz);
        if (r.showsSameAs (shown)
            && std::lround (layout.needleCentre (r.needleFraction()).x)
                   != std::lround (layout.needleCentre (shown.needleFraction()).x))
        {
            moved = hz;
            break;
        }
    }
    ASSERT_NE (moved, base);
    rig.feed (-20.0f, moved);
    // A needle that moves by one pixel alone must make refresh report a change.
    EXPECT_TRUE (rig.tuner->refresh());
}

TEST (ChromaticTunerComponent, NeedleDotSitsOnTheScaleInTheReadingsColour)
{
    TunerRig rig;
    struct Case
    {
        double cents;
        juce::Colour colour;
    };
    // 30 and -40 cents are out of tune and drawn pink; -4.9 is in tune and drawn mint.
    for (const Case c : { Case { 30.0, Palette::hotPink }, Case { -4.9, Palette::mintGlow }, Case { -40.0, Palette::hotPink } })
    {
        SCOPED_TRACE (c.cents);
        rig.feed (-20.0f, centsAboveA3 (c.cents));
        const auto image = snapshot (*rig.tuner);
        const auto layout = rig.layout();
        const auto reading = rig.tuner->currentReading();
        // The pixel at the needle's centre is exactly the reading's colour.
        EXPECT_EQ (pixelAt (image, layout.needleCentre (reading.needleFraction())), c.colour);

        // Mirrored across the centre there is no dot.
        const auto mirrored = layout.needleCentre (1.0f - reading.needleFraction());
        // An 8 by 8 square around the mirrored position must hold no pink pixel.
        const auto around = juce::Rectangle<float> (8.0f, 8.0f).withCentre (mirrored).toNearestInt();
        EXPECT_EQ (countPixels (image, around, [] (juce::Colour p) { return isPinkish (p); }), 0);
    }
}

TEST (ChromaticTunerComponent, NoNeedleWithoutSignalAndADimmedScaleWhenOff)
{
    TunerRig rig;
    const auto layout = rig.layout();
    // The row of the needle, without the centre tick (which is mint while on).
    const auto needleRow = juce::Rectangle<float> (layout.tickArea.getX(), layout.midY - 4.0f,
                                                   layout.tickArea.getWidth(), 8.0f)
                               .toNearestInt();
    // Columns centreTickX - 1 through centreTickX + 1 are left out, so the mint centre tick is not
    // counted.
    const int centreTickX = (int) std::floor (layout.tickArea.getCentreX());
    auto accentOffCentre = [&] (juce::Colour p) { return isMintish (p) || isPinkish (p); };
    auto countOffCentre = [&] (const juce::Image& image) {
        return countPixels (image, needleRow.withRight (centreTickX - 1), accentOffCentre)
             + countPixels (image, needleRow.withLeft (centreTickX + 2), accentOffCentre);
    };

    rig.feed (-20.0f, centsAboveA3 (30.0));
    EXPECT_GT (countOffCentre (snapshot (*rig.tuner)), 0) << "the needle is found by this probe";

    rig.feed (-72.0f, centsAboveA3 (30.0));
    // -72 dB is no signal, so no needle is drawn.
    EXPECT_EQ (countOffCentre (snapshot (*rig.tuner)), 0);

    rig.feed (-20.0f, 20.0f);
    // 20 Hz is not shown as a pitch, so no needle is drawn.
    EXPECT_EQ (countOffCentre (snapshot (*rig.tuner)), 0);

    // Off: no accent anywhere on the scale or in the note column, not even the centre tick.
    rig.setStoredFlag (false);
    rig.tuner->refresh();
    rig.feed (-20.0f, centsAboveA3 (30.0));
    const auto off = snapshot (*rig.tuner);
    // With the display off, the scale, labels, note box and frequency box together must hold no
    // mint or pink pixel, even with a strong in-range pitch.
    const auto scaleAndText = layout.tickArea.getUnion (layout.labelStrip).getUnion (layout.noteBox)
                                  .getUnion (layout.frequencyBox).toNearestInt();
    EXPECT_EQ (countPixels (off, scaleAndText, accentOffCentre), 0);

    rig.setStoredFlag (true);
    rig.tuner->refresh();
    rig.feed (-20.0f, 440.0f);
    EXPECT_GT (countPixels (snapshot (*rig.tuner), layout.noteBox.toNearestInt(), [] (juce::Colour p) { return isMintish (p); }),
               0)
        << "an in-tune note is drawn in mint";
}

TEST (ChromaticTunerComponent, DrawsInsideItsBoundsAndNothingWhenEmpty)
{
    TunerRig rig (1380, 460, 150);
    rig.tuner->setTopLeftPosition (40, 30);
    rig.feed (-20.0f, 452.0f);
    // Snapshot of the host around the tuner placed at (40, 30), children included, at scale 1.
    const auto image = rig.host.createComponentSnapshot ({ 0, 0, 560, 240 }, true, 1.0f);
    const auto tunerArea = rig.tuner->getBounds();
    // More than half of the tuner's area is drawn, and nothing is drawn outside it.
    EXPECT_GT (countVisible (image, tunerArea), tunerArea.getWidth() * tunerArea.getHeight() / 2);
    EXPECT_EQ (countVisible (image, image.getBounds()), countVisible (image, tunerArea));

    // paint is called directly at zero size and must leave the image fully transparent.
    rig.tuner->setSize (0, 0);
    juce::Image empty (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (empty);
        rig.tuner->paint (g);
    }
    EXPECT_EQ (countVisible (empty, empty.getBounds()), 0);
}

TEST (TunerPowerButton, LitWhenOnAndDarkWhenOff)
{
    TunerRig rig (2760);
    auto& button = rig.tuner->getPowerButton();
    auto mint = [] (juce::Colour p) { return isMintish (p); };

    const auto on = snapshot (button);
    // When lit, more than three mint pixels show. When dark there are none, yet over a third of
    // the square is still drawn.
    EXPECT_GT (countPixels (on, on.getBounds(), mint), 3);

    button.setToggleState (false, juce::dontSendNotification);
    const auto off = snapshot (button);
    EXPECT_EQ (countPixels (off, off.getBounds(), mint), 0);
    EXPECT_GT (countVisible (off, off.getBounds()), off.getWidth() * off.getHeight() / 3) << "the disc is still drawn";
}

TEST (TunerPowerButton, SideFollowsTheScale)
{
    // The side grows from 22 at scale 0.55 to 25 at 1 and 28 at 2.
    EXPECT_EQ (TunerPowerButton::sideFor (0.55f), 22);
    EXPECT_EQ (TunerPowerButton::sideFor (1.0f), 25);
    EXPECT_EQ (TunerPowerButton::sideFor (2.0f), 28);
}

TEST (TunerPowerButton, GlowIsRoundBeyondTheButtonsSquare)
{
    TunerRig rig (2760);
    auto& button = rig.tuner->getPowerButton();
    const auto b = button.getBounds();
    // Beside the middle of the left edge the glow reaches beyond the button; as far
    // out diagonally, past the corner of its square, no ring reaches.
    const juce::Point<int> beside (b.getX() - 2, b.getCentreY());
    const juce::Point<int> corner (b.getX() - 4, b.getY() - 4);

    const auto on = snapshot (*rig.tuner);
    rig.setStoredFlag (false);
    rig.tuner->refresh();
    const auto off = snapshot (*rig.tuner);

    // Two pixels left of the middle of the edge, the green channel is more than 3 levels brighter
    // when on than when off.
    EXPECT_GT (on.getPixelAt (beside.x, beside.y).getGreen(), off.getPixelAt (beside.x, beside.y).getGreen() + 3);
    // Four pixels out diagonally from the corner, on and off agree within 2 levels, so the glow is
    // round, not square.
    EXPECT_TRUE (isNear (on.getPixelAt (corner.x, corner.y), off.getPixelAt (corner.x, corner.y), 2));
}
