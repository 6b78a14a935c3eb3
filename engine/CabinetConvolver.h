#pragma once

#include <vector>

#include "engine/MixedRadixFft.h"

// The framework's zero-latency uniformly partitioned convolution (its
// juce::dsp::Convolution engine with a mono response on two channels),
// reproduced to the bit: the same partition and transform sizes, the same
// packing of the spectra, the same order of every multiply and add, the same
// buffers carried from call to call. The transforms run on MixedRadixFft, which
// computes the framework's FFT results several times faster; the engine skips
// only work whose results the framework never reads.
// Sized in setImpulse (not on the audio thread); process allocates nothing.
class CabinetConvolver
{
public:
    // Takes a response as the framework's convolution holds it (already trimmed
    // and normalised) for blocks of at most maxBlockSize samples, and clears the state.
    void setImpulse (const float* impulse, int length, int maxBlockSize);
    void reset() noexcept;

    // Convolves the first numChannels (1 or 2) channels in place; any block length.
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    int getImpulseLength() const noexcept { return impulseLength; }

private:
    struct Channel
    {
        std::vector<float> input;          // the block being filled, zero-padded to fftSize
        std::vector<float> output;         // fftSize real outputs of the last inverse transform
        float outputImagOne = 0.0f;        // its imaginary part at index 1, read by the next one
        std::vector<float> tempSpectrum;   // packed sum over the older input segments
        std::vector<float> overlap;
        std::vector<float> segments;       // numInputSegments packed spectra
        int currentSegment = 0;
        int inputPosition = 0;
    };

    void processChannel (Channel& c, float* io, int numSamples) noexcept;
    void forwardPacked (const float* timeData, float* packed) noexcept;
    void accumulate (const float* input, const float* impulse, float* output) const noexcept;

    int impulseLength = 0;
    int blockSize = 0, fftSize = 0, numSegments = 0, numInputSegments = 0;
    MixedRadixFft forward, inverse;
    std::vector<float> impulseSegments;    // numSegments packed spectra of fftSize + 1 floats
    Channel channelState[2];
    std::vector<float> zeros, workRe, workIm;
    std::vector<float> packedSpectrum;     // fftSize + 1 floats
    std::vector<float> outputImag;
};
