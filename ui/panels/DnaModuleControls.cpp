/*
 * Builds one DNA Lab module's switch, MIX knob and caption, and binds the switch and knob to the
 * module's on and mix parameters. It then keeps the switch's colours and the knob's enabled state
 * in step with the toggle. showSwitchState is the shared step: configure calls it once after
 * binding, and each click or attachment update calls it again through onClick. shownOn remembers
 * what is already shown, so repeated calls with the same state do nothing.
 */
#include "ui/panels/DnaModuleControls.h"

#include "ui/panels/DnaCaptionStyle.h"
#include "ui/theme/Palette.h"

void DnaModuleControls::configure (juce::Component& parent, juce::AudioProcessorValueTreeState& apvts,
                                   const juce::String& caption, const char* onParameterId,
                                   const char* mixParameterId, juce::Colour accentColour)
{
    // Stored before any colour is set, because showSwitchState reads it for the lit background and
    // text colour, and the knob's fill uses it too.
    accent = accentColour;

    moduleSwitch.setButtonText (caption);
    moduleSwitch.setClickingTogglesState (true);
    // Idle colours at first; the showSwitchState call at the end of configure replaces them with
    // the real look.
    moduleSwitch.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    moduleSwitch.setColour (juce::TextButton::buttonOnColourId, Palette::panelSlate);
    moduleSwitch.setColour (juce::TextButton::textColourOffId, Palette::mintGlow);
    // The attachment sets the toggle state with a notification whenever the
    // parameter changes, so a host or snapshot change shows here at once too.
    moduleSwitch.onClick = [this] { showSwitchState(); };
    parent.addAndMakeVisible (moduleSwitch);

    mixKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    mixKnob.setMouseDragSensitivity (145);
    mixKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 58, 18);
    mixKnob.setColour (juce::Slider::rotarySliderFillColourId, accent);
    mixKnob.setColour (juce::Slider::textBoxTextColourId, Palette::mistGrey);
    mixKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    parent.addAndMakeVisible (mixKnob);

    DnaCaptionStyle::apply (mixCaption, "MIX", juce::Justification::centred);
    parent.addAndMakeVisible (mixCaption);

    switchAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, onParameterId, moduleSwitch);
    mixAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (apvts, mixParameterId, mixKnob);
    // shownOn starts at -1, so this call repaints the state unless onClick already ran while the
    // attachment was set up; in that case it changes nothing.
    showSwitchState();
}

void DnaModuleControls::showSwitchState()
{
    const int on = moduleSwitch.getToggleState() ? 1 : 0;
    // A repeated call with the same toggle returns here and leaves the colours, the enabled state
    // and the alpha untouched.
    if (on == shownOn)
        return;
    shownOn = on;

    // A toggled-on button is filled with buttonOnColourId, so both ids carry the colour.
    const auto background = on != 0 ? withAlphaByte (accent, 0x24) : Palette::panelSlate;
    moduleSwitch.setColour (juce::TextButton::buttonColourId, background);
    moduleSwitch.setColour (juce::TextButton::buttonOnColourId, background);
    moduleSwitch.setColour (juce::TextButton::textColourOffId, on != 0 ? accent : Palette::steelGrey);
    // While the module is off, the knob cannot be dragged and is drawn at dimmedAlpha.
    mixKnob.setEnabled (on != 0);
    mixKnob.setAlpha (on != 0 ? 1.0f : dimmedAlpha);
}

void DnaModuleControls::place (const AdvancedDnaLayout::ModulePlace& where, float scale)
{
    moduleSwitch.setBounds (where.moduleSwitch);
    mixCaption.setBounds (where.caption);
    mixKnob.setBounds (where.knob);
    DnaCaptionStyle::setScale (mixCaption, scale);
}

void DnaModuleControls::setCaption (const juce::String& caption)
{
    if (moduleSwitch.getButtonText() != caption)
        moduleSwitch.setButtonText (caption);
}
