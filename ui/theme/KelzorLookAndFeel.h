#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of every framework widget in the editor: chamfered glowing buttons,
// machined combo boxes, slider text boxes, faders and knobs, popup menus and the
// help balloon with its styled help texts. The editor owns one instance, sets it
// on itself before it adds any child, and detaches it before it is destroyed.
class KelzorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KelzorLookAndFeel();

    // Buttons.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // Combo boxes.
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;

    // Labels (a slider's text box gets a recessed frame of its own).
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    // Sliders; the fader and knob drawing lives in KelzorLookAndFeelSliders.cpp.
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    // The help balloon: where it goes and how it is drawn.
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> position,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    // The rectangle r with its four corners cut at 45 degrees by `cut` (not limited).
    static juce::Path makeChamferedButtonPath (juce::Rectangle<float> r, float cut);

    // The styled help text laid out for a maximum width.
    static juce::TextLayout createHelpTextLayout (const juce::String& text, float width);

    // The help text styled: a bright title line, then each "HEADING: body" line
    // with its heading in a small monospaced face (the sound heading in pink,
    // the others in cyan) and its body in the plain face.
    static juce::AttributedString layoutHelpText (const juce::String& text);

    // Where a fader's coloured fill lies for the slider position sliderPos (in
    // the slider's pixels): from the position of 0 when the range spans 0,
    // otherwise from the groove's left or bottom end; never shorter than 1.
    static juce::Rectangle<float> linearSliderFillBounds (const juce::Slider& slider, int x, int y, int width,
                                                          int height, float sliderPos, bool horizontal);

    // The input level mapped from -60..0 dBFS onto 0..1, written by the editor's
    // timer on every tick; faders and knobs glow with it.
    float signalLevel = 0.0f;

private:
    // A linear gradient from `from` to `to` through the given (position, colour) stops.
    static juce::ColourGradient makeGradient (juce::Point<float> from, juce::Point<float> to,
                                              std::initializer_list<std::pair<double, juce::Colour>> stops);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelzorLookAndFeel)
};
