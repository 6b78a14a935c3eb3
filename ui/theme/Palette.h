#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's fixed colours, opaque as stored. Most uses replace the alpha
// through withAlphaByte / withAlphaFraction below.
namespace Palette
{
inline const juce::Colour black { 0xff000000 };
inline const juce::Colour white { 0xffffffff };
inline const juce::Colour cardNight { 0xff090d12 };
inline const juce::Colour cardEdge { 0xff172127 };
inline const juce::Colour shadowInk { 0xff080b0f };
inline const juce::Colour deepInk { 0xff06090d };
inline const juce::Colour voidTop { 0xff05070a };
inline const juce::Colour voidBottom { 0xff020305 };
inline const juce::Colour hotPink { 0xffff477e };
inline const juce::Colour steelGrey { 0xff61767b };
inline const juce::Colour dimGrey { 0xff56616b };
inline const juce::Colour panelSlate { 0xff141a20 };
inline const juce::Colour mistGrey { 0xff9bb1b4 };
inline const juce::Colour mintGlow { 0xff48f5c5 };
inline const juce::Colour frostWhite { 0xffedf7f7 };
inline const juce::Colour panelNight { 0xff11161d };
inline const juce::Colour rosePink { 0xffff4f8b };
inline const juce::Colour cyanGlow { 0xff33f5d1 };
} // namespace Palette

// The colour with its alpha byte replaced; values outside 0..255 are clamped.
inline juce::Colour withAlphaByte (juce::Colour colour, int alpha)
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

// The colour with its alpha replaced by a fraction: 0 at or below 0, 255 at or
// above 1, otherwise f x 255 rounded to nearest with ties to even (the rule of
// juce::Colour::withAlpha, which asserts outside 0..1 on this framework).
inline juce::Colour withAlphaFraction (juce::Colour colour, float fraction)
{
    if (! (fraction > 0.0f))
        return withAlphaByte (colour, 0);
    if (fraction >= 1.0f)
        return withAlphaByte (colour, 255);
    return withAlphaByte (colour, juce::roundToInt (fraction * 255.0f));
}
