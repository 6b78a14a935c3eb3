/*
 * Fills the per-step paths of the adaptive core in storage the constructor reserves.
 * buildCorePaths rebuilds the band arcs, node trails and node links from the layout, meters, band
 * levels, phases and node field. buildWaveformPaths splits the scope trace between the focus
 * window and the area outside it, and records the sparks along it. Both clear their paths before
 * any early return, so a build with no visual area leaves empty paths rather than the previous
 * step's.
 */
#include "ui/panels/CorePaths.h"

namespace
{
// Floats a path needs (one marker per element): a line or a start takes 3, a
// quadratic 5. An arc of up to 0.82 rad is drawn as at most 17 lines after its start
// (two more are kept for rounding of the angle steps).
constexpr int floatsPerBandArcPath = 4 * 20 * 3;
// A trail or link segment is a start (3 floats) plus a quadratic (5); trails reserve 32 segments
// per path and links the 18 pairs tested.
constexpr int floatsPerTrailPath = 32 * (3 + 5);
constexpr int floatsPerMeshPath = 18 * (3 + 5);
// The waveform needs one start or line per scope sample.
constexpr int floatsPerWavePath = AnalysisValues::numScopeSamples * 3;
} // namespace

CorePaths::CorePaths()
{
    for (auto& p : bandArcPaths)
        p.preallocateSpace (floatsPerBandArcPath);
    inwardTrailPath.preallocateSpace (floatsPerTrailPath);
    outwardTrailPath.preallocateSpace (floatsPerTrailPath);
    meshPath.preallocateSpace (floatsPerMeshPath);
    outerWavePath.preallocateSpace (floatsPerWavePath);
    focusWavePath.preallocateSpace (floatsPerWavePath);
}

void CorePaths::buildCorePaths (const CoreInputs& in)
{
    for (auto& p : bandArcPaths)
        p.clear();
    inwardTrailPath.clear();
    outwardTrailPath.clear();
    meshPath.clear();

    const auto& layout = *in.layout;
    if (! layout.hasVisualArea())
        return;

    const auto& m = *in.meters;
    const auto& bands = *in.bands;
    const auto& e = in.ellipse;
    const float cx = e.cx, cy = e.cy;
    const auto& core = layout.coreArea;

    if (in.signalPresent)
    {
        for (int k = 0; k < AnalysisValues::numBands; ++k)
        {
            const float level = bands[(size_t) k];
            // The negated test also skips a NaN level, not just a quiet band.
            if (! (level >= 0.008f))
                continue;
            // Example: level 0.5 gives an arc 0.34 + 0.24 = 0.58 rad wide, 0.29 each side of its
            // centre; level 1 gives 0.82, the widest arc the reserve allows for.
            const float halfWidth = 0.5f * (0.34f + 0.48f * level);
            const float rx = (0.58f + 0.045f * (float) k + 0.025f * m.dynamics) * core.getWidth();
            const float ry = (0.54f + 0.042f * (float) k + 0.02f * m.dynamics) * core.getHeight();
            const float base = in.phases->bandArcBase (k, m.pitchPosition);
            // Four arcs per band, a quarter turn apart on the same ellipse.
            for (int j = 0; j < 4; ++j)
            {
                const float a = base + (float) j * juce::MathConstants<float>::halfPi;
                bandArcPaths[(size_t) k].addCentredArc (cx, cy, rx, ry, 0.0f, a - halfWidth, a + halfWidth, true);
            }
        }
    }

    const float bend = 0.018f + 0.025f * m.sustain;
    const auto& nodes = *in.nodes;
    // Only every third node draws a trail, from its previous to its current point; while learning,
    // every trail goes into the inward path.
    for (size_t i = 0; i < (size_t) CoreNodeField::numNodes; i += 3)
    {
        const auto& n = nodes[i];
        if (! (n.brightness >= 0.012f))
            continue;
        const auto p0 = e.pointAt (n.previousAngle, n.previousRadius);
        const auto p1 = e.pointAt (n.angle, n.radius);
        const auto mid = (p0 + p1) * 0.5f;
        // The control point is the midpoint pushed along the perpendicular of its offset from the
        // centre, scaled by bend, so trails bow around the core, more strongly as sustain rises.
        const juce::Point<float> control (mid.x - bend * (mid.y - cy), mid.y + bend * (mid.x - cx));
        auto& path = (n.inward || in.learning) ? inwardTrailPath : outwardTrailPath;
        path.startNewSubPath (p0);
        path.quadraticTo (control, p1);
    }

    // Links appear only when stability and energy are both above their thresholds.
    if (m.stability > 0.12f && m.energy > 0.08f)
    {
        const juce::Point<float> centre (cx, cy);
        const float reach = 0.19f * layout.visualArea.getWidth();
        for (int k = 0; k < 18; ++k)
        {
            // Node 5k is paired with node 5k + 17, both modulo the node count; a pair is joined
            // only if both nodes are lit and their points are within 0.19 of the visual width.
            const auto& na = nodes[(size_t) ((5 * k) % CoreNodeField::numNodes)];
            const auto& nb = nodes[(size_t) ((5 * k + 17) % CoreNodeField::numNodes)];
            if (na.brightness < 0.018f || nb.brightness < 0.018f)
                continue;
            const auto pa = e.pointAt (na.angle, na.radius);
            const auto pb = e.pointAt (nb.angle, nb.radius);
            if (pa.getDistanceFrom (pb) > reach)
                continue;
            const auto mid = (pa + pb) * 0.5f;
            meshPath.startNewSubPath (pa);
            // Each link bends a tenth of the way toward the centre.
            meshPath.quadraticTo (mid + (centre - mid) * 0.1f, pb);
        }
    }
}

float CorePaths::waveformGain (bool signalPresent, float peak) noexcept
{
    if (! signalPresent)
        return 1.0f;
    // Example: peak 0.1 gives 3.8; a peak of 0.05 or less gives 7.6, capped to 4; peak 0.5 gives
    // 0.76, which is under 1, so the gain stays 1.
    const float g = 0.38f / juce::jmax (peak, 0.05f);
    return g >= 1.0f ? juce::jmin (g, 4.0f) : 1.0f;
}

void CorePaths::buildWaveformPaths (const CoreLayout& layout, const std::array<float, AnalysisValues::numScopeSamples>& scope,
                                    bool signalPresent, const CoreMeters& meters)
{
    outerWavePath.clear();
    focusWavePath.clear();
    sparkCount = 0;
    if (! layout.hasVisualArea() || ! layout.hasFocusArea())
        return;

    const auto& v = layout.visualArea;
    const auto& f = layout.focusArea;
    const float cy = layout.centre().y;
    const float gain = waveformGain (signalPresent, meters.peak);
    // Dividing by last puts the first sample on the visual area's left edge and the last on its
    // right edge.
    const int last = (int) scope.size() - 1;

    // A sample that lands in a different region from the one before starts a new subpath, so the
    // two traces never join across the focus edge.
    int previous = -1; // 0 outer, 1 focus
    for (int i = 0; i <= last; ++i)
    {
        const float x = v.getX() + v.getWidth() * (float) i / (float) last;
        const bool inside = f.getX() <= x && x <= f.getRight();
        // Inside the focus window the trace swings over 0.31 of the window's height; outside it,
        // over 0.13 of the visual height.
        const float amplitude = inside ? 0.31f * f.getHeight() : 0.13f * v.getHeight();
        const float value = juce::jlimit (-1.0f, 1.0f, gain * scope[(size_t) i]);
        const float y = cy - value * amplitude;

        auto& path = inside ? focusWavePath : outerWavePath;
        if (previous == (inside ? 1 : 0))
            path.lineTo (x, y);
        else
            path.startNewSubPath (x, y);
        previous = inside ? 1 : 0;

        // A spark goes on a sample whose clipped value exceeds 0.56 in magnitude, only on every
        // fourth sample unless the transient is above 0.45, until maxSparks are stored.
        if (sparkCount < (unsigned) maxSparks && signalPresent && std::abs (value) > 0.56f
            && (i % 4 == 0 || meters.transient > 0.45f))
        {
            sparkPoints[sparkCount] = { x, y };
            sparkInFocus[sparkCount] = inside;
            ++sparkCount;
        }
    }
}
