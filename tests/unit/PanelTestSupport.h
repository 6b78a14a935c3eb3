#pragma once

#include "ImageProbe.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Small helpers for the display-panel tests: a parent of the editor's width so
// that a panel's scale is known, rendering into an image, and colour tests.
namespace panel_test
{
// A parent 1380 wide gives a panel the scale 1.
struct Frame
{
    juce::Component parent;

    explicit Frame (juce::Component& panel, juce::Rectangle<int> bounds, int parentWidth = 1380)
    {
        parent.setSize (parentWidth, 900);
        parent.addAndMakeVisible (panel);
        panel.setBounds (bounds);
    }
};

// The component painted on its own into a transparent ARGB image.
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// Mint and cyan read as "green well above red", hot pink as "red well above green".
inline bool isMintLike (juce::Colour c) { return c.getAlpha() > 60 && (int) c.getGreen() - (int) c.getRed() > 60; }
inline bool isPinkLike (juce::Colour c) { return c.getAlpha() > 60 && (int) c.getRed() - (int) c.getGreen() > 60; }

using ImageProbe::countPixels;
} // namespace panel_test
