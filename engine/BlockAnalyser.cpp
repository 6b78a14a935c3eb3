#include "engine/BlockAnalyser.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float levelFloorDb = -90.0f;
constexpr float peakFloorDb = -100.0f;
constexpr float peakOffset = 1.0e-7f;
constexpr float maxDynamicRangeDb = 30.0f;
// Blocks quieter than this move the noise-floor estimate; playing never does.
constexpr float noiseFloorCeilingDb = -42.0f;
constexpr float noiseFloorKeep = 0.96f;
constexpr float noiseFloorFollow = 0.04f;
constexpr float spectrumKeep = 0.74f;
constexpr float spectrumFollow = 0.26f;
constexpr float bandKeep = 0.72f;
constexpr float bandFollow = 0.28f;

// dB of x in single precision, not below the floor; a value that is not a
// positive finite number (silence, NaN, infinity) gives the floor.
float decibelsOrFloor (float x, float floorDb) noexcept
{
    if (! (x > 0.0f) || ! std::isfinite (x))
        return floorDb;
    return std::max (20.0f * std::log10 (x), floorDb);
}

float finiteOrZero (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }
} // namespace

BlockAnalyser::BlockAnalyser()
{
    analysisFft.prepare (frameSize, false);
    prepare (44100.0);
}

void BlockAnalyser::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 1.0 && std::isfinite (newSampleRate) ? newSampleRate : 1.0;
    decimator.prepare (sampleRate);

    for (int j = 0; j < frameSize; ++j)
        hannWindow[(size_t) j] = 0.5f - 0.5f * std::cos (6.2831855f * (float) j / 2047.0f);

    for (int j = 0; j < AnalysisValues::numSpectrumBins; ++j)
    {
        const float position = std::pow ((float) j / 63.0f, 2.25f);
        displayBins[(size_t) j] = std::clamp (1 + (int) (1022.0f * position), 1, numBins - 1);
    }

    // The frame runs at the decimated rate, so the bins keep their width at high rates.
    const double frameRate = sampleRate / decimator.getFactor();
    for (int b = 0; b < AnalysisValues::numBands; ++b)
    {
        const double lo = std::clamp (std::trunc ((double) bandEdgesHz[b] * frameSize / frameRate), 1.0, (double) (numBins - 1));
        const double hi = std::clamp (std::trunc ((double) bandEdgesHz[b + 1] * frameSize / frameRate), 0.0, (double) frameSize);
        const int first = (int) lo;
        const int last = (int) hi;
        bandFirstBin[(size_t) b] = first;
        bandEndBin[(size_t) b] = last >= first + 1 ? std::min (last, numBins) : first + 1;
    }

    magnitudeBins = 0;
    for (int bin : displayBins)
        magnitudeBins = std::max (magnitudeBins, bin + 1);
    for (int end : bandEndBin)
        magnitudeBins = std::max (magnitudeBins, end);
}

void BlockAnalyser::process (const juce::AudioBuffer<float>& buffer, int numSamples, AnalysisValues& values,
                             LearnTone& learnTone) noexcept
{
    if (numSamples < 0)
        return;
    const int n = std::min (numSamples, buffer.getNumSamples());
    if (n == 0 || buffer.getNumChannels() == 0)
        return;

    const float rms = buffer.getRMSLevel (0, 0, n);
    const float peak = buffer.getMagnitude (0, n);

    const float level = decibelsOrFloor (rms, levelFloorDb);
    values.inputLevelDb.store (level);

    const float peakDb = decibelsOrFloor (peak + peakOffset, peakFloorDb);
    values.dynamicRangeDb.store (std::clamp (peakDb - level, 0.0f, maxDynamicRangeDb));

    const float oldFloor = values.noiseFloorDb.load();
    const float newFloor = level < noiseFloorCeilingDb ? noiseFloorKeep * oldFloor + noiseFloorFollow * level : oldFloor;
    // A block that counts towards LEARN TONE is playing, not noise: it must not
    // lift the floor, or the gate would climb above moderate playing and the
    // learned floor would be the playing level.
    const auto ticket = learnTone.checkBlock (values, level, newFloor);
    if (level < noiseFloorCeilingDb && ! ticket.counts)
        values.noiseFloorDb.store (newFloor);

    const float* live = buffer.getReadPointer (0);
    for (int k = 0; k < AnalysisValues::numScopeSamples; ++k)
    {
        const auto index = std::clamp ((int) ((juce::int64) k * n / AnalysisValues::numScopeSamples), 0, n - 1);
        values.scopeSamples[(size_t) k].store (finiteOrZero (live[index]));
    }

    if (decimator.getFactor() == 1)
    {
        for (int j = 0; j < n; ++j)
            pushFrameSample (finiteOrZero (live[j]), values);
    }
    else
    {
        float decimated = 0.0f;
        for (int j = 0; j < n; ++j)
            if (decimator.push (finiteOrZero (live[j]), decimated))
                pushFrameSample (decimated, values);
    }

    if (ticket.counts)
        learnTone.addBlock (values, ticket, (double) n, sampleRate);
}

void BlockAnalyser::pushFrameSample (float x, AnalysisValues& values) noexcept
{
    analysisFifo[(size_t) analysisFifoIndex] = x;
    if (++analysisFifoIndex < frameSize)
        return;
    analysisFifoIndex = 0;
    analyseFrame (values);
}

void BlockAnalyser::analyseFrame (AnalysisValues& values) noexcept
{
    std::fill (fftWork.begin(), fftWork.end(), 0.0f);
    for (int j = 0; j < frameSize; ++j)
        fftWork[(size_t) j] = analysisFifo[(size_t) j] * hannWindow[(size_t) j];
    // The magnitudes of every bin of the windowed frame, as the framework's
    // frequency-only transform (negative frequencies kept) leaves them.
    analysisFft.perform (fftWork.data(), zeros.data(), spectrumRe.data(), spectrumIm.data());
    // Only the bins the display and the bands read are worked out.
    for (int k = 0; k < magnitudeBins; ++k)
        fftWork[(size_t) k] = std::abs (std::complex<float> (spectrumRe[(size_t) k], spectrumIm[(size_t) k]));
    std::fill (fftWork.begin() + magnitudeBins, fftWork.end(), 0.0f);

    for (int j = 0; j < AnalysisValues::numSpectrumBins; ++j)
    {
        const float m = fftWork[(size_t) displayBins[(size_t) j]] / (float) frameSize;
        const float d = decibelsOrFloor (m, levelFloorDb);
        const float v = std::clamp ((d + 78.0f) / 66.0f, 0.0f, 1.0f);
        auto& bin = values.spectrumBins[(size_t) j];
        bin.store (spectrumKeep * bin.load() + spectrumFollow * v);
    }

    for (int b = 0; b < AnalysisValues::numBands; ++b)
    {
        const int first = bandFirstBin[(size_t) b];
        const int end = bandEndBin[(size_t) b];
        float sum = 0.0f;
        for (int k = first; k < end; ++k)
            sum += fftWork[(size_t) k];
        const float mean = sum / (float) (end - first) / (float) frameSize;
        const float d = decibelsOrFloor (mean, levelFloorDb);
        const float v = std::clamp ((d + 72.0f) / 60.0f, 0.0f, 1.0f);
        auto& level = values.bandLevels[(size_t) b];
        level.store (bandKeep * level.load() + bandFollow * v);
    }
}
