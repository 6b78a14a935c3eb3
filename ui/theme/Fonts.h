#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font of the interface is made here, so that moving to a framework with
// another font API (FontOptions) changes one file.
namespace Fonts
{
// The default sans-serif typeface at the given height.
inline juce::Font sans (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}

// The platform's monospaced typeface at the given height.
inline juce::Font mono (float height, bool bold)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace Fonts
