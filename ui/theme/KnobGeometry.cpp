#include "ui/theme/KnobGeometry.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ui/theme/Fonts.h"

namespace
{
enum Side { up, right, down, left, numSides };

// The direction of each side as an angle (0 up, clockwise).
constexpr float sideAngle[numSides] = { 0.0f, juce::MathConstants<float>::halfPi, juce::MathConstants<float>::pi,
                                        1.5f * juce::MathConstants<float>::pi };

// One part of the knob: how far it reaches from the knob's centre towards each
// side, a * m + b for a square of side m, and the rectangle it must stay in.
struct Reach
{
    std::array<float, numSides> a {}, b {};
    juce::Rectangle<float> limit;
};

Reach circleReach (float perSide, float beyond, juce::Rectangle<float> limit)
{
    Reach r;
    r.a.fill (perSide);
    r.b.fill (beyond);
    r.limit = limit;
    return r;
}

// The angular distance from `angle` to the nearest angle of the sweep.
float distanceFromSweep (float angle, float startAngle, float endAngle)
{
    const float twoPi = juce::MathConstants<float>::twoPi;
    const float from = juce::jmin (startAngle, endAngle);
    const float span = juce::jmin (std::abs (endAngle - startAngle), twoPi);
    const float d = std::fmod (std::fmod (angle - from, twoPi) + twoPi, twoPi);
    if (d <= span)
        return 0.0f;
    return juce::jmin (d - span, twoPi - d);
}

// The lit ticks with their glow: an arc of radius outer * m + overhang, as wide as the glow.
Reach tickRingReach (float outer, float startAngle, float endAngle, juce::Rectangle<float> limit)
{
    Reach r;
    r.limit = limit;
    for (int side = 0; side < numSides; ++side)
    {
        const float off = distanceFromSweep (sideAngle[side], startAngle, endAngle);
        r.a[(size_t) side] = outer * std::cos (off);
        r.b[(size_t) side] = KnobGeometry::tickGlowOverhang * std::cos (off)
                             + 0.5f * KnobGeometry::maxTickGlowWidth * std::abs (std::sin (off));
    }
    return r;
}

// A label of half-size (hw, hh) centred on the ray at `angle`, as close to the
// ring as lets the whole rectangle clear the ticks' glow: its distance from the
// centre is the glow's radius, the gap and the rectangle's reach along the ray.
struct LabelPlace
{
    float outer, beyond;   // the distance of its centre: outer * m + beyond
    float sinA, cosA, hw, hh;
};

LabelPlace labelPlace (float outer, float angle, float hw, float hh)
{
    const float s = std::sin (angle), c = std::cos (angle);
    return { outer, KnobGeometry::tickGlowOverhang + KnobGeometry::labelGap + hw * std::abs (s) + hh * std::abs (c),
             s, c, hw, hh };
}

Reach labelReach (const LabelPlace& p, juce::Rectangle<float> limit)
{
    Reach r;
    r.limit = limit;
    r.a = { p.outer * p.cosA, p.outer * p.sinA, -p.outer * p.cosA, -p.outer * p.sinA };
    r.b = { p.beyond * p.cosA + p.hh, p.beyond * p.sinA + p.hw, -p.beyond * p.cosA + p.hh, -p.beyond * p.sinA + p.hw };
    return r;
}

// The largest side m for which a centre exists that keeps every part within
// its limit: along each axis, every part's reach one way and every part's reach
// the other way must fit between their limits.
float largestSide (const std::vector<Reach>& parts)
{
    float best = std::numeric_limits<float>::max();
    for (const auto& [near, far] : { std::pair<Side, Side> { up, down }, { left, right } })
        for (const auto& p : parts)
            for (const auto& q : parts)
            {
                const float span = near == up ? q.limit.getBottom() - p.limit.getY()
                                              : q.limit.getRight() - p.limit.getX();
                const float a = p.a[(size_t) near] + q.a[(size_t) far];
                const float room = span - p.b[(size_t) near] - q.b[(size_t) far];
                if (a > 0.0f)
                    best = juce::jmin (best, room / a);
                else if (room < 0.0f)
                    best = 0.0f;
            }
    return juce::jmax (0.0f, std::floor (best));
}

// The middle of the range of centres that keeps every part within its limit.
juce::Point<float> middleCentre (const std::vector<Reach>& parts, float m)
{
    float top = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::max();
    float leftmost = top, rightmost = bottom;
    for (const auto& p : parts)
    {
        const auto reach = [&p, m] (Side side) { return p.a[(size_t) side] * m + p.b[(size_t) side]; };
        top = juce::jmax (top, p.limit.getY() + reach (up));
        bottom = juce::jmin (bottom, p.limit.getBottom() - reach (down));
        leftmost = juce::jmax (leftmost, p.limit.getX() + reach (left));
        rightmost = juce::jmin (rightmost, p.limit.getRight() - reach (right));
    }
    return { 0.5f * (leftmost + rightmost), 0.5f * (top + bottom) };
}

juce::Rectangle<float> reachBounds (const Reach& p, float m, juce::Point<float> centre)
{
    const auto reach = [&p, m] (Side side) { return p.a[(size_t) side] * m + p.b[(size_t) side]; };
    return juce::Rectangle<float>::leftTopRightBottom (centre.x - reach (left), centre.y - reach (up),
                                                      centre.x + reach (right), centre.y + reach (down));
}

constexpr std::pair<float, const char*> scaleTexts[KnobGeometry::numScaleLabels] = { { 0.0f, "0" },
                                                                                      { 0.5f, "50" },
                                                                                      { 1.0f, "100" } };
} // namespace

juce::Font KnobGeometry::labelFont (float height)
{
    return Fonts::sans (height, true);
}

bool KnobGeometry::isMacroKnob (const juce::Slider& slider)
{
    return slider.getComponentID().startsWith ("macroKnob");
}

KnobGeometry KnobGeometry::forSlider (juce::Slider& slider)
{
    const auto layout = slider.getLookAndFeel().getSliderLayout (slider);
    const auto rotary = slider.getRotaryParameters();
    return forArea (layout.sliderBounds, slider.getLocalBounds(), isMacroKnob (slider), rotary.startAngleRadians,
                    rotary.endAngleRadians);
}

KnobGeometry KnobGeometry::forArea (juce::Rectangle<int> knobArea, juce::Rectangle<int> componentArea, bool macro,
                                    float startAngle, float endAngle)
{
    KnobGeometry k;
    k.macro = macro;
    k.ticks = macro ? 49 : 33;
    const float outer = macro ? 0.585f : 0.545f;
    const float inner = macro ? 0.475f : 0.465f;

    const auto area = knobArea.toFloat().reduced (edgeMargin);
    // The drop shadow may fall over the rest of the component (the text box's row).
    const auto whole = knobArea.getUnion (componentArea).toFloat();

    // Everything but the scale labels, whose size follows the knob's.
    std::vector<Reach> parts;
    parts.reserve (8);
    parts.push_back (circleReach (0.5f, bodyOverhang, area));
    parts.push_back (circleReach (0.5f, (float) haloRings * haloRingStep + 0.5f * maxHaloStroke, area));
    parts.push_back (tickRingReach (outer, startAngle, endAngle, area));
    const size_t shadowIndex = parts.size();
    {
        Reach shadow;
        shadow.limit = whole;
        const float steps = (float) shadowSteps;
        shadow.a = { 0.5f, 0.5f, 0.5f, 0.5f };
        shadow.b = { -0.05f, 0.75f * steps, 1.55f * steps, 0.75f * steps };
        parts.push_back (shadow);
    }
    const size_t numKnobParts = parts.size();

    std::array<LabelPlace, numScaleLabels> places {};
    const auto addLabels = [&] (float fontHeight)
    {
        parts.resize (numKnobParts);
        const auto font = labelFont (fontHeight);
        for (size_t i = 0; i < (size_t) numScaleLabels; ++i)
        {
            const auto [fraction, text] = scaleTexts[i];
            const float angle = startAngle + fraction * (endAngle - startAngle);
            places[i] = labelPlace (outer, angle, 0.5f * (font.getStringWidthFloat (text) + 1.0f), 0.5f * fontHeight);
            parts.push_back (labelReach (places[i], area));
        }
    };

    if (macro)
    {
        // The labels grow a little with the knob: sized once at the smallest
        // height, then again for the knob that leaves.
        addLabels (minLabelFontHeight);
        k.labelFontHeight = juce::jlimit (minLabelFontHeight, maxLabelFontHeight, 0.13f * largestSide (parts));
        addLabels (k.labelFontHeight);
    }
    const float m = largestSide (parts);
    const auto centre = middleCentre (parts, m);
    k.side = m;
    k.centre = centre;
    k.square = juce::Rectangle<float> (m, m).withCentre (centre);
    k.outerTickRadius = outer * m;
    k.innerTickRadius = inner * m;

    k.extent = reachBounds (parts[0], m, centre);
    for (size_t i = 1; i < parts.size(); ++i)
        if (i != shadowIndex)
            k.extent = k.extent.getUnion (reachBounds (parts[i], m, centre));
    k.shadowExtent = reachBounds (parts[shadowIndex], m, centre);

    if (macro)
        for (size_t i = 0; i < (size_t) numScaleLabels; ++i)
        {
            const auto& p = places[i];
            const float distance = p.outer * m + p.beyond;
            const juce::Point<float> labelCentre (centre.x + distance * p.sinA, centre.y - distance * p.cosA);
            k.labels[i] = { scaleTexts[i].first, scaleTexts[i].second,
                            juce::Rectangle<float> (2.0f * p.hw, 2.0f * p.hh).withCentre (labelCentre) };
        }
    return k;
}
