/*
 * Caches tiny pre-rendered dot images and blits them instead of filling ellipse paths. Each image
 * is keyed by colour, quarter-pixel diameter and quarter-pixel phase. draw builds the key and
 * chooses between sprite and path. spriteFor looks the key up and makes a new image only while the
 * per-frame allowance and the size cap permit.
 */
#include "ui/panels/DotSprites.h"

#include "ui/theme/Palette.h"

#include <cmath>

DotSprites::DotSprites()
{
    // Reserving buckets up to the cap keeps the map from rehashing as it fills.
    sprites.reserve (maxSprites);
    fallback.preallocateSpace (32);
}

const juce::Image* DotSprites::spriteFor (juce::uint64 key, juce::Colour colour, int quarterDiameter, int subX, int subY)
{
    auto found = sprites.find (key);
    if (found != sprites.end())
        return &found->second;
    if (newPicturesAllowed <= 0 || sprites.size() >= maxSprites)
        return nullptr;
    --newPicturesAllowed;

    // One pixel of margin around the dot; its top-left corner sits at (1 + subX / 4, 1 + subY / 4).
    const float d = 0.25f * (float) quarterDiameter;
    // Example: quarterDiameter 10 gives d = 2.5, and the dot reaches at most 1.75 + 2.5 = 4.25, so
    // side = ceil(4.25) + 1 = 6.
    const int side = (int) std::ceil (d + 1.75f) + 1;
    juce::Image sprite (juce::Image::ARGB, side, side, true);
    {
        juce::Graphics g (sprite);
        g.setColour (colour);
        g.fillEllipse (1.0f + 0.25f * (float) subX, 1.0f + 0.25f * (float) subY, d, d);
    }
    // The returned pointer stays valid, because entries are only ever added and unordered_map
    // elements keep their addresses across rehashes.
    return &sprites.emplace (key, sprite).first->second;
}

void DotSprites::draw (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour opaqueColour, float alpha)
{
    if (! (diameter > 0.0f) || ! (alpha > 0.0f))
        return;

    // Alpha is forced to 255, so the key and the sprite depend only on the hue; the requested
    // transparency is applied at blit time.
    const auto colour = opaqueColour.withAlpha ((juce::uint8) 255);
    const auto shown = withAlphaFraction (colour, alpha);
    const int quarterDiameter = juce::roundToInt (diameter * 4.0f);
    const int qx = juce::roundToInt ((centre.x - 0.5f * diameter) * 4.0f);
    const int qy = juce::roundToInt ((centre.y - 0.5f * diameter) * 4.0f);
    // The colour fills the upper 32 bits and the quarter diameter starts at bit 4. The x and y
    // quarter-pixel phases take bits 2-3 and 0-1. Example: a 2.5-pixel dot centred at x 10.3 gives
    // quarterDiameter 10 and qx = round(36.2) = 36, so its x phase is 0.
    const auto key = (juce::uint64) colour.getARGB() << 32 | (juce::uint64) quarterDiameter << 4
                     | (juce::uint64) (qx & 3) << 2 | (juce::uint64) (qy & 3);

    const bool usable = quarterDiameter > 0 && quarterDiameter < 256 && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
    const auto* sprite = usable ? spriteFor (key, colour, quarterDiameter, qx & 3, qy & 3) : nullptr;
    if (sprite == nullptr)
    {
        fallback.clear();
        fallback.addEllipse (centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter);
        g.setColour (shown);
        g.fillPath (fallback);
        return;
    }

    g.setOpacity ((float) shown.getAlpha() / 255.0f);
    // qx >> 2 is the whole-pixel position, the phase qx & 3 is already drawn inside the sprite,
    // and the -1 undoes the sprite's one-pixel margin.
    g.drawImageAt (*sprite, (qx >> 2) - 1, (qy >> 2) - 1);
}
