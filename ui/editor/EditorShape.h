#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The window keeps the proportions of its initial size. The editor scales its
// bands by the shorter of its two proportions while every panel scales by the
// window's width, so only at this one ratio do the panels' contents fit the
// heights the editor gives them; the limits are the smallest and largest sizes
// of that ratio within 1060 x 720 .. 1800 x 1180.
struct EditorShape
{
    static constexpr int initialWidth = 1380, initialHeight = 900;
    static constexpr int minimumWidth = 1104, minimumHeight = 720;
    static constexpr int maximumWidth = 1800, maximumHeight = 1174;
    static constexpr double aspectRatio = (double) initialWidth / (double) initialHeight;

    // True for a size the shape allows: within the limits, and one of the two
    // whole-pixel sizes the ratio gives for its width or for its height.
    static bool isAllowed (int width, int height) noexcept
    {
        if (width < minimumWidth || width > maximumWidth || height < minimumHeight || height > maximumHeight)
            return false;
        return width == juce::roundToInt (height * aspectRatio) || height == juce::roundToInt (width / aspectRatio);
    }
    static bool isAllowed (juce::Rectangle<int> bounds) noexcept { return isAllowed (bounds.getWidth(), bounds.getHeight()); }

    // Puts the limits and the ratio on the editor's own constrainer, which the
    // corner resizer, the standalone window and the plug-in wrapper all consult.
    static void applyTo (juce::AudioProcessorEditor& editor);
};
