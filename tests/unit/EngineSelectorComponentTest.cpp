/*
 * Exercises the engine selector panel: five named buttons that mirror the "engine" parameter, plus
 * a combo box kept off screen that only carries the parameter attachment. A fixture puts the panel
 * in a parent 1380 wide, so that it draws at scale 1. Each test sets the parameter or language,
 * calls refresh() or applyLanguage() the way a UI tick would, and then checks toggle states,
 * colours, the edits a HostEditRecorder saw, repaint counts, snapshot pixels or the arithmetic of
 * the static button layout.
 */
#include <gtest/gtest.h>

#include "ProcessorFixture.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/EngineSelectorComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "unit/ControlPanelTestSupport.h"
#include "unit/HostEditRecorder.h"

using namespace control_panel_testing;
using testing_support::getPlain;
using testing_support::setPlain;

namespace
{
// Index order matches the parameter's plain values 0 to 4, so index 2 is JOKER, the one engine
// that expectShows gives the pink accent.
const char* const engineNames[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };

// A panel inside a parent 1380 wide, so that its scale is 1.
class EngineSelectorComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setSize (1380, 900);
        parent.setVisible (true);
        // The panel is built after the parent has its size and visibility, and its 620 x 64 bounds
        // are the case worked out by hand in ButtonsSitInOneRowUnderTheHeader.
        panel = std::make_unique<EngineSelectorComponent> (processor);
        parent.addAndMakeVisible (*panel);
        panel->setBounds (20, 20, 620, 64);
    }

    void TearDown() override { panel.reset(); }

    void expectShows (int engine)
    {
        // Only JOKER (2) switches the accent to hot pink; every other engine uses mint.
        const auto accent = engine == 2 ? Palette::hotPink : Palette::mintGlow;
        for (int k = 0; k < EngineSelectorComponent::numEngines; ++k)
        {
            auto& b = panel->getEngineButton (k);
            SCOPED_TRACE ("button " + std::to_string (k));
            EXPECT_EQ (b.getToggleState(), k == engine);
            EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), k == engine ? accent : Palette::steelGrey);
            // The selected button's background is the accent at alpha byte 0x24; any unselected
            // one gets the plain panel colour.
            const auto background = k == engine ? withAlphaByte (accent, 0x24) : Palette::panelSlate;
            EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), background);
            // The colour the framework fills a toggled-on button with.
            EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), background);
        }
        // The hidden box must agree with the buttons, or its attachment would hold another engine
        // than the one shown.
        EXPECT_EQ (panel->getEngineBox().getSelectedItemIndex(), engine);
    }

    juce::Image render() { return panel->createComponentSnapshot (panel->getLocalBounds(), false); }

    KelzorAudioProcessor processor;
    juce::Component parent;
    std::unique_ptr<EngineSelectorComponent> panel;
};
} // namespace

TEST_F (EngineSelectorComponentTest, BuildsFiveNamedButtonsShowingTheCurrentEngine)
{
    for (int k = 0; k < EngineSelectorComponent::numEngines; ++k)
    {
        EXPECT_EQ (panel->getEngineButton (k).getButtonText(), engineNames[k]);
        // Buttons never toggle themselves on a click; their toggle state comes only from the
        // parameter through refresh().
        EXPECT_FALSE (panel->getEngineButton (k).getClickingTogglesState());
        EXPECT_TRUE (panel->getEngineButton (k).getTooltip().isNotEmpty());
        EXPECT_EQ (panel->getEngineButton (k).getParentComponent(), panel.get());
    }
    EXPECT_EQ (panel->getEngineBox().getNumItems(), 5);
    EXPECT_EQ (panel->getEngineBox().getParentComponent(), nullptr) << "the box only carries the attachment";
    expectShows (0);
}

TEST_F (EngineSelectorComponentTest, AClickSetsTheEngineAsOneHostGesture)
{
    // Starting from both ends of the 0 to 4 range covers moves up and down.
    for (int from : { 0, 4 })
        for (int k = 0; k < EngineSelectorComponent::numEngines; ++k)
        {
            if (k == from)
                continue;
            SCOPED_TRACE ("from " + std::to_string (from) + " to " + std::to_string (k));
            setPlain (processor, "engine", (float) from);
            // Refreshing before the recorder exists keeps the setup out of host.edits, so only the
            // click's edits are counted.
            panel->refresh();

            HostEditRecorder host (processor);
            click (panel->getEngineButton (k));

            EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (processor, { "engine" }));
            // Begin gesture, value, end gesture: the value sits at index 1.
            ASSERT_EQ (host.edits.size(), 3u);
            // The range is 0 to 4, so engine 3, for example, is sent as 3 / 4 = 0.75.
            EXPECT_FLOAT_EQ (host.edits[1].normalisedValue, (float) k / 4.0f);
            EXPECT_EQ (getPlain (processor, "engine"), (float) k);
            expectShows (k);
        }
}

TEST_F (EngineSelectorComponentTest, AClickOnTheSelectedEngineSendsNothing)
{
    for (int engine : { 0, 2, 4 })
    {
        setPlain (processor, "engine", (float) engine);
        panel->refresh();

        HostEditRecorder host (processor);
        click (panel->getEngineButton (engine));
        // Re-clicking the selected engine must not even open a gesture.
        EXPECT_TRUE (host.edits.empty()) << engine;
        EXPECT_EQ (getPlain (processor, "engine"), (float) engine);
        expectShows (engine);
    }
}

TEST_F (EngineSelectorComponentTest, ALanguageChangeSendsNothingAndKeepsTheSelection)
{
    setPlain (processor, "engine", 3.0f);
    panel->refresh();

    HostEditRecorder host (processor);
    {
        // The language reverts when this scope ends; the second applyLanguage() below then runs
        // with the default language.
        ScopedUiLanguage portuguese (1);
        panel->applyLanguage();
        expectShows (3);
        for (int k = 0; k < EngineSelectorComponent::numEngines; ++k)
            EXPECT_EQ (panel->getEngineButton (k).getButtonText(), engineNames[k]) << "engine names are not translated";
    }
    panel->applyLanguage();
    pumpMessages();

    EXPECT_TRUE (host.edits.empty());
    EXPECT_EQ (getPlain (processor, "engine"), 3.0f);
    expectShows (3);
}

TEST_F (EngineSelectorComponentTest, HostAutomationShowsAtTheNextRefreshWithoutAWrite)
{
    // The host moves the parameter (its wrapper sets the value and tells the listeners).
    auto* engine = processor.apvts.getParameter ("engine");
    // This goes straight to the parameter and never through the panel, the way a host's automation
    // would.
    engine->setValueNotifyingHost (engine->convertTo0to1 (2.0f));
    pumpMessages();
    // The panel polls on refresh(); a listener callback alone must not move the buttons.
    EXPECT_FALSE (panel->getEngineButton (2).getToggleState()) << "nothing moves before the tick";

    HostEditRecorder host (processor);
    panel->refresh();
    pumpMessages();
    expectShows (2);
    EXPECT_TRUE (host.edits.empty()) << "showing the value writes nothing back";
}

TEST_F (EngineSelectorComponentTest, HeaderNamesTheGestureEngineWhileJokerPlays)
{
    // The header text is static and depends only on whether JOKER plays and on the current
    // language.
    EXPECT_EQ (EngineSelectorComponent::headerText (false), "VARN ENGINE MATRIX");
    EXPECT_EQ (EngineSelectorComponent::headerText (true), "JOKER / GESTURE ENGINE");
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (EngineSelectorComponent::headerText (false), "MATRIZ DOS MOTORES VARN");
    EXPECT_EQ (EngineSelectorComponent::headerText (true), "JOKER / MOTOR DE GESTOS");
}

TEST_F (EngineSelectorComponentTest, JokerTurnsTheCardPink)
{
    const auto before = render();
    setPlain (processor, "engine", 2.0f);
    panel->refresh();
    expectShows (2);
    const auto joker = render();

    const auto whole = panel->getLocalBounds();
    // The mint card is expected to read with a negative red-over-green measure, and the JOKER card
    // higher than it.
    EXPECT_LT (redOverGreen (before, whole), 0) << "mint card";
    EXPECT_GT (redOverGreen (joker, whole), redOverGreen (before, whole));

    // The accent rule at the right end of the header line (scale 1).
    const auto header = EngineSelectorComponent::headerArea (whole.toFloat(), 1.0f);
    // A 58 x 3 strip, vertically centred on the header and ending at its right edge.
    const auto rule = juce::Rectangle<float> (header.getRight() - 58.0f, header.getCentreY() - 1.5f, 58.0f, 3.0f)
                          .getSmallestIntegerContainer();
    EXPECT_LT (redOverGreen (before, rule), 0);
    EXPECT_GT (redOverGreen (joker, rule), 0);
}

TEST_F (EngineSelectorComponentTest, CardIsDrawnInsideItsBoundsAndNothingForAnEmptyPanel)
{
    const auto image = render();
    EXPECT_EQ (image.getBounds(), panel->getLocalBounds());
    // More than half of the snapshot's pixels must be painted, so the card fills its bounds.
    EXPECT_GT (paintedPixels (image), image.getWidth() * image.getHeight() / 2);

    panel->setSize (0, 0);
    juce::Image canvas (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (canvas);
        // Painting at zero size must leave even a larger canvas untouched.
        panel->paint (g);
    }
    EXPECT_EQ (paintedPixels (canvas), 0);
}

TEST_F (EngineSelectorComponentTest, PortugueseHeaderAppearsAtTheNextPaint)
{
    const auto english = render();
    const auto header = EngineSelectorComponent::headerArea (panel->getLocalBounds().toFloat(), 1.0f).getSmallestIntegerContainer();
    juce::Image portuguese;
    {
        ScopedUiLanguage language (1);
        // Rendered without any refresh, so paint() itself has to read the current language.
        portuguese = render(); // no refresh, no applyLanguage
    }
    EXPECT_GT (differingPixels (english, portuguese, header), 20);
    // Everything from two pixels under the header down must be identical in both languages.
    EXPECT_EQ (differingPixels (english, portuguese, panel->getLocalBounds().withTrimmedTop (header.getBottom() + 2)), 0)
        << "only the header line changes";
}

TEST_F (EngineSelectorComponentTest, RefreshRepaintsOnlyWhenWhatItShowsChanged)
{
    // Repaints are counted on the parent, which sees the panel's repaint requests.
    auto& repaints = installRepaintCounter (parent);
    for (int tick = 0; tick < 10; ++tick)
        panel->refresh();
    EXPECT_EQ (repaints.count, 0) << "ticks without a change";

    setPlain (processor, "engine", 1.0f);
    // A changed engine must trigger a repaint on the next tick; the refresh after it, with nothing
    // new, must not.
    panel->refresh();
    EXPECT_GT (repaints.count, 0) << "engine changed";

    repaints.count = 0;
    panel->refresh();
    EXPECT_EQ (repaints.count, 0);

    {
        ScopedUiLanguage portuguese (1);
        // A language change alone counts as a change in what is shown.
        panel->refresh();
        EXPECT_GT (repaints.count, 0) << "the header follows the language";
        repaints.count = 0;
        panel->refresh();
        EXPECT_EQ (repaints.count, 0);
    }
}

TEST_F (EngineSelectorComponentTest, ButtonsSitInOneRowUnderTheHeader)
{
    panel->setSize (620, 64);
    const auto places = EngineSelectorComponent::buttonLayout (panel->getLocalBounds(), 1.0f);
    for (int k = 0; k < EngineSelectorComponent::numEngines; ++k)
        EXPECT_EQ (panel->getEngineButton (k).getBounds(), places[(size_t) k]);

    // 620 - 14 = 606 wide, 64 - 8 - 12 = 44 high from y 16; gap 4; (606 - 16) / 5 = 118.
    EXPECT_EQ (places[0], juce::Rectangle<int> (7, 16, 118, 44));
    // Each step is button plus gap: 7 + 118 + 4 = 129, and the fifth starts at 7 + 4 x 122 = 495.
    EXPECT_EQ (places[1], juce::Rectangle<int> (129, 16, 118, 44));
    EXPECT_EQ (places[4], juce::Rectangle<int> (495, 16, 118, 44));

    // Twice the scale: an editor 2760 wide.
    parent.setSize (2760, 900);
    panel->setSize (1240, 128);
    const auto doubled = EngineSelectorComponent::buttonLayout (panel->getLocalBounds(), 2.0f);
    // At scale 2 the vertical inset stays 4 while the header trim doubles to 24 and the gap to 8.
    EXPECT_EQ (doubled[0].getY(), 4 + 24);
    EXPECT_EQ (doubled[1].getX() - doubled[0].getRight(), 8);
    EXPECT_EQ (panel->getEngineButton (0).getBounds(), doubled[0]);
}

TEST_F (EngineSelectorComponentTest, NarrowPanelGivesTheFifthButtonWhatRemains)
{
    struct Case { int width; int expectedWidth; int expectedFifth; };
    // Row = width - 14, gap 4: (row - 16) / 5 for the first four, the rest for the fifth.
    for (const auto& c : { Case { 103, 14, 17 }, Case { 40, 2, 2 }, Case { 33, 0, 3 }, Case { 20, 0, 0 }, Case { 10, 0, 0 } })
    {
        SCOPED_TRACE ("width " + std::to_string (c.width));
        const juce::Rectangle<int> bounds (0, 0, c.width, 50);
        const auto row = bounds.reduced (7, 4).withTrimmedTop (12);
        const auto places = EngineSelectorComponent::buttonLayout (bounds, 1.0f);

        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (places[(size_t) k].getWidth(), c.expectedWidth);
        EXPECT_EQ (places[4].getWidth(), c.expectedFifth);
        if (c.expectedFifth > 0)
        {
            // Whatever the division rounds away goes to the fifth button, so its right edge meets
            // the row's.
            EXPECT_EQ (places[4].getRight(), row.getRight());
        }
        for (int k = 0; k < 5; ++k)
        {
            // An empty place may sit outside the row, but every other place must fit inside it, at
            // full row height and in left-to-right order.
            EXPECT_TRUE (row.contains (places[(size_t) k]) || places[(size_t) k].isEmpty());
            EXPECT_EQ (places[(size_t) k].getHeight(), row.getHeight());
            if (k > 0)
            {
                EXPECT_GE (places[(size_t) k].getX(), places[(size_t) k - 1].getRight());
            }
        }
    }
}
