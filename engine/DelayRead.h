#pragma once

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

// Delay lines of the modulated modules: a circular buffer of `length` samples
// read with linear interpolation before the current sample is written.

// Samples needed to hold maxMs at sampleRate, plus room for the interpolation.
inline int delayLineLength (double sampleRate, double maxMs) noexcept
{
    return std::max ((int) std::ceil (sampleRate * maxMs * 0.001) + 2, 4);
}

// The value delaySamples behind writeIndex; delaySamples must lie in 1 .. length - 2.
inline float readDelay (const float* line, int length, int writeIndex, double delaySamples) noexcept
{
    double position = (double) writeIndex - delaySamples;
    while (position < 0.0)
        position += (double) length;

    // position is not negative here: truncation is the floor, without a library call.
    const double whole = position < 9.0e15 ? (double) (long long) position : std::floor (position);
    // The position lies below length here, so the remainder is a compare, not a division.
    int i = (int) whole;
    if (i >= length)
        i %= length;
    const int next = i + 1 == length ? 0 : i + 1;
    return line[i] + (line[next] - line[i]) * (float) (position - whole);
}

// A delay module skipped at a zero amount keeps its old contents; replaying them
// when it resumes would sound a ghost of earlier audio, so the line is cleared
// on the first block after a skip. Returns false while the module is skipped.
inline bool delayLineActive (juce::AudioBuffer<float>& delayBuffer, bool& stale, float amount) noexcept
{
    if (amount <= 0.00001f)
    {
        stale = true;
        return false;
    }
    if (stale)
    {
        delayBuffer.clear();
        stale = false;
    }
    return true;
}
