#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// Where the parts of a rotary knob lie: the machined body in its square, the
// tick ring around it and, on a macro knob, the "0" / "50" / "100" scale just
// outside the ring. The knob is made as large as its area allows with the ring,
// the ticks' glow, the signal halo and the scale labels all inside that area
// (the area a slider gives its knob, above its text box), and its drop shadow
// inside the whole component. A plain value, so that the drawing and the tests
// read the same places.
struct KnobGeometry
{
    struct ScaleLabel
    {
        float fraction = 0.0f;     // of the sweep
        const char* text = "";
        juce::Rectangle<float> bounds;
    };
    static constexpr int numScaleLabels = 3;

    // How far each part reaches beyond the radii it is built on.
    static constexpr float tickGlowOverhang = 2.5f;        // a lit tick's glow runs this far past the ring
    static constexpr float maxTickGlowWidth = 4.6f;        // its width at full signal
    static constexpr int haloRings = 5;
    static constexpr float haloRingStep = 1.8f;            // each halo ring this much further out
    static constexpr float maxHaloStroke = 2.0f;           // a halo ring's thickness at full signal
    static constexpr float bodyOverhang = 2.0f;            // the dark rim around the square
    static constexpr int shadowSteps = 9;                  // the drop shadow grows 0.75 sideways, 1.55 down per step
    static constexpr float labelGap = 1.5f;                // between the ticks' glow and a scale label
    static constexpr float edgeMargin = 1.0f;              // kept free inside the knob's area, so nothing is flush with its edge
    static constexpr float minLabelFontHeight = 7.0f;
    static constexpr float maxLabelFontHeight = 9.5f;

    bool macro = false;
    float side = 0.0f;                      // m: the side of the knob's square
    juce::Rectangle<float> square;
    juce::Point<float> centre;
    int ticks = 33;
    float innerTickRadius = 0.0f, outerTickRadius = 0.0f;
    float labelFontHeight = minLabelFontHeight;
    std::array<ScaleLabel, numScaleLabels> labels {};   // macro knobs only; empty rectangles otherwise
    juce::Rectangle<float> extent;          // everything the knob draws but its drop shadow
    juce::Rectangle<float> shadowExtent;

    // The knob of a slider drawn in `knobArea` (what drawRotarySlider receives)
    // inside a component whose local bounds are `componentArea`; the angles are
    // the slider's rotary start and end, 0 pointing up and growing clockwise.
    static KnobGeometry forArea (juce::Rectangle<int> knobArea, juce::Rectangle<int> componentArea, bool macro,
                                 float startAngle, float endAngle);

    // The knob the look and feel draws for this slider at its current size.
    static KnobGeometry forSlider (juce::Slider& slider);

    // A macro knob is a slider whose component ID starts with "macroKnob".
    static bool isMacroKnob (const juce::Slider& slider);

    // The font of the scale labels at a given height.
    static juce::Font labelFont (float height);
};
