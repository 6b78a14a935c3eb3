#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <vector>

// Spectral measurements on rendered audio for the engine tests.
namespace SignalProbe
{
// Magnitude of one frequency in a Hann-windowed stretch, normalised so a sine
// of amplitude A reads about A.
inline double toneMagnitude (const float* x, int count, double frequencyHz, double sampleRate)
{
    const double w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double hann = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (count - 1));
        re += hann * x[i] * std::cos (w * i);
        im -= hann * x[i] * std::sin (w * i);
        windowSum += hann;
    }
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

// Frequency of the strongest component between lowHz and highHz, in stepHz steps.
inline double peakFrequency (const float* x, int count, double sampleRate, double lowHz, double highHz, double stepHz)
{
    double best = lowHz, bestMagnitude = -1.0;
    for (double f = lowHz; f <= highHz; f += stepHz)
        if (const double m = toneMagnitude (x, count, f, sampleRate); m > bestMagnitude)
            bestMagnitude = m, best = f;
    return best;
}
} // namespace SignalProbe
