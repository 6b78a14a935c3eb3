#pragma once

#include <cmath>

#include "ui/panels/CoreLayout.h"
#include "ui/panels/CoreMeters.h"

// The ellipse the nodes and particles move on: it spans the drawing area, not
// the core square, and breathes with the dynamics and the low focus.
struct CoreEllipse
{
    float cx = 0.0f, cy = 0.0f, rx = 0.0f, ry = 0.0f;

    static CoreEllipse of (const CoreLayout& layout, const CoreMeters& meters) noexcept
    {
        const auto centre = layout.centre();
        return { centre.x, centre.y,
                 0.485f * layout.visualArea.getWidth() * (0.88f + 0.12f * meters.dynamics),
                 0.495f * layout.visualArea.getHeight() * (0.86f + 0.12f * meters.lowFocus) };
    }

    // Screen position at an angle (0 along +x, clockwise on screen) and a
    // radius given as a fraction of the ellipse.
    juce::Point<float> pointAt (float angle, float radius) const noexcept
    {
        return { cx + rx * radius * std::cos (angle), cy + ry * radius * std::sin (angle) };
    }
};
