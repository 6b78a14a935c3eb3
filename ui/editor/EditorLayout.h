#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>

// Where every child of the editor goes for a given window size: four bands
// inside an outer margin (top bar, middle row of displays, bottom row of
// controls, footer), all lengths made from the editor's one scale factor.
// A plain value, so that the layout can be computed and checked without a window.
struct EditorLayout
{
    static constexpr int numMacros = 6;
    static constexpr int numModeButtons = 3;

    float scale = 1.0f;
    int pad = 0, gap = 0;

    juce::Rectangle<int> topNavigation;
    juce::Rectangle<int> tipsButton, languageBox, loadButton, saveButton, snapshotPresetBox;
    std::array<juce::Rectangle<int>, numModeButtons> modeButtons;
    juce::Rectangle<int> footer;
    juce::Rectangle<int> bassVision, varnifyCore, instrumentProfile, tuner, learnToneButton;
    juce::Rectangle<int> soundControlsSection, cognitiveSnapshots, engineSelector;
    std::array<juce::Rectangle<int>, numMacros> macroLabels, macroSliders;
    juce::Rectangle<int> advancedDna;

    // The layout of an editor of the given size.
    static EditorLayout forSize (int width, int height);
};
