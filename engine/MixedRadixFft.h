#pragma once

#include <cstddef>
#include <vector>

// A complex FFT whose every output is, to the bit, what the framework's own
// (fallback) FFT computes: the same twiddle table, the same radix-4 and radix-2
// butterflies with the same operation order, the same 1/N scaling of the
// inverse. Only the bookkeeping differs: the framework recurses through the
// factors and multiplies std::complex values one at a time, this one permutes
// once and then runs each stage over split real and imaginary arrays in plain
// loops the compiler vectorises. Sized outside the audio thread; perform()
// allocates nothing.
class MixedRadixFft
{
public:
    // size: a power of two from 8 on. inverse: the framework's inverse transform, scaled by 1/size.
    void prepare (int newSize, bool inverse);
    int getSize() const noexcept { return size; }

    // Transforms (inRe, inIm) into (outRe, outIm); input and output must not overlap.
    void perform (const float* inRe, const float* inIm, float* outRe, float* outIm) const noexcept;

private:
    struct Stage
    {
        int radix, length, stride;
        size_t twiddleOffset;   // into the per-stage twiddle arrays
    };

    int size = 0;
    bool isInverse = false;
    std::vector<int> inputIndex;          // output position k takes input inputIndex[k]
    std::vector<Stage> stages;            // deepest first
    std::vector<float> twRe, twIm;        // per stage: radix-1 runs of `length` twiddles
};
