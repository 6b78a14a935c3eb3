#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/panels/CoreAnimation.h"
#include "ui/panels/DotSprites.h"

// Paints the moving parts of the adaptive core from the animation model: the
// particle field, band arcs, node links and trails, the nodes, and the
// waveform outside and inside the focus window with its sparks.
class CoreMotionPainter
{
public:
    explicit CoreMotionPainter (DotSprites& dots);

    // Particles, band arcs, links, trails and nodes, clipped to the drawing area.
    void drawCore (juce::Graphics& g, const CoreAnimation& animation, juce::Colour accent, juce::Colour modeColour, float s);
    // The waveform outside the focus window and its sparks there.
    void drawOuterWaveform (juce::Graphics& g, const CoreAnimation& animation, float s);
    // The magnified waveform inside the focus window and its sparks there.
    void drawFocusWaveform (juce::Graphics& g, const CoreAnimation& animation, float s);

private:
    void drawParticles (juce::Graphics& g, const CoreAnimation& animation, juce::Colour accent, juce::Colour modeColour, float s);
    void drawNodes (juce::Graphics& g, const CoreAnimation& animation, juce::Colour accent, juce::Colour modeColour, float s);
    DotSprites& dots;
};
