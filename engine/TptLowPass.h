#pragma once

#include <cmath>

// The low-pass output of the framework's topology-preserving state-variable
// filter (juce::dsp::StateVariableTPTFilter), one channel, with the same
// coefficient formulas and the same per-sample arithmetic, so it gives the same
// samples; kept here so the per-sample step is inlined into the voice's loop
// instead of being an out-of-line call.
class TptLowPass
{
public:
    // Clears the state and recomputes the coefficients for the rate.
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        s1 = s2 = 0.0f;
        update();
    }

    // Below half the sample rate (the filter diverges at and above it).
    void setCutoffFrequency (float hz) noexcept
    {
        cutoff = hz;
        update();
    }

    void setResonance (float q) noexcept
    {
        resonance = q;
        update();
    }

    float processSample (float input) noexcept
    {
        const float yHP = h * (input - s1 * (g + R2) - s2);
        const float yBP = yHP * g + s1;
        s1 = yHP * g + yBP;
        const float yLP = yBP * g + s2;
        s2 = yBP * g + yLP;
        return yLP;
    }

private:
    void update() noexcept
    {
        g = static_cast<float> (std::tan (3.141592653589793238 * cutoff / sampleRate));
        R2 = static_cast<float> (1.0 / resonance);
        h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));
    }

    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
    float resonance = 0.70710678f;
    float g = 0.0f, h = 0.0f, R2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
};
