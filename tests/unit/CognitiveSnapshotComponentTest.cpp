/*
 * Tests the snapshot panel, which has four slot buttons that recall, a CAPTURE button that stores
 * only on a second click within its 2500 ms confirmation, and an ADVANCED button. A fixture places
 * the panel in a visible parent and counts every callback. Tests drive the panel with clicks,
 * direct timerCallback calls and refresh ticks, then check the processor's state document, host
 * notifications, colours, texts, repaints and layout. The active slot lives in the processor and
 * the panel reads it on refresh. A slot beyond D lights no button, but the CAPTURE button still
 * needs a selected slot from A to D.
 */
#include <gtest/gtest.h>

#include "ProcessorFixture.h"
#include "engine/CognitiveSnapshots.h"
#include "engine/FactoryScene.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/panels/CognitiveSnapshotComponent.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "unit/ControlPanelTestSupport.h"
#include "unit/HostEditRecorder.h"
#include "unit/StatusPanelTestSupport.h"
#include "support/WaitFor.h"

using namespace control_panel_testing;
using testing_support::getPlain;
using testing_support::setPlain;

namespace
{
// Builds the string from UTF-8 so that accented Portuguese literals compare equal to the panel's
// texts.
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// The "Snapshot" records of the state document, by slot.
std::vector<int> storedSlots (KelzorAudioProcessor& p)
{
    std::vector<int> slots;
    // When the group is absent the invalid tree has no children, so the result is an empty vector.
    for (const auto& child : p.apvts.state.getChildWithName ("CognitiveSnapshots"))
        slots.push_back ((int) child.getProperty ("slot"));
    return slots;
}

// A panel inside a parent 1380 wide, so that its scale is 1. Every callback is counted.
class CognitiveSnapshotComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setSize (1380, 900);
        parent.setVisible (true);
        build();
    }

    // Destroys the panel first, while the parent it sits in, the processor it reads and the
    // vectors its callbacks write to are still alive.
    void TearDown() override { panel.reset(); }

    void build()
    {
        // Destroys any earlier panel before a new one is built from the processor's current state;
        // tests call this again after changing the active slot.
        panel.reset();
        panel = std::make_unique<CognitiveSnapshotComponent> (processor);
        panel->onAdvanced = [this] { ++advancedCalls; };
        panel->onSnapshotRecalled = [this] (int slot) { recalled.push_back (slot); };
        panel->onSnapshotCaptured = [this] (int slot) { captured.push_back (slot); };
        parent.addAndMakeVisible (*panel);
        // This 420 by 170 size is the one whose scale-1 layout is traced in the layout test.
        panel->setBounds (20, 20, 420, 170);
    }

    void clickSlot (int slot) { click (panel->getSlotButton (slot)); }
    void clickCapture() { click (panel->getCaptureButton()); }

    // Slot `lit` lit in mint and toggled on, the others idle; -1 for none.
    void expectLit (int lit)
    {
        // With lit at -1 no index matches, so every button is checked as idle.
        for (int i = 0; i < CognitiveSnapshotComponent::numSlots; ++i)
        {
            SCOPED_TRACE ("slot " + std::to_string (i));
            auto& b = panel->getSlotButton (i);
            EXPECT_EQ (b.getToggleState(), i == lit);
            EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), i == lit ? Palette::mintGlow : Palette::mistGrey);
            // A lit slot uses mint at alpha 0x1f for both the off and the on background, so the
            // colour does not depend on the toggle state.
            const auto background = i == lit ? withAlphaByte (Palette::mintGlow, 0x1f) : Palette::panelSlate;
            EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), background);
            EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), background);
        }
    }

    // Idle means not armed, no armed slot, the timer stopped, the idle text, and pink text on
    // slate.
    void expectIdleCapture()
    {
        EXPECT_FALSE (panel->isCaptureArmed());
        EXPECT_EQ (panel->getArmedSlot(), -1);
        EXPECT_FALSE (panel->isTimerRunning());
        EXPECT_EQ (panel->getCaptureButton().getButtonText(), CognitiveSnapshotComponent::idleCaptureText());
        EXPECT_EQ (panel->getCaptureButton().findColour (juce::TextButton::buttonColourId), Palette::panelSlate);
        EXPECT_EQ (panel->getCaptureButton().findColour (juce::TextButton::textColourOffId), Palette::hotPink);
    }

    // Armed means bound to one slot with a 2500 ms timer running, a text such as "CONFIRM / B",
    // and a pink background at alpha 0x26.
    void expectArmedFor (int slot, const juce::String& text)
    {
        EXPECT_TRUE (panel->isCaptureArmed());
        EXPECT_EQ (panel->getArmedSlot(), slot);
        EXPECT_TRUE (panel->isTimerRunning());
        EXPECT_EQ (panel->getTimerInterval(), 2500);
        EXPECT_EQ (panel->getCaptureButton().getButtonText(), text);
        EXPECT_EQ (panel->getCaptureButton().findColour (juce::TextButton::buttonColourId), withAlphaByte (Palette::hotPink, 0x26));
    }

    // Declared before the panel, so it is built first and destroyed last.
    KelzorAudioProcessor processor;
    juce::Component parent;
    std::unique_ptr<CognitiveSnapshotComponent> panel;
    int advancedCalls = 0;
    std::vector<int> recalled, captured;
};
} // namespace

TEST_F (CognitiveSnapshotComponentTest, SlotButtonsShowLetterAndNameOnTwoLines)
{
    // The letter and the name are joined by a newline, which puts them on two lines.
    EXPECT_EQ (CognitiveSnapshotComponent::slotButtonText (0, "STUDIO SESSION"), "A\nSTUDIO SESSION");
    const char* const names[] = { "A\nSTUDIO SESSION", "B\nLIVE ARENA", "C\nVINTAGE 74", "D\nMODERN METAL" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel->getSlotButton (i).getButtonText(), names[i]);
        // Clicks do not toggle a slot; the lit state follows the processor's active slot instead.
        EXPECT_FALSE (panel->getSlotButton (i).getClickingTogglesState());
        EXPECT_TRUE (panel->getSlotButton (i).getTooltip().isNotEmpty());
    }
    // The capture button is checked by its component name, because its text changes while armed.
    EXPECT_EQ (panel->getCaptureButton().getName(), "CAPTURE");
    EXPECT_EQ (panel->getAdvancedButton().getButtonText(), "ADVANCED");
    EXPECT_EQ (panel->getAdvancedButton().findColour (juce::TextButton::textColourOffId), Palette::mintGlow);
    expectIdleCapture();
    // A fresh processor has slot 0 active, so A is lit.
    expectLit (0);
}

TEST_F (CognitiveSnapshotComponentTest, BuiltWhileASlotAboveDIsActive)
{
    // Each case gives the active slot before the build, the slot the new panel selects, and the
    // slot it lights; active slots 7 to 9 light nothing and select D.
    struct Case { int active; int selected; int lit; };
    for (const auto& c : { Case { 0, 0, 0 }, Case { 2, 2, 2 }, Case { 3, 3, 3 }, Case { 7, 3, -1 }, Case { 8, 3, -1 }, Case { 9, 3, -1 } })
    {
        SCOPED_TRACE ("active " + std::to_string (c.active));
        processor.recallCognitiveSnapshot (c.active);
        build();
        EXPECT_EQ (panel->getSelectedSlot(), c.selected);
        expectLit (c.lit);
    }
}

TEST_F (CognitiveSnapshotComponentTest, TwoClicksCaptureTheSelectedSlot)
{
    clickSlot (1);
    // The editor's scene box makes slot 7 active: no slot lit, CAPTURE still addresses B.
    processor.recallCognitiveSnapshot (7);
    panel->refresh();
    expectLit (-1);
    ASSERT_EQ (panel->getSelectedSlot(), 1);

    // The recorder starts after the slot click, so it sees only what the two capture clicks do.
    HostEditRecorder host (processor);
    clickCapture();
    expectArmedFor (1, "CONFIRM / B");
    EXPECT_TRUE (storedSlots (processor).empty()) << "the first click stores nothing";
    EXPECT_TRUE (captured.empty());

    // Ticks while armed keep the confirmation.
    panel->refresh();
    expectArmedFor (1, "CONFIRM / B");

    // This replacement callback records the order of events: by the time it runs, the record must
    // be stored and the panel disarmed.
    bool storedBeforeCallback = false, disarmedBeforeCallback = false;
    panel->onSnapshotCaptured = [&] (int slot)
    {
        captured.push_back (slot);
        storedBeforeCallback = storedSlots (processor) == std::vector<int> { 1 };
        disarmedBeforeCallback = ! panel->isCaptureArmed();
    };
    clickCapture();

    EXPECT_EQ (storedSlots (processor), std::vector<int> { 1 });
    EXPECT_EQ (captured, std::vector<int> { 1 });
    EXPECT_TRUE (storedBeforeCallback);
    EXPECT_TRUE (disarmedBeforeCallback);
    expectIdleCapture();
    // A capture also makes its slot the active one, which is why B is lit again.
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 1);
    expectLit (1);
    EXPECT_TRUE (host.edits.empty()) << "a capture changes no parameter";
}

TEST_F (CognitiveSnapshotComponentTest, ExpiryDisarmsWithoutStoring)
{
    clickSlot (2);
    clickCapture();
    expectArmedFor (2, "CONFIRM / C");

    panel->timerCallback(); // what the timer calls after 2500 ms
    expectIdleCapture();
    EXPECT_TRUE (storedSlots (processor).empty());

    // The next click arms again and stores nothing.
    clickCapture();
    expectArmedFor (2, "CONFIRM / C");
    EXPECT_TRUE (storedSlots (processor).empty());
    EXPECT_TRUE (captured.empty());
}

TEST_F (CognitiveSnapshotComponentTest, TheRealTimerDisarms)
{
    // Counts notifications, to show that an expired confirmation tells the host nothing.
    status_panel_test::HostDisplayCounter host (processor);
    clickCapture();
    ASSERT_TRUE (panel->isCaptureArmed());

    // No timing is asserted: the loop waits until the timer has fired.
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
    while (panel->isCaptureArmed() && juce::Time::getMillisecondCounter() < giveUp)
        pumpMessages (100);

    expectIdleCapture();
    EXPECT_TRUE (storedSlots (processor).empty());
    EXPECT_TRUE (captured.empty());
    EXPECT_EQ (host.nonParameterChanges, 0) << "an expired confirmation changed nothing";
}

// A capture changes the state without moving a parameter: the host is told, so
// that it counts the project as modified and saves the capture with it. A
// confirmation that ends without a capture tells it nothing.
TEST_F (CognitiveSnapshotComponentTest, AConfirmedCaptureTellsTheHostTheStateChanged)
{
    status_panel_test::HostDisplayCounter host (processor);
    bool hostSeesTheCapture = false;
    // Runs inside the notification, so it sees the state exactly as the host would at that moment.
    host.onNonParameterChange = [&]
    {
        // What a host asks for when told: the state must already hold the capture.
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        KelzorAudioProcessor restored;
        restored.setStateInformation (block.getData(), (int) block.getSize());
        // The state is restored into a second processor to show that the record survives the
        // host's save path.
        hostSeesTheCapture = CognitiveSnapshots::find (restored.apvts.state, 1).isValid();
    };

    clickSlot (1);
    clickCapture();
    EXPECT_EQ (host.nonParameterChanges, 0) << "arming changes nothing";
    clickCapture();
    EXPECT_EQ (storedSlots (processor), std::vector<int> { 1 });
    EXPECT_EQ (host.nonParameterChanges, 1);
    EXPECT_TRUE (hostSeesTheCapture);
    // Cleared so that later notifications do not build more processors.
    host.onNonParameterChange = nullptr;

    // Confirmations that end without a capture.
    const std::pair<const char*, std::function<void()>> endings[] = {
        { "expired", [this] { panel->timerCallback(); } },
        { "slot click", [this] { clickSlot (2); } },
        { "ADVANCED", [this] { click (panel->getAdvancedButton()); } },
    };
    for (const auto& [what, end] : endings)
    {
        SCOPED_TRACE (what);
        clickCapture();
        ASSERT_TRUE (panel->isCaptureArmed());
        end();
        ASSERT_FALSE (panel->isCaptureArmed());
        // The first click after an ending only arms again, so the count stays at 1.
        clickCapture(); // arms again, captures nothing
        EXPECT_EQ (host.nonParameterChanges, 1);
        // Starts each ending from idle.
        panel->disarmCapture();
    }

    // Every further confirmed capture is told again, a second one of the same slot too.
    clickCapture();
    clickCapture();
    clickCapture();
    clickCapture();
    EXPECT_EQ (storedSlots (processor), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (host.nonParameterChanges, 3);
    EXPECT_EQ (host.otherChanges, 0);
}

TEST_F (CognitiveSnapshotComponentTest, ASlotClickWhileArmedRecallsAndDisarms)
{
    // Engine 4 differs from factory scene 2, so the recall visibly moves it.
    setPlain (processor, "engine", 4.0f);
    clickCapture();
    ASSERT_TRUE (panel->isCaptureArmed());

    clickSlot (2);
    expectIdleCapture();
    EXPECT_TRUE (storedSlots (processor).empty());
    EXPECT_EQ (recalled, std::vector<int> { 2 });
    EXPECT_EQ (panel->getSelectedSlot(), 2);
    // Slot C holds no record, so the recall applies its factory scene.
    EXPECT_EQ (getPlain (processor, "engine"), (float) factoryScenes[2].engine) << "the empty slot's factory scene";
    expectLit (2);
}

TEST_F (CognitiveSnapshotComponentTest, AdvancedDisarmsThenCallsTheEditor)
{
    clickCapture();
    bool disarmedFirst = false;
    // Checks the order: the panel must be disarmed before the editor's callback runs.
    panel->onAdvanced = [&] { ++advancedCalls; disarmedFirst = ! panel->isCaptureArmed(); };

    click (panel->getAdvancedButton());
    EXPECT_EQ (advancedCalls, 1);
    EXPECT_TRUE (disarmedFirst);
    expectIdleCapture();
    EXPECT_TRUE (storedSlots (processor).empty());

    // Unset callbacks are skipped.
    panel->onAdvanced = nullptr;
    panel->onSnapshotRecalled = nullptr;
    panel->onSnapshotCaptured = nullptr;
    click (panel->getAdvancedButton());
    // With every callback unset, a slot click and two capture clicks still store slot 3.
    clickSlot (3);
    clickCapture();
    clickCapture();
    EXPECT_EQ (storedSlots (processor), std::vector<int> { 3 });
}

TEST_F (CognitiveSnapshotComponentTest, ArmedForOneSlotWhileAnotherBecomesActiveArmsAgain)
{
    clickSlot (1);
    clickCapture();
    expectArmedFor (1, "CONFIRM / B");

    // Another part of the system makes D active between the two clicks.
    processor.recallCognitiveSnapshot (3);
    panel->refresh();
    // Refresh follows the newly active D.
    EXPECT_EQ (panel->getSelectedSlot(), 3);

    // The confirmation was for B, so this click arms again for D instead of storing.
    clickCapture();
    expectArmedFor (3, "CONFIRM / D");
    EXPECT_TRUE (storedSlots (processor).empty());
}

TEST_F (CognitiveSnapshotComponentTest, SlotsRecallEmptySlotsAsFactoryScenesAndStoredOnesAsStored)
{
    for (int slot = 0; slot < 4; ++slot)
    {
        SCOPED_TRACE ("slot " + std::to_string (slot));
        // Start from an engine and texture that no factory scene of A to D has.
        setPlain (processor, "engine", 2.0f);
        setPlain (processor, "texture", 0.05f);
        // Only the callbacks of this slot's click are checked.
        recalled.clear();

        clickSlot (slot);
        EXPECT_EQ (recalled, std::vector<int> { slot });
        EXPECT_EQ (processor.getActiveCognitiveSnapshot(), slot);
        EXPECT_EQ (getPlain (processor, "engine"), (float) factoryScenes[slot].engine);
        // Texture goes through its normalised value, so it is compared within a tolerance.
        EXPECT_NEAR (getPlain (processor, "texture"), factoryScenes[slot].texture, 1.0e-6f);
        EXPECT_EQ (panel->getSlotButton (slot).getButtonText(),
                   CognitiveSnapshotComponent::slotLetter (slot) + "\n" + factorySceneNames[slot]);
        expectLit (slot);
    }

    // A stored slot comes back as stored.
    clickSlot (0);
    setPlain (processor, "texture", 0.11f);
    clickCapture();
    clickCapture();
    setPlain (processor, "texture", 0.9f);
    // Going through B first means A is recalled from another slot, and the stored 0.11 must win
    // over both 0.9 and factory scene 0.
    clickSlot (1);
    clickSlot (0);
    EXPECT_NEAR (getPlain (processor, "texture"), 0.11f, 1.0e-6f);
}

TEST_F (CognitiveSnapshotComponentTest, PortugueseTexts)
{
    ScopedUiLanguage portuguese (1);
    // The panel takes the new texts only when applyLanguage is called.
    panel->applyLanguage();
    EXPECT_EQ (panel->getCaptureButton().getButtonText(), "CAPTURAR");
    EXPECT_EQ (panel->getAdvancedButton().getButtonText(), utf8 ("AVANÇADO"));
    const char* const names[] = { "A\nSESSÃO DE ESTÚDIO", "B\nARENA AO VIVO", "C\nVINTAGE 74", "D\nMETAL MODERNO" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel->getSlotButton (i).getButtonText(), utf8 (names[i]));

    clickSlot (1);
    clickCapture();
    expectArmedFor (1, "CONFIRMAR / B");
}

TEST_F (CognitiveSnapshotComponentTest, LanguageSwitchWhileArmedKeepsTheLetter)
{
    clickSlot (1);
    clickCapture();
    {
        ScopedUiLanguage portuguese (1);
        panel->applyLanguage();
        // The confirmation keeps its slot letter and changes only the word.
        expectArmedFor (1, "CONFIRMAR / B");
        EXPECT_EQ (panel->getSlotButton (1).getButtonText(), utf8 ("B\nARENA AO VIVO"));
    }
    // The scoped language has ended, so this call brings the English texts back while the panel
    // stays armed.
    panel->applyLanguage();
    expectArmedFor (1, "CONFIRM / B");
    EXPECT_EQ (panel->getSlotButton (1).getButtonText(), "B\nLIVE ARENA");
    EXPECT_EQ (panel->getAdvancedButton().getButtonText(), "ADVANCED");

    // Disarmed in Portuguese, the idle text is Portuguese.
    ScopedUiLanguage portuguese (1);
    panel->applyLanguage();
    // Disarming uses the idle text of the language in force at that moment.
    panel->disarmCapture();
    EXPECT_EQ (panel->getCaptureButton().getButtonText(), "CAPTURAR");
}

TEST_F (CognitiveSnapshotComponentTest, ShownNamesFollowTheStateDocument)
{
    clickCapture();
    clickCapture(); // slot A stored
    // The only record, for slot A, is the first child of the group.
    auto record = processor.apvts.state.getChildWithName ("CognitiveSnapshots").getChild (0);
    ASSERT_TRUE (record.isValid());

    // Renaming the record in the tree is enough; the next refresh shows the new name.
    record.setProperty ("name", "MY TAKE", nullptr);
    panel->refresh();
    EXPECT_EQ (panel->getSlotButton (0).getButtonText(), "A\nMY TAKE");

    // A whole new document (a preset or a host project) with its own name for slot B.
    auto replacement = processor.apvts.state.createCopy();
    juce::ValueTree other ("Snapshot");
    other.setProperty ("slot", 1, nullptr);
    other.setProperty ("name", "OTHER", nullptr);
    replacement.getChildWithName ("CognitiveSnapshots").appendChild (other, nullptr);
    processor.apvts.replaceState (replacement);
    panel->refresh();
    EXPECT_EQ (panel->getSlotButton (0).getButtonText(), "A\nMY TAKE");
    EXPECT_EQ (panel->getSlotButton (1).getButtonText(), "B\nOTHER");

    // Removing the records brings the factory names back.
    processor.apvts.state.removeChild (processor.apvts.state.getChildWithName ("CognitiveSnapshots"), nullptr);
    panel->refresh();
    EXPECT_EQ (panel->getSlotButton (0).getButtonText(), "A\nSTUDIO SESSION");
    EXPECT_EQ (panel->getSlotButton (1).getButtonText(), "B\nLIVE ARENA");
}

TEST_F (CognitiveSnapshotComponentTest, RefreshRepaintsOnlyWhenWhatItShowsChanged)
{
    // Counts repaints in the parent, which covers the panel's repaint calls.
    auto& repaints = installRepaintCounter (parent);
    for (int tick = 0; tick < 10; ++tick)
        panel->refresh();
    EXPECT_EQ (repaints.count, 0) << "ticks without a change";

    // Parameter changes alone (automation, knobs) show nothing here.
    setPlain (processor, "texture", 0.77f);
    // The parameter state copies values into its document on a timer: wait for it.
    ASSERT_TRUE (testsupport::waitUntil ([&]
    {
        const auto value = processor.apvts.state.getChildWithProperty ("id", "texture").getProperty ("value");
        return std::abs ((float) value - 0.77f) < 1.0e-4f;
    }, true));
    panel->refresh();
    EXPECT_EQ (repaints.count, 0);

    // Changing the active slot is one of the changes that must repaint.
    processor.recallCognitiveSnapshot (2);
    repaints.count = 0;
    panel->refresh();
    EXPECT_GT (repaints.count, 0) << "active slot changed";
    expectLit (2);

    repaints.count = 0;
    panel->refresh();
    EXPECT_EQ (repaints.count, 0);

    // Slot 8 lights nothing. The first refresh may repaint; the second must not.
    processor.recallCognitiveSnapshot (8);
    panel->refresh();
    expectLit (-1);
    repaints.count = 0;
    panel->refresh();
    EXPECT_EQ (repaints.count, 0) << "no slot lit and nothing else changed";

    // A language change alone makes the next refresh repaint.
    ScopedUiLanguage portuguese (1);
    panel->refresh();
    EXPECT_GT (repaints.count, 0) << "names and header follow the language";
    repaints.count = 0;
    panel->refresh();
    EXPECT_EQ (repaints.count, 0);
}

TEST_F (CognitiveSnapshotComponentTest, LayoutPutsSlotsOverCaptureAndAdvanced)
{
    // Scale 1: content (12, 12, 396, 146); header 46; bottom row 38; spacing 6; gap 5.
    const auto layout = CognitiveSnapshotComponent::layoutFor ({ 0, 0, 420, 170 }, 1.0f);
    // The slots row starts at 12 + 46 = 58. Subtracting three 5-pixel gaps from 396 leaves 381,
    // which gives 95 for each of A to C; D gets the remaining 96 and ends at 408.
    EXPECT_EQ (layout.slots[0], juce::Rectangle<int> (12, 58, 95, 56));
    EXPECT_EQ (layout.slots[1], juce::Rectangle<int> (112, 58, 95, 56));
    EXPECT_EQ (layout.slots[2], juce::Rectangle<int> (212, 58, 95, 56));
    EXPECT_EQ (layout.slots[3], juce::Rectangle<int> (312, 58, 96, 56)) << "D takes what remains";
    // The bottom row starts at 58 + 56 + 6 = 120 and splits 396 - 5 = 391 into 195 and 196.
    EXPECT_EQ (layout.capture, juce::Rectangle<int> (12, 120, 195, 38));
    EXPECT_EQ (layout.advanced, juce::Rectangle<int> (212, 120, 196, 38));

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel->getSlotButton (i).getBounds(), layout.slots[(size_t) i]);
    EXPECT_EQ (panel->getCaptureButton().getBounds(), layout.capture);
    EXPECT_EQ (panel->getAdvancedButton().getBounds(), layout.advanced);

    // Too small for its parts: nothing overlaps and nothing leaves the content.
    for (const auto size : { juce::Point<int> (40, 60), juce::Point<int> (24, 24), juce::Point<int> (0, 0) })
    {
        // Reducing by 12 gives 16 by 36 for the first size; the other two leave an empty content
        // area.
        const juce::Rectangle<int> bounds (0, 0, size.x, size.y);
        const auto content = bounds.reduced (12);
        const auto small = CognitiveSnapshotComponent::layoutFor (bounds, 1.0f);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_GE (small.slots[(size_t) i].getWidth(), 0);
            // An empty slot may lie anywhere, but a non-empty one must lie inside the content
            // area.
            EXPECT_TRUE (small.slots[(size_t) i].isEmpty() || content.contains (small.slots[(size_t) i]));
            if (i > 0)
            {
                EXPECT_GE (small.slots[(size_t) i].getX(), small.slots[(size_t) i - 1].getRight());
            }
        }
        EXPECT_LE (small.capture.getRight(), small.advanced.getX());
        // jmax guards against a content area whose right edge is not past its x.
        EXPECT_LE (small.advanced.getRight(), juce::jmax (content.getRight(), content.getX()));
    }
}

TEST_F (CognitiveSnapshotComponentTest, CardIsDrawnAndItsTitleFollowsTheLanguage)
{
    const auto english = panel->createComponentSnapshot (panel->getLocalBounds(), false);
    EXPECT_EQ (english.getBounds(), panel->getLocalBounds());
    // More than half of the card must be painted.
    EXPECT_GT (paintedPixels (english), english.getWidth() * english.getHeight() / 2);

    juce::Image portuguese;
    {
        ScopedUiLanguage language (1);
        // applyLanguage is not called, so the buttons keep their English texts; only what the
        // panel paints itself can follow the language.
        portuguese = panel->createComponentSnapshot (panel->getLocalBounds(), false);
    }
    // Compares the card's top margin of 12 plus a 42-pixel title band.
    const auto header = panel->getLocalBounds().removeFromTop (12 + 42);
    EXPECT_GT (differingPixels (english, portuguese, header), 20);
    // Everything below 12 + 46 + 4 = 62 must be identical, because the language changed only the
    // title.
    EXPECT_EQ (differingPixels (english, portuguese, panel->getLocalBounds().withTrimmedTop (12 + 46 + 4)), 0);
}
