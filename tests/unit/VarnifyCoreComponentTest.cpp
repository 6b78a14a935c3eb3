/*
 * Tests the adaptive-core panel through a rig that owns a processor, a panel bound to it and a
 * test frame that sizes it. Each test writes the processor's analysis fields or parameters
 * directly, then ticks the panel with advanceAnimation so that its status, readouts, colours or
 * rendered pixels reflect them. Picture tests render the panel to an image and count pixels by
 * colour inside regions worked out from the panel's own layout, so they follow the layout rather
 * than fixed coordinates. A bass riff helper feeds real audio for the lit-picture test, and a
 * cache rebuild counter checks that still parts are drawn once per layout.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "ProcessorFixture.h"
#include "engine/KelzorAudioProcessor.h"
#include "support/BassRiff.h"
#include "ui/panels/VarnifyCoreComponent.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

namespace
{
using Panel = VarnifyCoreComponent;

// Members are built in declaration order, so the processor exists before the panel is constructed
// from it, and the frame, built last, receives the finished panel together with the bounds and
// parent width.
struct CoreRig
{
    KelzorAudioProcessor processor;
    Panel panel { processor };
    panel_test::Frame frame;

    // The parent width drives the layout scale: ScaleFollowsTheEditorWidth uses 690 and 2760, and
    // every other test keeps this default.
    explicit CoreRig (juce::Rectangle<int> bounds = { 0, 0, 642, 502 }, int parentWidth = 1380)
        : frame (panel, bounds, parentWidth) {}

    // Builds a mouse-down with no modifiers and a click count of 1 at a fixed point, then hands it
    // straight to mouseDown, so the core toggles without any real desktop input.
    void press()
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at (100.0f, 100.0f);
        const auto now = juce::Time::getCurrentTime();
        panel.mouseDown (juce::MouseEvent (source, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &panel, &panel, now, at, now, 1, false));
    }

    // Each step is one animation tick of dt seconds, which is 0.033 s unless given.
    void steps (int count, float dt = 0.033f)
    {
        for (int i = 0; i < count; ++i)
            panel.advanceAnimation (dt);
    }

    // Plays the riff in steps of one editor tick, advancing the animation after each.
    bool play (double fromSeconds, double seconds)
    {
        // t counts riff time in 0.032 s chunks, so a 3 s run takes about 94 chunks, and the
        // animation is advanced by 0.033 s after each one.
        for (double t = 0.0; t < seconds; t += 0.032)
        {
            // A false result returns at once, which lets the caller print the riff file path in
            // its assertion message.
            if (! bass_riff::play (processor, fromSeconds + t, 0.032))
                return false;
            panel.advanceAnimation (0.033f);
        }
        return true;
    }

    const CoreLayout& layout() const { return panel.getAnimation().getLayout(); }
};

// Entries line up index by index with derivedAtFullBands.
const char* const derivedIds[14] = { "grit", "power", "soul", "submix", "eqsub", "eqbody", "eqlowmid",
                                     "eqpresence", "eqair", "texture", "weight", "motion", "space", "blend" };
// Normalised values with every band at 1.
const float derivedAtFullBands[14] = { 0.08f, 0.45f, 0.83f, 0.18f, 0.2816f, 0.2816f, 0.2816f, 0.2816f, 0.2816f,
                                       0.34f, 0.42f, 0.52f, 0.42f, 0.74f };

// The middle of the line where the word VARNIFY is written, inside the focus disc.
juce::Rectangle<int> wordBox (juce::Rectangle<float> f)
{
    // The box runs from 30% to 70% of the focus width and from 69% to 79% of its height, so a
    // focus area at (100, 100) of size 200 gives (160, 238, 80, 20).
    return { (int) (f.getX() + 0.3f * f.getWidth()), (int) (f.getY() + 0.69f * f.getHeight()), (int) (0.4f * f.getWidth()),
             (int) (0.1f * f.getHeight()) };
}

// Pixels that differ noticeably between two pictures within an area.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // A pixel counts when the summed absolute R, G and B differences exceed 24: a change of 10 in
    // each channel sums to 30 and counts, while 8 in each sums to 24 and does not.
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            n += std::abs ((int) p.getRed() - (int) q.getRed()) + std::abs ((int) p.getGreen() - (int) q.getGreen())
                         + std::abs ((int) p.getBlue() - (int) q.getBlue()) > 24 ? 1 : 0;
        }
    return n;
}
} // namespace

// The core starts enabled. The first press turns it off, the second turns it on and derives the
// fourteen values from the band levels, and the third turns it off again.
TEST (VarnifyCoreComponent, PressTogglesTheAdaptiveCoreAndSwitchingOnDerivesFourteenValues)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    ASSERT_TRUE (rig.processor.isVarnifyEnabled());
    EXPECT_EQ (rig.panel.statusText(), "WAITING FOR INPUT");

    // Bands are set before any press, so the switch-on press derives from all bands at 1, and the
    // results are checked against derivedAtFullBands within 1e-4.
    for (auto& band : rig.processor.analysis.bandLevels)
        band = 1.0f;
    rig.press();
    EXPECT_FALSE (rig.processor.isVarnifyEnabled());
    EXPECT_EQ (rig.panel.statusText(), "MANUAL / CLICK TO ANALYZE");
    for (const char* id : derivedIds)   // switching off leaves the parameters alone
        EXPECT_EQ (rig.processor.apvts.getParameter (id)->getValue(),
                   rig.processor.apvts.getParameter (id)->getDefaultValue()) << id;

    rig.press();
    EXPECT_TRUE (rig.processor.isVarnifyEnabled());
    for (int k = 0; k < 14; ++k)
        EXPECT_NEAR (rig.processor.apvts.getParameter (derivedIds[k])->getValue(), derivedAtFullBands[k], 1.0e-4f) << derivedIds[k];

    // The second language applies for the rest of the test. The third press switches the core off,
    // so the manual status appears in that language.
    ScopedUiLanguage portuguese (1);
    rig.press();
    EXPECT_EQ (rig.panel.statusText(), juce::String::fromUTF8 ("MANUAL / CLIQUE PARA ANALISAR"));
}

// Readouts show "--" until analysis values arrive. After one tick they are formatted to one
// decimal: -18.25 becomes "-18.3 dB", 7.04 becomes "7.0 dB" and 87.34 becomes "87.3%".
TEST (VarnifyCoreComponent, StatusAndReadoutsFollowTheAnalysis)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    for (int k = 0; k < VarnifyCoreTexts::numReadouts; ++k)
        EXPECT_EQ (rig.panel.readoutText (k), "--");

    auto& a = rig.processor.analysis;
    a.inputLevelDb = -18.25f;
    a.dynamicRangeDb = 7.04f;
    a.trackingStability = 87.34f;
    rig.steps (1);
    EXPECT_EQ (rig.panel.statusText(), "ANALYZING / SIGNAL LOCKED");
    EXPECT_EQ (rig.panel.readoutText (VarnifyCoreTexts::input), "-18.3 dB");
    EXPECT_EQ (rig.panel.readoutText (VarnifyCoreTexts::dynamic), "7.0 dB");
    EXPECT_EQ (rig.panel.readoutText (VarnifyCoreTexts::stability), "87.3%");

    // While learning, the progress 0.25 shows as 25.0% and the accent is mint. One tick after
    // learning stops, the accent is pink again.
    a.learnToneActive = true;
    a.learnProgress = 0.25f;
    rig.steps (1);
    EXPECT_EQ (rig.panel.statusText(), "LEARNING / 25.0%");
    EXPECT_EQ (rig.panel.accentColour(), Palette::mintGlow);
    a.learnToneActive = false;
    rig.steps (1);
    EXPECT_EQ (rig.panel.accentColour(), Palette::hotPink);

    // modeColour is read right after the parameter is set, with no tick in between: mode 0 gives
    // mint and mode 2 gives pink.
    testing_support::setPlain (rig.processor, "mode", 0.0f);
    EXPECT_EQ (rig.panel.modeColour(), Palette::mintGlow);
    testing_support::setPlain (rig.processor, "mode", 2.0f);
    EXPECT_EQ (rig.panel.modeColour(), Palette::hotPink);
}

// With no signal, 60 ticks report a repaint only 10 times, once every sixth tick. Once
// inputLevelDb is -30, every tick reports one.
TEST (VarnifyCoreComponent, IdlePanelRepaintsOnEverySixthTick)
{
    CoreRig rig;
    rig.frame.parent.setVisible (true);
    int moved = 0;
    for (int tick = 0; tick < 60; ++tick)
        moved += rig.panel.advanceAnimation (0.033f) ? 1 : 0;
    EXPECT_EQ (moved, 10);

    rig.processor.analysis.inputLevelDb = -30.0f;
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_TRUE (rig.panel.advanceAnimation (0.033f));
}

// The tooltip is the shared help text, the panel is opaque and it shows a pointing-hand cursor.
TEST (VarnifyCoreComponent, HelpTextCursorAndOpacity)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    EXPECT_EQ (rig.panel.getTooltip(), helpTextForVarnifyCore());
    EXPECT_TRUE (rig.panel.isOpaque());
    EXPECT_EQ (rig.panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

// After 12 silent ticks the picture must have no transparent pixel, the right outline colours in
// the flow row, a pink title word and no particles.
TEST (VarnifyCoreComponent, SilentPictureShowsTheRestingCoreAndTheFlowRow)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    rig.steps (12);
    const auto image = panel_test::render (rig.panel);
    const auto& l = rig.layout();

    // Opaque everywhere.
    EXPECT_EQ (panel_test::countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() < 255; }), 0);

    // The flow row: mint outlines for YOU, ENGINE and FINAL SOUND, pink for VARNIFY and DNA.
    const auto strip = l.bottomStripArea.toNearestInt();
    // Cell k is the flow cell box at scale 1, grown by 1 pixel so that the outline's edge is
    // inside it. Cell 0 needs more than 40 mint-leaning pixels. Cell 1 needs more than 40
    // pink-leaning pixels and no mint-leaning ones.
    const auto cell = [&] (int k) { return CoreTextPainter::flowCellBox (k, l.bottomStripArea, 1.0f).toNearestInt().expanded (1); };
    EXPECT_GT (panel_test::countPixels (image, cell (0), [] (juce::Colour c) { return (int) c.getGreen() - (int) c.getRed() > 25; }), 40);
    EXPECT_GT (panel_test::countPixels (image, cell (1), [] (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen() > 25; }), 40);
    EXPECT_EQ (panel_test::countPixels (image, cell (1), [] (juce::Colour c) { return (int) c.getGreen() - (int) c.getRed() > 25; }), 0);
    EXPECT_GT (strip.getWidth(), 0);

    // The word VARNIFY in the pink accent inside the focus disc.
    const auto f = l.focusArea;
    const auto word = wordBox (f);
    EXPECT_GT (panel_test::countPixels (image, word, panel_test::isPinkLike), 30);
    EXPECT_EQ (panel_test::countPixels (image, word, panel_test::isMintLike), 0);

    // No particles without signal: the sides of the drawing area away from the
    // waveform and the readouts hold only the card.
    const auto v = l.visualArea;
    // The side band starts 4 pixels inside the visual area's left edge and ends 30 pixels short of
    // the core, over 42% to 62% of the area's height. An 8-pixel row across the centre is
    // subtracted because the waveform runs through it.
    const juce::Rectangle<int> side ((int) v.getX() + 4, (int) (v.getY() + 0.42f * v.getHeight()), (int) (l.coreArea.getX() - v.getX()) - 30,
                                     (int) (0.2f * v.getHeight()));
    const auto centreRow = juce::Rectangle<int> (side.getX(), (int) l.centre().y - 4, side.getWidth(), 8);
    const int lit = panel_test::countPixels (image, side, [] (juce::Colour c) { return c.getBrightness() > 0.35f; })
                    - panel_test::countPixels (image, centreRow, [] (juce::Colour c) { return c.getBrightness() > 0.35f; });
    EXPECT_EQ (lit, 0);
}

// Four ticks with learning active must turn the title word fully mint, with no pink pixels left.
TEST (VarnifyCoreComponent, LearningTurnsTheAccentMint)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    rig.processor.analysis.learnToneActive = true;
    rig.steps (4);
    const auto image = panel_test::render (rig.panel);
    const auto f = rig.layout().focusArea;
    const auto word = wordBox (f);
    EXPECT_GT (panel_test::countPixels (image, word, panel_test::isMintLike), 30);
    EXPECT_EQ (panel_test::countPixels (image, word, panel_test::isPinkLike), 0);
}

// The same spot is rendered with mode 0 and mode 1 without a tick in between. More than 6 of its
// 36 pixels must be greener under mode 0, and more than 6 must be redder under mode 1.
TEST (VarnifyCoreComponent, ModeColoursTheModeRing)
{
    CoreRig rig;
    rig.steps (6);
    const auto& l = rig.layout();
    // A spot on the mode ring, 7 units outside the inner ring, straight left of the centre.
    const juce::Rectangle<int> spot ((int) (l.innerRingArea.getX() - 8.0f), (int) l.centre().y - 20, 3, 12);

    testing_support::setPlain (rig.processor, "mode", 0.0f);
    const auto live = panel_test::render (rig.panel);
    testing_support::setPlain (rig.processor, "mode", 1.0f);
    const auto synth = panel_test::render (rig.panel);
    int greener = 0, redder = 0;
    for (int y = spot.getY(); y < spot.getBottom(); ++y)
        for (int x = spot.getX(); x < spot.getRight(); ++x)
        {
            greener += live.getPixelAt (x, y).getGreen() > synth.getPixelAt (x, y).getGreen() + 8 ? 1 : 0;
            redder += synth.getPixelAt (x, y).getRed() > live.getPixelAt (x, y).getRed() + 8 ? 1 : 0;
        }
    EXPECT_GT (greener, 6);
    EXPECT_GT (redder, 6);
}

// A silent picture taken after 6 ticks is compared with one taken after 3 s of the riff. On top of
// the meters, readouts, pitch text, band arcs and orbit phase, both sides of the core must change
// in more than 200 pixels.
TEST (VarnifyCoreComponent, BassRiffLightsThePicture)
{
    ScopedUiLanguage english (0);
    CoreRig rig;
    rig.steps (6);
    const auto silent = panel_test::render (rig.panel);

    // A false result here means the riff could not be played, so the message names the file path.
    ASSERT_TRUE (rig.play (0.0, 3.0)) << "bass riff not found at " << bass_riff::file().getFullPathName();
    const auto& anim = rig.panel.getAnimation();
    EXPECT_TRUE (anim.isSignalPresent());
    EXPECT_GT (anim.getMeters().energy, 0.2f);
    EXPECT_EQ (rig.panel.statusText(), "ANALYZING / SIGNAL LOCKED");
    for (int k = 0; k < VarnifyCoreTexts::numReadouts; ++k)
        EXPECT_NE (rig.panel.readoutText (k), "--") << k;
    EXPECT_NE (VarnifyCoreTexts::pitchText (true, anim.getMeters().pitchHz), "PITCH  --");
    int arcs = 0;
    for (const auto& arc : anim.getPaths().bandArcPaths)
        arcs += arc.isEmpty() ? 0 : 1;
    EXPECT_GT (arcs, 0);
    // After 3 s of audio the orbit phase must have moved past 0.5.
    EXPECT_GT (anim.getPhases().orbitPhase(), 0.5);

    // Particles stream out beside the core, nodes light up around it.
    const auto playing = panel_test::render (rig.panel);
    const auto& l = rig.layout();
    const auto v = l.visualArea.toNearestInt();
    // The left and right regions span the visual area's full height, from its edges up to the
    // core's left and right sides.
    const juce::Rectangle<int> left (v.getX(), v.getY(), (int) l.coreArea.getX() - v.getX(), v.getHeight());
    const juce::Rectangle<int> right ((int) l.coreArea.getRight(), v.getY(), v.getRight() - (int) l.coreArea.getRight(), v.getHeight());
    EXPECT_GT (differingPixels (silent, playing, left), 200);
    EXPECT_GT (differingPixels (silent, playing, right), 200);
    // The flow row does not move with the audio.
    EXPECT_EQ (differingPixels (silent, playing, l.bottomStripArea.toNearestInt().reduced (2)), 0);
}

// After 10 ticks with a signal and one render, at least one cached picture exists. Twenty more
// frames of a changing waveform must not rebuild any of them, a resize must rebuild, and a
// language change must add exactly two rebuilds.
TEST (VarnifyCoreComponent, StillPartsAreDrawnOncePerLayout)
{
    CoreRig rig;
    rig.processor.analysis.inputLevelDb = -20.0f;
    rig.processor.analysis.trackingStability = 60.0f;
    rig.steps (10);
    panel_test::render (rig.panel);   // the scales' lit pictures are made once something is lit
    const int afterFirst = rig.panel.cacheRebuilds();
    EXPECT_GT (afterFirst, 0);
    for (int frame = 0; frame < 20; ++frame)
    {
        // Indexes 0 to 19 of the scope buffer are set to 0.5, one per frame, so the waveform
        // changes on every frame.
        rig.processor.analysis.scopeSamples[(size_t) frame] = 0.5f;
        rig.panel.advanceAnimation (0.033f);
        panel_test::render (rig.panel);
    }
    EXPECT_EQ (rig.panel.cacheRebuilds(), afterFirst);

    // A new size, or a new language for the title and flow row, draws them again.
    rig.panel.setBounds (0, 0, 700, 520);
    panel_test::render (rig.panel);
    EXPECT_GT (rig.panel.cacheRebuilds(), afterFirst);
    const int afterResize = rig.panel.cacheRebuilds();
    {
        ScopedUiLanguage portuguese (1);
        panel_test::render (rig.panel);
    }
    EXPECT_EQ (rig.panel.cacheRebuilds(), afterResize + 2);   // the card and the flow row
}

// Covers empty, tiny and short bounds. No focus area below a width of 100, no outer wave path
// without a focus area, and an opaque pixel at the top row's middle whenever the bounds are
// non-empty.
TEST (VarnifyCoreComponent, PanelWithoutRoomPaintsWithoutFault)
{
    for (auto bounds : { juce::Rectangle<int> (0, 0, 0, 0), juce::Rectangle<int> (0, 0, 30, 20), juce::Rectangle<int> (0, 0, 200, 90) })
    {
        CoreRig rig (bounds);
        rig.processor.analysis.inputLevelDb = -20.0f;
        rig.steps (3);
        const auto image = panel_test::render (rig.panel);
        EXPECT_FALSE (rig.layout().hasFocusArea() && bounds.getWidth() < 100);
        EXPECT_TRUE (rig.panel.getAnimation().getPaths().outerWavePath.isEmpty() || rig.layout().hasFocusArea());
        if (! bounds.isEmpty())
        {
            EXPECT_EQ (image.getPixelAt (bounds.getWidth() / 2, 1).getAlpha(), 255);
        }
    }
}

// With the same panel bounds, a parent width of 690 gives a scale of 0.55 and 2760 gives 2.0. The
// visual area's x is 12 units times the scale, which is 6.6 at 0.55.
TEST (VarnifyCoreComponent, ScaleFollowsTheEditorWidth)
{
    CoreRig small ({ 0, 0, 642, 502 }, 690);
    CoreRig large ({ 0, 0, 642, 502 }, 2760);
    EXPECT_FLOAT_EQ (small.layout().scale, 0.55f);
    EXPECT_FLOAT_EQ (large.layout().scale, 2.0f);
    EXPECT_FLOAT_EQ (small.layout().visualArea.getX(), 12.0f * 0.55f);
}
