#include <gtest/gtest.h>

#include "ControlPanelTestSupport.h"
#include "HostEditRecorder.h"
#include "support/DesktopWindows.h"
#include "support/WaitFor.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorShape.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

// Reaches the editor's private controls, as a person reaches them on screen.
struct EditorTestAccess
{
    using Editor = KelzorAudioProcessorEditor;
    static juce::Slider& knob (Editor& e, int i) { return e.macroSliders[(size_t) i]; }
    static juce::Label& caption (Editor& e, int i) { return e.macroLabels[(size_t) i]; }
    static juce::TextButton& modeButton (Editor& e, int i) { return e.modeButtons[(size_t) i]; }
    static juce::ComboBox& modeBox (Editor& e) { return e.modeBox; }
    static juce::ComboBox& sceneBox (Editor& e) { return e.snapshotPresetBox; }
    static juce::ComboBox& languageBox (Editor& e) { return e.languageBox; }
    static juce::TextButton& save (Editor& e) { return e.saveButton; }
    static juce::TextButton& load (Editor& e) { return e.loadButton; }
    static juce::TextButton& tips (Editor& e) { return e.tipsButton; }
    static juce::TextButton& learnTone (Editor& e) { return e.learnToneButton; }
    static KelzorTooltipOverlay& balloon (Editor& e) { return e.tooltipOverlay; }
    static KelzorLookAndFeel& lookAndFeel (Editor& e) { return e.lookAndFeel; }
    static AdvancedDnaComponent& dnaLab (Editor& e) { return e.advancedDna; }
    static CognitiveSnapshotComponent& snapshots (Editor& e) { return e.cognitiveSnapshots; }
    static PremiumSectionComponent& section (Editor& e) { return e.soundControlsSection; }
    static TopNavigationComponent& topBar (Editor& e) { return e.topNavigation; }
    static FooterStatusComponent& footer (Editor& e) { return e.footer; }
    static bool tooltipsEnabled (const Editor& e) { return e.tooltipsEnabled; }
    static bool advancedVisible (const Editor& e) { return e.advancedVisible; }
    static std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> placed (Editor& e, const EditorLayout& l)
    {
        return { { &e.topNavigation, l.topNavigation }, { &e.tipsButton, l.tipsButton }, { &e.languageBox, l.languageBox },
                 { &e.loadButton, l.loadButton }, { &e.saveButton, l.saveButton }, { &e.snapshotPresetBox, l.snapshotPresetBox },
                 { &e.modeButtons[0], l.modeButtons[0] }, { &e.modeButtons[1], l.modeButtons[1] },
                 { &e.modeButtons[2], l.modeButtons[2] }, { &e.footer, l.footer }, { &e.bassVision, l.bassVision },
                 { &e.varnifyCore, l.varnifyCore }, { &e.instrumentProfile, l.instrumentProfile }, { &e.tuner, l.tuner },
                 { &e.learnToneButton, l.learnToneButton }, { &e.soundControlsSection, l.soundControlsSection },
                 { &e.cognitiveSnapshots, l.cognitiveSnapshots }, { &e.engineSelector, l.engineSelector },
                 { &e.macroSliders[0], l.macroSliders[0] }, { &e.macroSliders[5], l.macroSliders[5] },
                 { &e.macroLabels[0], l.macroLabels[0] }, { &e.macroLabels[5], l.macroLabels[5] },
                 { &e.advancedDna, l.advancedDna } };
    }
};

namespace
{
using Access = EditorTestAccess;
using control_panel_testing::click;
using control_panel_testing::installRepaintCounter;
using control_panel_testing::pumpMessages;
using control_panel_testing::RepaintCounter;

float plain (KelzorAudioProcessor& p, const char* id) { return p.apvts.getRawParameterValue (id)->load(); }

// Counts the announcements that state other than parameters changed.
struct StateChangeCounter : juce::AudioProcessorListener
{
    explicit StateChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~StateChangeCounter() override { processor.removeListener (this); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override { count += d.nonParameterStateChanged ? 1 : 0; }
    juce::AudioProcessor& processor;
    int count = 0;
};

// An editor on the processor, restoring English afterwards (the language is process-wide).
struct EditorFixture : ::testing::Test
{
    ScopedUiLanguage english { 0 };
    KelzorAudioProcessor processor;
    std::unique_ptr<KelzorAudioProcessorEditor> editor;

    void open() { editor = std::make_unique<KelzorAudioProcessorEditor> (processor); }
    void TearDown() override { editor.reset(); }

    // Puts the editor in a real window, so that its timer runs its ticks.
    void showOnDesktop()
    {
        ASSERT_TRUE (desktop_windows::prepare()) << "no display";
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        pumpMessages (60);
        ASSERT_TRUE (editor->isShowing());
    }
};

TEST_F (EditorFixture, OpensAtItsInitialSizeAndResizesWithinItsLimits)
{
    open();
    EXPECT_EQ (editor->getWidth(), 1380);
    EXPECT_EQ (editor->getHeight(), 900);
    EXPECT_TRUE (editor->isResizable());
    auto* limits = editor->getConstrainer();
    ASSERT_NE (limits, nullptr);
    // The proportions of the initial size, between the smallest and largest sizes
    // of that ratio inside 1060 x 720 .. 1800 x 1180.
    EXPECT_EQ (limits->getMinimumWidth(), 1104);
    EXPECT_EQ (limits->getMinimumHeight(), 720);
    EXPECT_EQ (limits->getMaximumWidth(), 1800);
    EXPECT_EQ (limits->getMaximumHeight(), 1174);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1380.0 / 900.0);

    for (auto size : { juce::Point<int> (1104, 720), juce::Point<int> (1380, 900), juce::Point<int> (1800, 1174),
                       juce::Point<int> (1564, 1020) })
    {
        editor->setSize (size.x, size.y);
        const auto layout = EditorLayout::forSize (size.x, size.y);
        for (auto& [child, bounds] : Access::placed (*editor, layout))
            EXPECT_EQ (child->getBounds(), bounds) << size.toString() << " " << child->getName();
    }
}

// Every way a size reaches the editor ends at an allowed shape: the corner
// resizer and the standalone window go through its constrainer, a VST3 host's
// checkSizeConstraint reads the same limits and ratio, and a size set directly
// (the VST3 wrapper's onSize) is corrected right after.
TEST_F (EditorFixture, EveryResizeEndsAtAnAllowedShape)
{
    open();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    const auto requests = { juce::Point<int> (1800, 720), juce::Point<int> (1600, 900), juce::Point<int> (1100, 1180),
                            juce::Point<int> (1060, 720), juce::Point<int> (1800, 1180), juce::Point<int> (3000, 400),
                            juce::Point<int> (500, 2000), juce::Point<int> (1381, 901) };
    for (auto request : requests)
    {
        SCOPED_TRACE (request.toString());
        const juce::Rectangle<int> target (0, 0, request.x, request.y);

        editor->setSize (1380, 900);
        constrainer->setBoundsForComponent (editor.get(), target, false, false, true, true);   // the corner resizer's drag
        EXPECT_TRUE (EditorShape::isAllowed (editor->getBounds())) << "corner: " << editor->getBounds().toString();

        editor->setSize (1380, 900);
        editor->setBoundsConstrained (target);   // the standalone window resizing its content
        EXPECT_TRUE (EditorShape::isAllowed (editor->getBounds())) << "window: " << editor->getBounds().toString();

        editor->setSize (request.x, request.y);   // set directly, as the VST3 wrapper's onSize does
        pumpMessages (20);
        EXPECT_TRUE (EditorShape::isAllowed (editor->getBounds())) << "direct: " << editor->getBounds().toString();
    }

    // The shape itself: within one whole pixel of the ratio, and nothing outside the limits.
    EXPECT_TRUE (EditorShape::isAllowed (1104, 720));
    EXPECT_TRUE (EditorShape::isAllowed (1800, 1174));
    EXPECT_FALSE (EditorShape::isAllowed (1800, 1180));
    EXPECT_FALSE (EditorShape::isAllowed (1060, 720));
    EXPECT_FALSE (EditorShape::isAllowed (1380, 905));
}

// At the two ends of the range, the strips of the top bar and the footer that
// the panels lay out inside the heights the editor gives them hold their texts,
// and the meter's needle reaches well beyond its hub.
TEST_F (EditorFixture, AtTheSmallestAndLargestSizesTheBarsHoldTheirTexts)
{
    open();
    for (auto request : { juce::Point<int> (1060, 720), juce::Point<int> (1800, 1180) })
    {
        editor->setBoundsConstrained ({ 0, 0, request.x, request.y });
        SCOPED_TRACE (editor->getBounds().toString());
        ASSERT_TRUE (EditorShape::isAllowed (editor->getBounds()));

        auto& top = Access::topBar (*editor);
        const auto tm = uiMetricsFor (top);
        const auto column = TopNavigationComponent::brandColumnFor ((float) top.getWidth(), (float) top.getHeight(), tm);
        // Each row at least as high as its text (the status line's capitals and
        // digits take three quarters of its font height).
        EXPECT_GE (column.title.getHeight(), 31.0f * tm.scale);
        EXPECT_GE (column.tagLine.getHeight(), 10.0f * tm.scale);
        EXPECT_GE (column.credits.getHeight(), 8.5f * tm.scale);
        EXPECT_GE (column.status.getHeight(), 0.75f * 7.5f * tm.scale);
        EXPECT_LE (column.status.getBottom(), (float) top.getHeight());

        auto& footer = Access::footer (*editor);
        const auto fm = uiMetricsFor (footer);
        const auto layout = FooterStatusComponent::layoutFor ((float) footer.getWidth(), (float) footer.getHeight(), fm);
        const float needle = layout.radius - 3.0f * fm.scale, hub = 6.0f * fm.scale;
        EXPECT_GT (needle, 3.0f * hub);
        EXPECT_GE (layout.label.getHeight(), 6.2f * fm.scale);
        EXPECT_GE (layout.statusColumn.getHeight(), 7.3f * fm.scale);
        EXPECT_GE (layout.productColumn.getHeight(), 9.0f * fm.scale);
        EXPECT_GE (FooterStatusComponent::scaleLabelsFor (layout, fm).size(), 3u);
    }
}

TEST_F (EditorFixture, StartsWithTheRightChildrenShownAndHidden)
{
    open();
    EXPECT_FALSE (Access::balloon (*editor).isVisible());
    EXPECT_FALSE (Access::dnaLab (*editor).isVisible());
    EXPECT_FALSE (Access::modeBox (*editor).isVisible());
    EXPECT_FALSE (Access::modeButton (*editor, 2).isVisible());
    EXPECT_TRUE (Access::modeButton (*editor, 2).getBounds().isEmpty());
    for (auto* c : std::initializer_list<juce::Component*> { &Access::sceneBox (*editor), &Access::languageBox (*editor),
                                                             &Access::save (*editor), &Access::load (*editor), &Access::tips (*editor),
                                                             &Access::modeButton (*editor, 0), &Access::modeButton (*editor, 1),
                                                             &Access::learnTone (*editor), &Access::knob (*editor, 0),
                                                             &Access::caption (*editor, 5) })
        EXPECT_TRUE (c->isVisible()) << c->getName();
}

TEST_F (EditorFixture, KnobsReadAndTakePercentTexts)
{
    open();
    // Each knob shows its parameter from the start and moves it.
    const char* ids[] = { "texture", "weight", "motion", "chaos", "space", "blend" };
    for (int i = 0; i < 6; ++i)
    {
        auto& knob = Access::knob (*editor, i);
        EXPECT_EQ (knob.getComponentID(), "macroKnob" + juce::String (i));
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), juce::String (juce::roundToInt (plain (processor, ids[i]) * 100.0f)) + "%");
        knob.setValue (0.31, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plain (processor, ids[i]), 0.31f) << ids[i];
        processor.apvts.getParameter (ids[i])->setValueNotifyingHost (0.66f);
        pumpMessages (20);
        EXPECT_NEAR (knob.getValue(), 0.66, 1e-6) << ids[i];
    }

    // "texture" defaults to 0.5: the text box reads 50% from the start.
    processor.apvts.getParameter ("texture")->setValueNotifyingHost (0.5f);
    pumpMessages (20);
    auto& tone = Access::knob (*editor, 0);
    EXPECT_EQ (tone.getTextFromValue (tone.getValue()), "50%");

    const std::pair<const char*, double> typed[] = { { "75%", 0.75 }, { "12.5", 0.125 }, { "50", 0.5 }, { "-10%", -0.1 }, { "", 0.0 } };
    for (auto& [text, value] : typed)
        EXPECT_DOUBLE_EQ (tone.getValueFromText (text), value) << text;

    // Typing into the text box goes through the same functions and the parameter's range.
    tone.setValue (tone.getValueFromText ("75%"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), 0.75f);
    tone.setValue (tone.getValueFromText ("-10%"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), 0.0f);
}

TEST_F (EditorFixture, ModeButtonsSetModeWithoutAGesture)
{
    open();
    HostEditRecorder recorder (processor);
    click (Access::modeButton (*editor, 1));
    EXPECT_EQ ((int) plain (processor, "mode"), 2);
    click (Access::modeButton (*editor, 1));
    click (Access::modeButton (*editor, 0));
    EXPECT_EQ ((int) plain (processor, "mode"), 0);

    const int modeIndex = hostIndexOf (processor, "mode");
    std::vector<float> values;
    for (auto& e : recorder.edits)
    {
        EXPECT_EQ (e.kind, HostEditRecorder::Kind::perform) << "no gesture around a mode button";
        if (e.parameterIndex == modeIndex)
            values.push_back (e.normalisedValue);
    }
    EXPECT_EQ (values, (std::vector<float> { 1.0f, 1.0f, 0.0f }));
    EXPECT_EQ (Access::modeBox (*editor).getSelectedId(), 1);
}

TEST_F (EditorFixture, SceneBoxRecallsAndFollowsTheSnapshotPanel)
{
    open();
    auto& box = Access::sceneBox (*editor);
    EXPECT_EQ (box.getNumItems(), 10);
    box.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 3);

    // A slot recalled in the snapshot panel shows in the scene box, without a second recall.
    click (Access::snapshots (*editor).getSlotButton (1));
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 1);
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
}

// A processor's state block whose active snapshot slot is the given one.
juce::MemoryBlock stateWithActiveSlot (int slot)
{
    KelzorAudioProcessor source;
    source.recallCognitiveSnapshot (slot);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

TEST_F (EditorFixture, SceneBoxShowsTheActiveSlotAfterARestoredStateOrALoadedPreset)
{
    open();
    auto& box = Access::sceneBox (*editor);
    ASSERT_EQ (box.getSelectedItemIndex(), 0);

    // The host restores its project while the editor is open: the box follows within a tick.
    for (int slot : { 6, 2, 0 })
    {
        const auto block = stateWithActiveSlot (slot);
        processor.setStateInformation (block.getData(), (int) block.getSize());
        ASSERT_EQ (processor.getActiveCognitiveSnapshot(), slot);
        editor->tick();
        EXPECT_EQ (box.getSelectedItemIndex(), slot);
    }

    // A user preset: at once, and the box names the scene in the editor's language.
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("kestramon-scene", ".kelzorpreset");
    const auto block = stateWithActiveSlot (8);
    ASSERT_TRUE (file.replaceWithData (block.getData(), block.getSize()));
    editor->loadPresetFrom (file);
    file.deleteFile();
    EXPECT_EQ (editor->lastPresetOutcome, UserPresetOutcome::loaded);
    EXPECT_EQ (box.getSelectedItemIndex(), 8);
    EXPECT_EQ (box.getText(), "FINGER SOUL");
}

TEST_F (EditorFixture, ChoosingAnySceneInTheBoxRecallsItTheShownOneIncluded)
{
    open();
    showOnDesktop();
    auto& box = Access::sceneBox (*editor);
    auto& tone = Access::knob (*editor, 0);
    // Keeps the mouse away from the popup, which would otherwise highlight the item under it.
    juce::Desktop::setMousePosition (editor->localPointToGlobal (juce::Point<int> (20, editor->getHeight() - 20)));

    // Opens the box's own popup with the keyboard. A popup closes at once while no
    // window of the program has the focus.
    const auto openPopup = [&]
    {
        box.grabKeyboardFocus();
        pumpMessages (30);
        ASSERT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
        pumpMessages (100);
        ASSERT_NE (juce::Component::getCurrentlyModalComponent(), nullptr) << "the popup did not open";
    };
    // Picks an item in the box's popup with the keyboard: `downs` items below the shown one.
    const auto chooseInPopup = [&] (int downs)
    {
        ASSERT_NO_FATAL_FAILURE (openPopup());
        auto* menu = juce::Component::getCurrentlyModalComponent();
        for (int i = 0; i < downs; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (100);
        ASSERT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "the popup did not close";
    };
    const auto sceneTone = [] (int scene)
    {
        KelzorAudioProcessor reference;
        reference.recallCognitiveSnapshot (scene);
        return plain (reference, "texture");
    };
    const auto turnToneAwayFrom = [&] (float value)
    {
        tone.setValue (value < 0.5f ? 0.9 : 0.1, juce::sendNotificationSync);
        ASSERT_GT (std::abs (plain (processor, "texture") - value), 0.3f);
    };

    // A fresh instance shows STUDIO SESSION without having applied it; picking it applies it.
    ASSERT_EQ (box.getText(), "STUDIO SESSION");
    turnToneAwayFrom (sceneTone (0));
    chooseInPopup (0);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), sceneTone (0));
    EXPECT_FLOAT_EQ ((float) tone.getValue(), sceneTone (0)) << "the knob shows the scene's value";
    EXPECT_EQ (box.getSelectedItemIndex(), 0);

    // Another scene from the popup, then the same one again after turning the knob.
    chooseInPopup (2);
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 2);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), sceneTone (2));
    turnToneAwayFrom (sceneTone (2));
    chooseInPopup (0);
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), sceneTone (2));

    // The arrow keys on the closed box step through the scenes and recall each one at once.
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 3);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), sceneTone (3));
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (processor.getActiveCognitiveSnapshot(), 2);
    EXPECT_EQ (box.getSelectedItemIndex(), 2);

    // A popup closed without a choice recalls nothing.
    turnToneAwayFrom (sceneTone (2));
    const float turned = plain (processor, "texture");
    ASSERT_NO_FATAL_FAILURE (openPopup());
    juce::Component::getCurrentlyModalComponent()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages (100);
    EXPECT_FLOAT_EQ (plain (processor, "texture"), turned);
}

TEST_F (EditorFixture, TopBarAndSignalGlowStayLiveWhileTheDnaLabIsOpen)
{
    open();
    editor->setAdvancedVisible (true);
    auto& lab = Access::dnaLab (*editor);
    auto& topBar = installRepaintCounter (Access::topBar (*editor));
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.analysis.inputLevelDb = -90.0f;
    editor->tick();
    topBar.count = 0;

    // The status line shows the sample rate, or AUDIO OFFLINE without one: it
    // is repainted when that changes, and only then.
    const std::pair<double, bool> rates[] = { { 44100.0, false }, { 48000.0, true }, { 48000.0, false }, { 0.0, true },
                                              { 0.0, false }, { 96000.0, true } };
    for (auto& [rate, repainted] : rates)
    {
        processor.setRateAndBufferSizeDetails (rate, 512);
        editor->tick();
        EXPECT_EQ (topBar.count > 0, repainted) << rate;
        topBar.count = 0;
    }

    // Each of the lab's sliders, and the macro knobs beneath it, counts its repaints.
    std::vector<RepaintCounter*> labSliders;
    for (int i = 0; i < AdvancedDnaComponent::numModules; ++i)
        labSliders.push_back (&installRepaintCounter (lab.getModule (i).getMixKnob()));
    for (int i = 0; i < AdvancedDnaComponent::numConditioning; ++i)
        labSliders.push_back (&installRepaintCounter (lab.getConditioningFader (i).getSlider()));
    for (int i = 0; i < AdvancedDnaComponent::numEqBands; ++i)
        labSliders.push_back (&installRepaintCounter (lab.getEqFader (i).getSlider()));
    std::vector<RepaintCounter*> knobs;
    for (int i = 0; i < KelzorAudioProcessorEditor::numMacros; ++i)
        knobs.push_back (&installRepaintCounter (Access::knob (*editor, i)));
    const auto allRepainted = [] (std::vector<RepaintCounter*>& counters)
    {
        bool all = true;
        for (auto* c : counters)
        {
            all = all && c->count > 0;
            c->count = 0;
        }
        return all;
    };
    const auto noneRepainted = [] (std::vector<RepaintCounter*>& counters)
    {
        bool none = true;
        for (auto* c : counters)
        {
            none = none && c->count == 0;
            c->count = 0;
        }
        return none;
    };

    struct Step
    {
        bool labOpen;
        float inputDb;
        float glow;        // the look and feel's signal level afterwards
        bool glowChanges;  // so the sliders in view are repainted
    };
    const Step steps[] = {
        { true, -90.0f, 0.0f, false },   // silence stays silence
        { true, -30.0f, 0.5f, true },
        { true, -30.0f, 0.5f, false },   // nothing new
        { true, -29.9f, 0.5f, false },   // too small to show
        { true, -24.0f, 0.6f, true },
        { true, -90.0f, 0.0f, true },
        { false, -30.0f, 0.5f, true },   // with the lab closed the knobs glow instead
        { false, -30.0f, 0.5f, false },
        { true, 0.0f, 1.0f, true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.inputDb) + (step.labOpen ? " dB, lab open" : " dB, lab closed"));
        if (step.labOpen != Access::advancedVisible (*editor))
        {
            editor->setAdvancedVisible (step.labOpen);
            noneRepainted (labSliders);
            noneRepainted (knobs);
        }
        processor.analysis.inputLevelDb = step.inputDb;
        editor->tick();
        EXPECT_NEAR (Access::lookAndFeel (*editor).signalLevel, step.glow, 1.0e-6f);
        auto& inView = step.labOpen ? labSliders : knobs;
        auto& covered = step.labOpen ? knobs : labSliders;
        EXPECT_EQ (step.glowChanges ? allRepainted (inView) : noneRepainted (inView), true);
        EXPECT_TRUE (noneRepainted (covered));
    }
}

TEST_F (EditorFixture, LanguageSwitchRetextsStoresAndTellsTheHost)
{
    open();
    StateChangeCounter changes (processor);
    Access::sceneBox (*editor).setSelectedItemIndex (7, juce::dontSendNotification);
    Access::languageBox (*editor).setSelectedId (2, juce::sendNotificationSync);

    EXPECT_EQ (currentUiLanguage, 1);
    EXPECT_EQ (processor.apvts.state.getProperty ("uiLanguage").toString(), "pt-BR");
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (Access::save (*editor).getButtonText(), "SALVAR");
    EXPECT_EQ (Access::load (*editor).getButtonText(), "CARREGAR");
    EXPECT_EQ (Access::caption (*editor, 0).getText(), "TIMBRE");
    EXPECT_EQ (Access::caption (*editor, 4).getText(), juce::String::fromUTF8 ("AMBIÊNCIA"));
    EXPECT_EQ (Access::modeButton (*editor, 1).getButtonText(), juce::String::fromUTF8 ("HÍBRIDO\nBAIXO + NEURAL"));
    EXPECT_EQ (Access::section (*editor).title, "CONTROLES DE SOM / PERSONALIDADE");
    EXPECT_EQ (Access::sceneBox (*editor).getSelectedItemIndex(), 7);
    EXPECT_EQ (Access::sceneBox (*editor).getItemText (7), juce::String::fromUTF8 ("EMOÇÃO FRETLESS"));

    Access::languageBox (*editor).setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (currentUiLanguage, 0);
    EXPECT_EQ (processor.apvts.state.getProperty ("uiLanguage").toString(), "en");
    EXPECT_EQ (Access::save (*editor).getButtonText(), "SAVE");
    EXPECT_EQ (changes.count, 2);
}

TEST_F (EditorFixture, OpensInTheStoredLanguage)
{
    const std::pair<const char*, int> cases[] = { { "pt-BR", 1 }, { "pt", 1 }, { "PT-BR", 0 }, { "en", 0 }, { nullptr, 0 } };
    for (auto& [stored, expected] : cases)
    {
        if (stored != nullptr)
            processor.apvts.state.setProperty ("uiLanguage", stored, nullptr);
        else
            processor.apvts.state.removeProperty ("uiLanguage", nullptr);
        open();
        EXPECT_EQ (currentUiLanguage, expected) << (stored != nullptr ? stored : "(none)");
        EXPECT_EQ (Access::save (*editor).getButtonText(), expected == 1 ? "SALVAR" : "SAVE");
        editor.reset();
    }
}

TEST_F (EditorFixture, TipsButtonStoresTheSettingAndFollowsAStoredOne)
{
    open();
    StateChangeCounter changes (processor);
    click (Access::tips (*editor));
    EXPECT_FALSE (Access::tooltipsEnabled (*editor));
    EXPECT_EQ (Access::tips (*editor).getButtonText(), "TIPS OFF");
    EXPECT_FALSE ((bool) processor.apvts.state.getProperty ("uiTooltipsEnabled"));
    EXPECT_EQ (changes.count, 1);

    // A restored state turns them back on within one tick, without telling the host again.
    processor.apvts.state.setProperty ("uiTooltipsEnabled", true, nullptr);
    editor->tick();
    EXPECT_TRUE (Access::tooltipsEnabled (*editor));
    EXPECT_EQ (Access::tips (*editor).getButtonText(), "TIPS ON");
    EXPECT_EQ (changes.count, 1);
}

TEST_F (EditorFixture, TickFollowsSignalModeAndLearnTone)
{
    open();
    auto& analysis = processor.analysis;

    const std::pair<float, float> levels[] = { { -30.0f, 0.5f }, { -60.0f, 0.0f }, { -90.0f, 0.0f }, { 0.0f, 1.0f }, { 6.0f, 1.0f } };
    for (auto& [db, expected] : levels)
    {
        analysis.inputLevelDb = db;
        editor->tick();
        EXPECT_FLOAT_EQ (Access::lookAndFeel (*editor).signalLevel, expected) << db;
    }

    // The button of the current mode is lit; SYNTH lights neither visible one.
    const auto lit = [this] (int i) { return Access::modeButton (*editor, i).findColour (juce::TextButton::textColourOffId) == Palette::mintGlow; };
    for (auto [mode, live, hybrid, synth] : { std::tuple (0, true, false, false), std::tuple (2, false, true, false),
                                              std::tuple (1, false, false, true) })
    {
        processor.apvts.getParameter ("mode")->setValueNotifyingHost (0.5f * (float) mode);
        editor->tick();
        EXPECT_EQ (lit (0), live) << mode;
        EXPECT_EQ (lit (1), hybrid) << mode;
        EXPECT_EQ (lit (2), synth) << mode;
    }

    auto& learn = Access::learnTone (*editor);
    click (learn);
    EXPECT_TRUE (analysis.learnToneActive.load());
    editor->tick();
    EXPECT_EQ (learn.getButtonText(), "LEARNING / 30s");
    EXPECT_EQ (learn.findColour (juce::TextButton::textColourOffId), Palette::hotPink);
    analysis.learnProgress = 0.5f;
    editor->tick();
    EXPECT_EQ (learn.getButtonText(), "LEARNING / 15s");
    analysis.learnProgress = 0.99f;
    editor->tick();
    EXPECT_EQ (learn.getButtonText(), "LEARNING / 0s");
    {
        ScopedUiLanguage portuguese (1);
        editor->tick();
        EXPECT_EQ (learn.getButtonText(), "APRENDENDO / 0s");
    }
    analysis.learnToneActive = false;
    analysis.learnedProfileReady = true;
    editor->tick();
    EXPECT_EQ (learn.getButtonText(), "PROFILE CAPTURED");
    EXPECT_EQ (learn.findColour (juce::TextButton::textColourOffId), Palette::mintGlow);
    analysis.learnedProfileReady = false;
    editor->tick();
    EXPECT_EQ (learn.getButtonText(), "START LEARN / 30 SECONDS");
}

TEST_F (EditorFixture, BalloonAppearsAfterTheMouseRestsOnAControl)
{
    open();
    showOnDesktop();
    auto& balloon = Access::balloon (*editor);
    const auto restOn = [this] (juce::Component& c)
    {
        juce::Desktop::setMousePosition (c.localPointToGlobal (c.getLocalBounds().getCentre()));
        pumpMessages (10);
    };

    // Ticks until the balloon shows (the editor's timer ticks as well) and returns
    // the milliseconds since `since`, or -1 when it never showed: the delay is
    // checked against the clock, whatever the machine's load.
    const auto msUntilShown = [&] (juce::uint32 since)
    {
        const bool shown = testsupport::waitUntil ([&]
        {
            editor->tick();
            return balloon.isVisible();
        }, true);
        return shown ? (int) (juce::Time::getMillisecondCounter() - since) : -1;
    };

    auto since = juce::Time::getMillisecondCounter();
    restOn (Access::load (*editor));
    editor->tick(); // arms the delay
    const int loadShownAfter = msUntilShown (since);
    ASSERT_GE (loadShownAfter, 0) << "never shown";
    EXPECT_GT (loadShownAfter, 600) << "not before 600 ms";
    EXPECT_EQ (balloon.tipText, Access::load (*editor).getTooltip());
    EXPECT_TRUE (editor->getLocalBounds().contains (balloon.getBounds()));

    // Onto SAVE: hidden at once, shown again after the delay.
    since = juce::Time::getMillisecondCounter();
    restOn (Access::save (*editor));
    editor->tick();
    EXPECT_FALSE (balloon.isVisible());
    const int saveShownAfter = msUntilShown (since);
    ASSERT_GE (saveShownAfter, 0) << "never shown";
    EXPECT_GT (saveShownAfter, 600) << "not before 600 ms";
    EXPECT_EQ (balloon.tipText, Access::save (*editor).getTooltip());

    // Tips off: hidden, and no balloon while the mouse rests.
    click (Access::tips (*editor));
    EXPECT_FALSE (balloon.isVisible());
    pumpMessages (700);
    editor->tick();
    EXPECT_FALSE (balloon.isVisible());
}

TEST (EditorBalloonDelay, ElapsedTimeSurvivesTheCounterWrapping)
{
    using Editor = KelzorAudioProcessorEditor;
    EXPECT_FALSE (Editor::balloonDelayHasPassed (1000, 900));
    EXPECT_FALSE (Editor::balloonDelayHasPassed (1600, 1000));
    EXPECT_TRUE (Editor::balloonDelayHasPassed (1601, 1000));
    // Armed just before the 32-bit counter wraps: the sum would wrap and show at once.
    EXPECT_FALSE (Editor::balloonDelayHasPassed (100, 0xffffff00u));
    EXPECT_TRUE (Editor::balloonDelayHasPassed (400, 0xffffff00u));
}

TEST_F (EditorFixture, KeysOpenAndCloseTheDnaLab)
{
    open();
    showOnDesktop();
    const juce::KeyPress ctrlD ('d', juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress ctrlShiftD ('d', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress escape (juce::KeyPress::escapeKey);

    EXPECT_FALSE (editor->keyPressed (escape)) << "Escape with the lab closed goes on to the host";
    EXPECT_FALSE (editor->keyPressed (ctrlShiftD));
    EXPECT_FALSE (Access::advancedVisible (*editor));
    EXPECT_TRUE (editor->keyPressed (ctrlD));
    EXPECT_TRUE (Access::dnaLab (*editor).isVisible());
    // The balloon stays the top child, above the lab.
    EXPECT_GT (editor->getIndexOfChildComponent (&Access::balloon (*editor)),
               editor->getIndexOfChildComponent (&Access::dnaLab (*editor)));
    EXPECT_TRUE (editor->keyPressed (escape));
    EXPECT_FALSE (Access::dnaLab (*editor).isVisible());
    EXPECT_TRUE (Access::snapshots (*editor).hasKeyboardFocus (true));

    // ADVANCED opens it, CLOSE closes it.
    click (Access::snapshots (*editor).getAdvancedButton());
    EXPECT_TRUE (Access::advancedVisible (*editor));
    Access::dnaLab (*editor).onClose();
    EXPECT_FALSE (Access::advancedVisible (*editor));
}
} // namespace
