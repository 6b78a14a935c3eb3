#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>

// Where every control of the DNA Lab goes for a given panel size and scale: a
// top bar (character material, cabinet, LOAD WAV, CLOSE), the modules card
// across the full width, and below it the conditioning card beside the EQ card.
// A plain value, so that the layout can be computed and checked without a window.
struct AdvancedDnaLayout
{
    static constexpr int numModules = 7;
    static constexpr int numConditioning = 8;
    static constexpr int numEqBands = 5;

    // One module column: its cell, and in it from the top the switch, the "MIX"
    // caption and the knob.
    struct ModulePlace
    {
        juce::Rectangle<int> cell, moduleSwitch, caption, knob;
    };

    // One fader: its cell, the caption on top and the fader below it.
    struct FaderPlace
    {
        juce::Rectangle<int> cell, caption, fader;
    };

    float scale = 1.0f;   // the panel scale, clamped to 0.55..2
    int pad = 0, gap = 0;

    juce::Rectangle<int> dnaTypeLabel, dnaTypeBox, cabTypeLabel, cabTypeBox, loadWavButton, closeButton;
    juce::Rectangle<int> modulesArea, conditioningArea, eqArea;

    int moduleColumns = 7, moduleRows = 1;
    std::array<ModulePlace, numModules> modules;
    std::array<FaderPlace, numConditioning> conditioning;
    juce::Rectangle<int> octaveLabel, octaveBox;
    std::array<FaderPlace, numEqBands> eq;

    // The layout of a panel whose local bounds are `bounds`, at panel scale `scale`.
    static AdvancedDnaLayout forBounds (juce::Rectangle<int> bounds, float scale);
};
