#pragma once

// The clamp of every module setter. A value that is not a number lands on the
// lower bound, so no module state can be poisoned through a setter.
inline float clampSetting (float value, float lowest, float highest) noexcept
{
    if (! (value >= lowest))
        return lowest;
    return value > highest ? highest : value;
}
