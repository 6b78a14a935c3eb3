/*
 * Paints the core animation's current state without changing it, reading meters, paths, nodes and
 * particles from a CoreAnimation and drawing them with the shared dot sprites. drawCore clips to
 * the visual area and layers particles, band arcs, mesh and trails, with nodes last so they sit on
 * top. The two waveform calls draw the outer and focus waves separately and split the sparks
 * between them by sparkInFocus, so each spark belongs to only one of them. Most alphas scale with
 * shownEnergy, so without signal the picture falls back to faint base alphas.
 */
#include "ui/panels/CoreMotionPainter.h"

#include "ui/theme/Palette.h"

namespace
{
// Colours of this picture that the palette does not hold.
const juce::Colour waveRose { 0xffff86ad };
const juce::Colour sparkRose { 0xffffd0df };
const juce::Colour waveMint { 0xff8afff0 };

juce::PathStrokeType roundStroke (float thickness)
{
    // Curved joints and rounded caps keep the thin waveform and trail strokes free of spikes at
    // sharp turns.
    return juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

void stroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness)
{
    if (path.isEmpty())
        return;
    g.setColour (colour);
    g.strokePath (path, roundStroke (thickness));
}

// Inside the area with its left and top edges included.
bool isInside (juce::Rectangle<float> r, juce::Point<float> p)
{
    // Half-open test: a point exactly on the right or bottom edge counts as outside.
    return p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom();
}
} // namespace

CoreMotionPainter::CoreMotionPainter (DotSprites& dotsToUse) : dots (dotsToUse) {}

void CoreMotionPainter::drawCore (juce::Graphics& g, const CoreAnimation& anim, juce::Colour accent, juce::Colour modeColour, float s)
{
    const auto& layout = anim.getLayout();
    if (! layout.hasVisualArea())
        return;

    // Restores the clip on return, so this reduction does not carry into the caller's later
    // drawing.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (layout.visualArea.toNearestInt());

    drawParticles (g, anim, accent, modeColour, s);

    const auto& m = anim.getMeters();
    const auto& bands = anim.getBandLevels();
    const auto& paths = anim.getPaths();
    const float en = anim.shownEnergy();

    for (int k = 0; k < AnalysisValues::numBands; ++k)
    {
        const float level = bands[(size_t) k];
        // The negated test also skips NaN; bands 0 to 2 use the mode colour and bands 3 and 4 the
        // accent; e.g. energy 0.5 and level 1 give alpha 0.5 × 0.183 ≈ 0.09.
        if (! (level >= 0.008f))
            continue;
        stroke (g, paths.bandArcPaths[(size_t) k], withAlphaFraction (k < 3 ? modeColour : accent, en * (0.028f + 0.155f * level)),
                (0.52f + 0.34f * level) * s);
    }

    // The 0.48 px floor keeps the mesh visible at small scales.
    stroke (g, paths.meshPath, withAlphaFraction (modeColour, 0.014f + 0.045f * en * m.stability), juce::jmax (0.62f * s, 0.48f));
    const float trailWidth = juce::jmax (0.72f * s, 0.52f);
    // The inward trail brightens with bands 0 and 1, the outward trail with bands 3 and 4.
    stroke (g, paths.inwardTrailPath, withAlphaFraction (modeColour, 0.024f + en * (0.032f + 0.07f * (bands[0] + bands[1]))), trailWidth);
    stroke (g, paths.outwardTrailPath, withAlphaFraction (accent, 0.018f + en * (0.02f + 0.065f * (bands[3] + bands[4]))), trailWidth);

    drawNodes (g, anim, accent, modeColour, s);
}

void CoreMotionPainter::drawParticles (juce::Graphics& g, const CoreAnimation& anim, juce::Colour accent,
                                       juce::Colour modeColour, float s)
{
    const auto& layout = anim.getLayout();
    const auto& m = anim.getMeters();
    const auto& bands = anim.getBandLevels();
    const auto& spectrum = anim.getSpectrum();
    const auto& field = anim.getParticles();
    const auto& phases = anim.getPhases();
    const auto ellipse = anim.ellipse();
    const bool signal = anim.isSignalPresent();
    const bool learning = anim.isLearning();
    const float en = anim.shownEnergy();

    const auto v = layout.visualArea;
    const auto core = layout.coreArea;
    const float cy = ellipse.cy;
    const float vh = v.getHeight();
    // Jitter grows as stability falls and is zero without signal, since the energy is then 0; e.g.
    // stability 0.5, energy 1, noise 0 gives 0.004.
    const float jitter = (1.0f - m.stability) * en * (0.008f + 0.018f * m.noisePosition);
    // The horizontal room between the core square and the visual area on each side, less 7·s, at
    // least 2 px, sets how far a stream can travel.
    const float leftReach = juce::jmax (core.getX() - v.getX() - 7.0f * s, 2.0f);
    const float rightReach = juce::jmax (v.getRight() - core.getRight() - 7.0f * s, 2.0f);
    // Vertical bulge of the streams, from 34% to 100% of 0.075·vh as dynamics rise.
    const float spread = 0.075f * vh * (0.34f + 0.66f * m.dynamics);
    const float fadeDistance = 18.0f * s;

    // Phase terms every particle shares.
    const float angleJitterPhase = phases.orbitAngle (0.37);
    // Computed once outside the loop because every particle uses the same three terms.
    const float radiusJitterPhase = phases.orbitAngle (0.29);
    const float streamJitterPhase = phases.orbitAngle (0.41);

    for (int j = 0; j < CoreParticleField::numParticles; ++j)
    {
        const auto& p = field[(size_t) j];
        const float level = bands[p.band];
        const float value = spectrum[p.spectrumIndex];
        const bool reversed = field.isReversed (j);

        juce::Point<float> at;
        // Orbiting particles ride the ellipse; the others stream sideways away from the core, even
        // indices to the left and odd to the right.
        if (CoreParticleField::isOrbiting (j))
        {
            const float a = p.angle + field.orbitTurn (j, phases) + jitter * std::sin (angleJitterPhase + p.phase);
            const float r = p.radius + jitter * std::cos (radiusJitterPhase + p.phase);
            at = ellipse.pointAt (a, r);
        }
        else
        {
            const float t = field.streamPosition (j);
            // Reversed streams run from the outer end toward the core.
            const float u = reversed ? 1.0f - t : t;
            const bool left = j % 2 == 0;
            at.x = left ? core.getX() - 3.0f * s - leftReach * u : core.getRight() + 3.0f * s + rightReach * u;
            // The base offset grows from 30% to 100% of 0.43·vh as a particle moves out, and the
            // sin(pi·t) bulge is 0 at both ends and largest mid-way, upward on the left and
            // downward on the right.
            at.y = cy + (0.3f + 0.7f * u) * 0.43f * vh * std::sin (1.73f * p.angle + 0.91f * (float) p.band)
                   + (left ? -spread : spread) * std::sin (juce::MathConstants<float>::pi * t)
                   + jitter * vh * std::sin (streamJitterPhase + p.phase);
        }

        if (! isInside (v, at))
            continue;

        // Distance to the nearest edge of the visual area; the fade ramps from 0 at the edge to 1
        // at 18·s inside, e.g. 9 px in at scale 1 gives 0.5.
        const float edge = juce::jmin (juce::jmin (at.x - v.getX(), v.getRight() - at.x), juce::jmin (at.y - v.getY(), v.getBottom() - at.y));
        const float fade = juce::jlimit (0.0f, 1.0f, edge / fadeDistance);
        // Without signal the base is a fixed 0.0012 instead of following energy, band level and
        // spectrum value.
        const float base = signal ? en * (0.09f + 0.12f * (0.46f * level + 0.54f * value)) : 0.0012f;
        const float a = (0.75f + 0.25f * p.seed) * base * fade * field.twinkle (j);
        if (a < 0.0025f)
            continue;

        const auto colour = (learning || reversed) ? modeColour : accent;
        const float q = (1.0f + 1.35f * p.seed) * s;
        // Every 19th particle that is bright enough also gets a soft halo sprite at 3.2× its size,
        // drawn before its square.
        if (j % 19 == 0 && a > 0.03f)
            dots.draw (g, at, 3.2f * q, colour, 0.22f * a);
        g.setColour (withAlphaFraction (colour, a));
        // A square of side q centred on the point.
        g.fillRect (at.x - 0.5f * q, at.y - 0.5f * q, q, q);
    }
}

void CoreMotionPainter::drawNodes (juce::Graphics& g, const CoreAnimation& anim, juce::Colour accent, juce::Colour modeColour, float s)
{
    const auto& nodes = anim.getNodes();
    const auto v = anim.getLayout().visualArea;
    const auto ellipse = anim.ellipse();
    const bool learning = anim.isLearning();

    // Dim pulses first, bright ones on top.
    for (int pass = 0; pass < 4; ++pass)
    {
        for (const auto& n : nodes.all())
        {
            // The bucket is floor(4·pulse) clamped to 0..3, e.g. pulse 0.6 goes to pass 2 and
            // pulse 1.0 to pass 3, so each node is drawn in one pass.
            if (n.brightness < 0.003f || juce::jlimit (0, 3, (int) (4.0f * n.pulse)) != pass)
                continue;
            const auto at = ellipse.pointAt (n.angle, n.radius);
            if (! isInside (v, at))
                continue;

            const auto colour = (n.inward || learning) ? modeColour : accent;
            const float d = n.size * s;
            // A large halo for strongly pulsing bright nodes and a small white centre above 0.84
            // pulse are layered around the base dot.
            if (n.pulse > 0.72f && n.brightness > 0.035f)
                dots.draw (g, at, 3.6f * d, colour, 0.3f * n.brightness);
            dots.draw (g, at, d, colour, n.brightness);
            if (n.pulse > 0.84f)
                dots.draw (g, at, 0.34f * d, Palette::frostWhite, 0.54f * n.brightness);
        }
    }
}

void CoreMotionPainter::drawOuterWaveform (juce::Graphics& g, const CoreAnimation& anim, float s)
{
    const auto& paths = anim.getPaths();
    const auto& m = anim.getMeters();
    const float en = anim.shownEnergy();

    // A wide faint pink stroke under a thin rose line gives the wave a glow.
    stroke (g, paths.outerWavePath, withAlphaFraction (Palette::hotPink, 0.018f + 0.08f * en), 5.2f * s);
    stroke (g, paths.outerWavePath, withAlphaFraction (waveRose, 0.1f + 0.54f * en), 0.95f * s);

    // Only sparks outside the focus disc are drawn here; the focus ones are drawn by
    // drawFocusWaveform.
    for (unsigned i = 0; i < paths.sparkCount; ++i)
        if (! paths.sparkInFocus[i])
            dots.draw (g, paths.sparkPoints[i], (1.2f + 1.8f * m.transient) * s, sparkRose, 0.2f + 0.42f * m.transient);
}

void CoreMotionPainter::drawFocusWaveform (juce::Graphics& g, const CoreAnimation& anim, float s)
{
    const auto& paths = anim.getPaths();
    const auto& m = anim.getMeters();
    const float en = anim.shownEnergy();

    // The same glow-under-line pattern as the outer wave, in mint.
    stroke (g, paths.focusWavePath, withAlphaFraction (Palette::mintGlow, 0.1f + 0.3f * en), 5.0f * s);
    stroke (g, paths.focusWavePath, withAlphaFraction (waveMint, 0.3f + 0.6f * en), 1.12f * s);

    for (unsigned i = 0; i < paths.sparkCount; ++i)
        if (paths.sparkInFocus[i])
            dots.draw (g, paths.sparkPoints[i], (1.25f + 1.9f * m.transient) * s, Palette::hotPink, 0.24f + 0.4f * m.transient);
}
