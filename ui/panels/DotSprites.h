#pragma once

#include <unordered_map>

#include <juce_graphics/juce_graphics.h>

// Small round dots (up to 64 pixels across) drawn from pictures made once per
// colour, size and sub-pixel position (in quarter pixels), blitted at the dot's
// alpha. The software renderer fills a tiny ellipse path for several times the
// cost of blitting a tiny image, and a frame of the adaptive core draws
// hundreds of dots. Only a few pictures are made per frame, so that a burst of
// new sizes does not stall one frame; a dot without its picture, a dot in a
// scaled context (where the pictures would not match the screen's pixels) and
// any dot once the set is full are filled as paths.
class DotSprites
{
public:
    DotSprites();

    // Starts a frame: allows the next few new pictures.
    void beginFrame() noexcept { newPicturesAllowed = newPicturesPerFrame; }

    // A dot of the given diameter centred on `centre`, in an opaque colour at `alpha`.
    void draw (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour opaqueColour, float alpha);

    // Number of pictures made so far.
    size_t size() const noexcept { return sprites.size(); }

    static constexpr size_t maxSprites = 6000;
    static constexpr int newPicturesPerFrame = 24;

private:
    const juce::Image* spriteFor (juce::uint64 key, juce::Colour colour, int quarterDiameter, int subX, int subY);

    std::unordered_map<juce::uint64, juce::Image> sprites;
    int newPicturesAllowed = newPicturesPerFrame;
    juce::Path fallback;
};
