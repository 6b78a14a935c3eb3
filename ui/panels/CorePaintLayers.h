#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "ui/panels/CachedTickRing.h"
#include "ui/panels/CoreAnimation.h"
#include "ui/panels/DotSprites.h"
#include "ui/panels/FadedLayer.h"
#include "ui/theme/CachedLayer.h"
#include "ui/theme/UiMetrics.h"

// The five graphic layers of the adaptive-core panel: the card, the core body
// (halos, rims, the metallic sphere, studs), the rings with their tick scales,
// the focus disc with its glass, spectrum dots and orbiters, and the centre
// emblem.
//
// What does not move with the audio is drawn once per layout into cached
// images, each at its own place in the layer order (card; sphere and outer ring
// fill; focus disc; the still part of the emblem), so that everything drawn
// between them keeps its stacking. Shapes whose geometry is fixed by the layout
// are built once; their colours are set per frame. A painted frame builds no
// path of its own beyond refilling a few scratch paths in reserved storage.
class CorePaintLayers
{
public:
    explicit CorePaintLayers (DotSprites& dots);

    // Rebuilds the fixed shapes for a layout and invalidates the cached images.
    void setLayout (const CoreLayout& layout, juce::Rectangle<int> bounds, const UiMetrics& m);

    // What one frame is painted with.
    struct Frame
    {
        const CoreAnimation* animation = nullptr;
        juce::Colour accent, modeColour;
        int language = 0;
        const juce::String* title = nullptr;
    };

    void drawCardLayer (juce::Graphics& g, const Frame& f);
    void drawCoreBodyLayer (juce::Graphics& g, const Frame& f);
    void drawRingLayer (juce::Graphics& g, const Frame& f);
    void drawFocusDiscLayer (juce::Graphics& g, const Frame& f);
    void drawCentreEmblemLayer (juce::Graphics& g, const Frame& f);

    // Times the cached images were repainted (tests and the benchmark read it).
    int cacheRebuilds() const noexcept;

    // True when the stability tick ring lies entirely under the opaque focus
    // disc, so that drawing it would change no pixel.
    bool isStabilityRingHidden() const noexcept { return stabilityRingHidden; }

private:
    void paintCard (juce::Graphics& g, juce::Colour accent, const juce::String& title) const;
    void paintSphere (juce::Graphics& g) const;
    void paintDisc (juce::Graphics& g) const;
    void paintStillEmblem (juce::Graphics& g) const;
    void paintHalo (juce::Graphics& g, const std::array<juce::Path, 6>& bands, int count, juce::Colour colour,
                    float strength, float taper) const;
    void fillRing (juce::Graphics& g, juce::Rectangle<float> r, float thickness);

    DotSprites& dots;
    CoreLayout layout;
    juce::Rectangle<int> bounds;
    UiMetrics metrics;
    juce::int64 generation = 0;
    bool stabilityRingHidden = false;

    FadedLayer card { juce::Image::RGB };   // opaque: blitted without alpha
    CachedLayer sphere, disc, emblem;
    CachedTickRing energyTicks, stabilityTicks;
    juce::Rectangle<int> sphereArea, discArea, emblemArea;

    // Opaque parts painted later cover these areas entirely, so the images
    // beneath them leave them out (the sphere over the card, the focus disc over
    // the sphere, the flow row over the card).
    juce::Rectangle<int> coveredBySphere, coveredByDisc, coveredByFlowRow;
    juce::RectangleList<int> insideSphere;

    // The halos: stacked translucent discs of one colour, whose alphas all
    // scale with one strength. They are drawn once at full strength into an
    // image (each band between two neighbouring edges with the alpha of the
    // stack over it) and blitted at the strength of the frame.
    std::array<juce::Path, 6> pinkHaloBands, accentHaloBands;
    FadedLayer pinkHalo, accentHalo;
    juce::Rectangle<int> pinkHaloArea, accentHaloArea;
    std::array<juce::Path, 4> innerRingStrokes; // inner ring, its pale edge, the mode ring, the pale mode ring
    std::array<juce::Path, 2> glassArcs;        // wide glow, thin line
    juce::Path focusGuideRing, focusAccentRing, centreLine;
    juce::Path emblemRing;
    juce::Path emblemModeRings, emblemAccentRing; // rings 3 and 1 share their colour; ring 2 lies between them

    // Scratch paths refilled per frame in reserved storage.
    juce::Path ringScratch, lineScratch, hexagon, learningArc;
};
