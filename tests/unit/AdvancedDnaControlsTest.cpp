/*
 * Checks that the advanced DNA panel ties each of its thirty controls to the processor's parameter
 * tree in both directions. It also covers how switched-off modules look, EQ reset gestures,
 * language switches, tooltips and keyboard handling. allBoundControls pairs each parameter ID with
 * a control kind and a lambda that fetches the control from a panel, so one loop can run every
 * slider, combo box and toggle. Each test builds a fresh Rig: its setPlain and plain write and
 * read parameters in plain units, and HostView records what reaches the host while it lives.
 * Button clicks are followed by pumpMessages because JUCE's triggerClick posts the click rather
 * than running it at once.
 */
#include "AdvancedDnaRig.h"

#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

using dna_test::HostView;
using dna_test::Rig;

namespace
{
// Chooses which dynamic_cast and which round trip the first test applies to a row.
enum class Kind { slider, box, toggle };

// One bound control: which parameter it moves and how to reach it.
struct BoundControl
{
    // Looked up in the processor's apvts, and also used as the SCOPED_TRACE label when a row
    // fails.
    const char* parameterId;
    Kind kind;
    // Resolves the control against whichever panel is passed in, so the table can be built before
    // any Rig exists.
    std::function<juce::Component& (AdvancedDnaComponent&)> control;
};

// Returns 30 rows in a fixed order: 7 module switches, 7 mix knobs, 8 conditioning faders, 5 EQ
// faders and 3 boxes. The position of an ID in each array must match the index that getModule,
// getConditioningFader or getEqFader takes.
std::vector<BoundControl> allBoundControls()
{
    std::vector<BoundControl> rows;
    const char* onIds[] = { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" };
    const char* mixIds[] = { "octaverMix", "driveMix", "filterMix", "chorusMix", "synthLayerMix", "spaceMix", "cabMix" };
    const char* conditioningIds[] = { "input", "gate", "grit", "soul", "power", "tracking", "attackkeep", "output" };
    const char* eqIds[] = { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" };

    // The loop bounds are written by hand to match the array sizes (7, 8, 5), so adding an ID
    // means changing its bound as well.
    for (int k = 0; k < 7; ++k)
    {
        // k is captured by value, so each lambda keeps its own index after the loop variable is
        // gone.
        rows.push_back ({ onIds[k], Kind::toggle, [k] (AdvancedDnaComponent& p) -> juce::Component& { return p.getModule (k).getSwitch(); } });
        rows.push_back ({ mixIds[k], Kind::slider, [k] (AdvancedDnaComponent& p) -> juce::Component& { return p.getModule (k).getMixKnob(); } });
    }
    for (int k = 0; k < 8; ++k)
        rows.push_back ({ conditioningIds[k], Kind::slider,
                          [k] (AdvancedDnaComponent& p) -> juce::Component& { return p.getConditioningFader (k).getSlider(); } });
    for (int k = 0; k < 5; ++k)
        rows.push_back ({ eqIds[k], Kind::slider, [k] (AdvancedDnaComponent& p) -> juce::Component& { return p.getEqFader (k).getSlider(); } });
    rows.push_back ({ "dnaType", Kind::box, [] (AdvancedDnaComponent& p) -> juce::Component& { return p.getDnaTypeBox(); } });
    rows.push_back ({ "cabType", Kind::box, [] (AdvancedDnaComponent& p) -> juce::Component& { return p.getCabTypeBox(); } });
    rows.push_back ({ "octave", Kind::box, [] (AdvancedDnaComponent& p) -> juce::Component& { return p.getOctaveBox(); } });
    return rows;
}

// Builds a synthetic mouse event at the centre of the target, with the target as both event and
// origin component. Pressure is 1, the other float fields are 0, and the same timestamp is used
// for the event and its mouse-down.
juce::MouseEvent mouseEventOn (juce::Component& target, juce::ModifierKeys mods, int clicks)
{
    // Local coordinates: a 100 by 20 control gives the point (50, 10).
    const juce::Point<float> centre = target.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, centre, now, clicks, false);
}
} // namespace

// For each row, a UI change must reach the parameter and an outside parameter change must reach
// the UI.
TEST (AdvancedDnaControls, EveryControlMovesItsParameterAndFollowsItBack)
{
    const auto rows = allBoundControls();
    // 7 + 7 + 8 + 5 + 3 = 30; this fails if a row is added to or dropped from the table without
    // the count changing.
    ASSERT_EQ (rows.size(), 7u + 7u + 8u + 5u + 3u);

    Rig rig;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.parameterId);
        auto* parameter = rig.processor.apvts.getParameter (row.parameterId);
        ASSERT_NE (parameter, nullptr);
        auto& control = row.control (rig.panel);

        if (row.kind == Kind::slider)
        {
            auto& slider = dynamic_cast<juce::Slider&> (control);
            const auto range = parameter->getNormalisableRange();
            // Picks the 30% and 70% points of the range, snapped to legal steps. For a -12..12
            // range this gives -4.8 and 4.8 before snapping. Two distinct values mean each
            // direction sees a real change.
            const float a = range.snapToLegalValue (range.start + 0.3f * (range.end - range.start));
            const float b = range.snapToLegalValue (range.start + 0.7f * (range.end - range.start));
            // The slider must span the parameter's plain range exactly, not a normalised 0..1
            // range.
            EXPECT_EQ (slider.getMinimum(), range.start);
            EXPECT_EQ (slider.getMaximum(), range.end);

            // A synchronous notification lets the slider's listener write the parameter before the
            // check below runs.
            slider.setValue (a, juce::sendNotificationSync);
            EXPECT_NEAR (rig.plain (row.parameterId), a, 1.0e-4f);
            // Reverse direction: a change from outside the UI must show up in the slider.
            rig.setPlain (row.parameterId, b);
            EXPECT_NEAR (slider.getValue(), b, 1.0e-4);
        }
        else if (row.kind == Kind::box)
        {
            auto& box = dynamic_cast<juce::ComboBox&> (control);
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
            ASSERT_NE (choice, nullptr);
            const int n = choice->choices.size();
            ASSERT_EQ (box.getNumItems(), n);
            EXPECT_EQ (box.getSelectedItemIndex(), choice->getIndex());

            // Selects the last item: with 4 choices this is index 2... selects index n - 1, so 4
            // choices select index 3 and the parameter must then read 3.
            box.setSelectedItemIndex (n - 1, juce::sendNotificationSync);
            EXPECT_EQ ((int) rig.plain (row.parameterId), n - 1);
            rig.setPlain (row.parameterId, 0.0f);
            EXPECT_EQ (box.getSelectedItemIndex(), 0);
        }
        else
        {
            auto& button = dynamic_cast<juce::Button&> (control);
            // Every module starts switched on; the click below relies on that to switch it off.
            ASSERT_TRUE (button.getToggleState());
            button.triggerClick();
            dna_test::pumpMessages();
            EXPECT_EQ (rig.plain (row.parameterId), 0.0f);
            // Switching the module back on from outside must relight the button, and it also
            // leaves the switch on for the other tests.
            rig.setPlain (row.parameterId, 1.0f);
            EXPECT_TRUE (button.getToggleState());
        }
    }
}

TEST (AdvancedDnaControls, BoxItemsAreTheParameterChoicesInOrder)
{
    Rig rig;
    const std::pair<const char*, juce::ComboBox*> boxes[] = { { "dnaType", &rig.panel.getDnaTypeBox() },
                                                              { "cabType", &rig.panel.getCabTypeBox() } };
    for (const auto& [id, box] : boxes)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (rig.processor.apvts.getParameter (id));
        ASSERT_NE (choice, nullptr);
        for (int i = 0; i < choice->choices.size(); ++i)
        {
            EXPECT_EQ (box->getItemText (i), choice->choices[i]) << id;
            // ComboBox item IDs are 1-based because JUCE reserves 0 for "nothing selected", so
            // index i carries ID i + 1.
            EXPECT_EQ (box->getItemId (i), i + 1) << id;
        }
    }
    // The octave box is checked against fixed texts for items 0 and 2 rather than against its
    // parameter's choices.
    EXPECT_EQ (rig.panel.getOctaveBox().getItemText (0), "-2 OCTAVES");
    EXPECT_EQ (rig.panel.getOctaveBox().getItemText (2), "+1 OCTAVE");
}

// A panel built after the parameter is set must open with that cabinet selected, without any call
// to refresh.
TEST (AdvancedDnaControls, AStoredCabinetOpensSelected)
{
    for (int cabinet : { 3, 4, 5 })
    {
        KelzorAudioProcessor processor;
        auto* parameter = processor.apvts.getParameter ("cabType");
        // convertTo0to1 turns the plain choice index into the normalised value that
        // setValueNotifyingHost expects.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) cabinet));
        AdvancedDnaComponent panel (processor);
        EXPECT_EQ (panel.getCabTypeBox().getSelectedItemIndex(), cabinet);
    }
}

TEST (AdvancedDnaControls, AModuleSwitchedOffDisablesAndDimsItsKnob)
{
    // Entry k marks whether module k uses the hotPink accent instead of mintGlow; here that is
    // modules 1, 5 and 6.
    const bool pink[] = { false, true, false, false, false, true, true };
    const char* onIds[] = { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" };

    Rig rig;
    for (int k = 0; k < 7; ++k)
    {
        SCOPED_TRACE (k);
        auto& module = rig.panel.getModule (k);
        auto& button = module.getSwitch();
        auto& knob = module.getMixKnob();
        const auto accent = pink[k] ? Palette::hotPink : Palette::mintGlow;

        EXPECT_TRUE (knob.isEnabled());
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), accent);
        // When on, the button's fill is the accent with alpha byte 0x24.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), withAlphaByte (accent, 0x24));

        // Off through the switch itself.
        button.triggerClick();
        dna_test::pumpMessages();
        EXPECT_EQ (rig.plain (onIds[k]), 0.0f);
        EXPECT_FALSE (knob.isEnabled());
        // The tolerance is half of one 8-bit alpha step, so an alpha stored as a byte still
        // passes.
        EXPECT_NEAR (knob.getAlpha(), 0.46f, 0.5f / 255.0f);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), Palette::steelGrey);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), Palette::panelSlate);
        // The neighbours are untouched.
        EXPECT_TRUE (rig.panel.getModule ((k + 1) % 7).getMixKnob().isEnabled());

        // On again from elsewhere (host, snapshot): shown at once.
        rig.setPlain (onIds[k], 1.0f);
        // There is no refresh before this check: an outside change must be shown at once.
        EXPECT_TRUE (knob.isEnabled());
        EXPECT_EQ (knob.getAlpha(), 1.0f);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), accent);

        // Off from elsewhere, then the editor's refresh.
        rig.setPlain (onIds[k], 0.0f);
        // Here the off state is applied by refresh, which must also disable the knob.
        rig.panel.refresh();
        EXPECT_FALSE (knob.isEnabled());
        // Restores the module; otherwise, when k is 6, the neighbour check would find module 0...
        // otherwise the neighbour check in a later pass could find this knob still off (for
        // example module 0 when k is 6).
        rig.setPlain (onIds[k], 1.0f);
    }
}

TEST (AdvancedDnaControls, DoubleClickOrAltClickReturnsAnEqFaderToZeroDecibels)
{
    const char* eqIds[] = { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" };
    Rig rig;
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE (k);
        auto& slider = rig.panel.getEqFader (k).getSlider();
        for (bool altClick : { false, true })
        {
            // Starts 7.5 dB away from 0 so that the reset is visible.
            rig.setPlain (eqIds[k], 7.5f);
            ASSERT_NEAR (slider.getValue(), 7.5, 1.0e-4);

            // Created after the setup, so host.edits holds only the reset's gestures.
            HostView host (rig.processor);
            if (altClick)
            {
                // The press carries alt and the left button, and the release carries only alt, as
                // a real click would.
                slider.mouseDown (mouseEventOn (slider, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier), 1));
                slider.mouseUp (mouseEventOn (slider, juce::ModifierKeys (juce::ModifierKeys::altModifier), 1));
            }
            else
            {
                slider.mouseDoubleClick (mouseEventOn (slider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2));
            }
            EXPECT_EQ (rig.plain (eqIds[k]), 0.0f);
            // The host must see the same gesture kinds and parameter indices that gesturesFor
            // gives for this one ID, and nothing for any other parameter.
            EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (rig.processor, { eqIds[k] }));
        }
    }
}

TEST (AdvancedDnaControls, ALanguageRoundTripKeepsTheSelectionsAndSendsNothingToTheHost)
{
    Rig rig;
    // Non-default selections, so a language switch that reset the boxes would be caught.
    rig.setPlain ("dnaType", 7.0f);
    rig.setPlain ("cabType", 3.0f);
    rig.setPlain ("octave", 2.0f);
    // A snapshot of the whole tree, compared at the end.
    const auto stateBefore = rig.processor.apvts.copyState();

    HostView host (rig.processor);
    auto& panel = rig.panel;
    {
        // Language index 1 stays active until the end of this block; applyLanguage must then be
        // called to redraw the texts.
        ScopedUiLanguage portuguese (1);
        panel.applyLanguage();
        EXPECT_EQ (panel.getDnaTypeLabel().getText(), juce::String::fromUTF8 ("MATERIAL DO TIMBRE"));
        EXPECT_EQ (panel.getCabTypeLabel().getText(), juce::String::fromUTF8 ("IR DE CAIXA"));
        EXPECT_EQ (panel.getCloseButton().getButtonText(), juce::String::fromUTF8 ("FECHAR"));
        EXPECT_EQ (panel.getLoadWavButton().getButtonText(), juce::String::fromUTF8 ("CARREGAR WAV"));
        EXPECT_EQ (panel.getDnaTypeBox().getItemText (0), juce::String::fromUTF8 ("VÁLVULA"));
        // Item 7 stays selected; only its displayed text changes language.
        EXPECT_EQ (panel.getDnaTypeBox().getText(), juce::String::fromUTF8 ("CRISTAL"));
        // Cabinet names are expected to stay the same in both languages.
        EXPECT_EQ (panel.getCabTypeBox().getText(), "DARK DI");
        EXPECT_EQ (panel.getOctaveBox().getText(), juce::String::fromUTF8 ("+1 OITAVA"));
        EXPECT_EQ (panel.getOctaveLabel().getText(), juce::String::fromUTF8 ("OITAVA"));
        EXPECT_EQ (panel.getConditioningFader (0).getCaption().getText(), juce::String::fromUTF8 ("NÍVEL DE ENTRADA"));
        EXPECT_EQ (panel.getConditioningFader (4).getCaption().getText(), juce::String::fromUTF8 ("FORÇA DO MOTOR"));
        EXPECT_EQ (panel.getEqFader (3).getCaption().getText(), juce::String::fromUTF8 ("CLAREZA / 1.2K"));
        // Module captions and MIX stay as they are.
        EXPECT_EQ (panel.getModule (2).getSwitch().getButtonText(), "WAH FILTER");
        EXPECT_EQ (panel.getModule (2).getMixCaption().getText(), "MIX");
        // The character material's help text follows the language.
        EXPECT_EQ (panel.getDnaTypeBox().getTooltip(), helpTextForDnaType (7));
    }
    // The scope has ended and the default language is back, so this second applyLanguage must
    // restore the English texts.
    panel.applyLanguage();

    EXPECT_EQ (panel.getDnaTypeLabel().getText(), "CHARACTER MATERIAL");
    EXPECT_EQ (panel.getCabTypeLabel().getText(), "CABINET IR");
    EXPECT_EQ (panel.getCloseButton().getButtonText(), "CLOSE");
    EXPECT_EQ (panel.getDnaTypeBox().getText(), "CRYSTAL");
    EXPECT_EQ (panel.getOctaveBox().getText(), "+1 OCTAVE");
    EXPECT_EQ (panel.getConditioningFader (0).getCaption().getText(), "INPUT LEVEL");
    EXPECT_EQ (panel.getEqFader (0).getCaption().getText(), "LOW END / 55");
    EXPECT_EQ (panel.getDnaTypeBox().getTooltip(), helpTextForDnaType (7));

    // Runs any queued messages first, so a late host notification would still be counted.
    dna_test::pumpMessages();
    EXPECT_TRUE (host.edits.empty());
    EXPECT_EQ (host.nonParameterChanges, 0);
    EXPECT_EQ (rig.plain ("dnaType"), 7.0f);
    EXPECT_EQ (rig.plain ("cabType"), 3.0f);
    EXPECT_EQ (rig.plain ("octave"), 2.0f);
    // Checks that no parameter or property of the tree changed during the round trip.
    EXPECT_TRUE (rig.processor.apvts.copyState().isEquivalentTo (stateBefore));
}

TEST (AdvancedDnaControls, TheCharacterMaterialHelpFollowsTheSelectionAtTheNextRefresh)
{
    Rig rig;
    auto& panel = rig.panel;
    // A fresh panel shows the help text for material 0.
    EXPECT_EQ (panel.getDnaTypeLabel().getTooltip(), helpTextForDnaType (0));
    rig.setPlain ("dnaType", 4.0f);
    // The tooltip follows the selection only when refresh runs.
    panel.refresh();
    EXPECT_EQ (panel.getDnaTypeBox().getTooltip(), helpTextForDnaType (4));
    EXPECT_EQ (panel.getDnaTypeLabel().getTooltip(), helpTextForDnaType (4));

    ScopedUiLanguage portuguese (1);
    panel.refresh();
    EXPECT_EQ (panel.getDnaTypeLabel().getTooltip(), helpTextForDnaType (4));
    // The lambda switches to English in its own scope, which proves the help text really depends
    // on the language.
    EXPECT_NE (panel.getDnaTypeLabel().getTooltip(), [] { ScopedUiLanguage english (0); return helpTextForDnaType (4); }());
}

TEST (AdvancedDnaControls, EscapeClosesThePanelAndOtherKeysTravelOn)
{
    Rig rig;
    auto& panel = rig.panel;

    // Without a callback Escape is still consumed.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

    int closes = 0;
    panel.onClose = [&closes] { ++closes; };
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Shift held down does not stop Escape from closing the panel.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (closes, 2);

    // Keys the panel must refuse (return false) so that they reach its parents.
    const juce::KeyPress others[] = { juce::KeyPress ('d', juce::ModifierKeys::ctrlModifier, 0), juce::KeyPress ('a'),
                                      juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                                      juce::KeyPress (juce::KeyPress::tabKey) };
    for (const auto& key : others)
        EXPECT_FALSE (panel.keyPressed (key)) << key.getTextDescription();
    EXPECT_EQ (closes, 2);

    // The close button calls onClose as well; its click is posted, so messages are pumped before
    // counting.
    panel.getCloseButton().triggerClick();
    dna_test::pumpMessages();
    EXPECT_EQ (closes, 3);
}

// Opaque so it fully covers what lies beneath, and it takes keyboard focus so that it receives
// Escape.
TEST (AdvancedDnaControls, ThePanelIsAKeyboardFocusContainerThatWantsTheKeys)
{
    Rig rig;
    EXPECT_TRUE (rig.panel.isOpaque());
    EXPECT_TRUE (rig.panel.getWantsKeyboardFocus());
    EXPECT_TRUE (rig.panel.isKeyboardFocusContainer());
}
