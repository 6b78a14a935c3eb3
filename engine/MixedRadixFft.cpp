#include "engine/MixedRadixFft.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Factor
{
    int radix, length;
};

// The factorisation the framework uses: fours while they divide, then a two.
std::vector<Factor> factorise (int n)
{
    std::vector<Factor> factors;
    const int root = (int) std::sqrt ((double) n);
    int divisor = 4;
    while (n > 1)
    {
        while ((n % divisor) != 0)
        {
            if (divisor == 2)       divisor = 3;
            else if (divisor == 4)  divisor = 2;
            else                    divisor += 2;
            if (divisor > root)
                divisor = n;
        }
        n /= divisor;
        factors.push_back ({ divisor, n });
    }
    return factors;
}

// Where the framework's recursion puts each input: the sub-transform of level
// `level` starting at `input` with `stride` fills `output` onwards.
void assignInputs (std::vector<int>& inputIndex, const std::vector<Factor>& factors, size_t level,
                   int input, int output, int stride)
{
    const auto f = factors[level];
    if (f.length == 1)
    {
        for (int j = 0; j < f.radix; ++j)
            inputIndex[(size_t) (output + j)] = input + j * stride;
        return;
    }
    for (int j = 0; j < f.radix; ++j)
        assignInputs (inputIndex, factors, level + 1, input + j * stride, output + j * f.length, stride * f.radix);
}
} // namespace

void MixedRadixFft::prepare (int newSize, bool inverse)
{
    size = newSize;
    isInverse = inverse;

    // The framework's twiddle table: the first quarter from double-precision
    // cos and sin, the rest by symmetry.
    std::vector<float> tRe ((size_t) size), tIm ((size_t) size);
    const double factor = (inverse ? 2.0 : -2.0) * pi / (double) size;
    for (int i = 0; i < size / 4; ++i)
    {
        const double phase = i * factor;
        tRe[(size_t) i] = (float) std::cos (phase);
        tIm[(size_t) i] = (float) std::sin (phase);
    }
    for (int i = size / 4; i < size / 2; ++i)
    {
        const float otherRe = tRe[(size_t) (i - size / 4)], otherIm = tIm[(size_t) (i - size / 4)];
        tRe[(size_t) i] = inverse ? -otherIm : otherIm;
        tIm[(size_t) i] = inverse ? otherRe : -otherRe;
    }
    tRe[(size_t) size / 2] = -1.0f;
    tIm[(size_t) size / 2] = 0.0f;
    for (int i = size / 2; i < size; ++i)
    {
        const int index = size / 2 - (i - size / 2);
        tRe[(size_t) i] = tRe[(size_t) index];
        tIm[(size_t) i] = -tIm[(size_t) index];
    }

    const auto factors = factorise (size);
    inputIndex.assign ((size_t) size, 0);
    assignInputs (inputIndex, factors, 0, 0, 0, 1);

    // Level L combines radix sub-transforms of `length` points with twiddle stride
    // equal to the product of the radices above it.
    stages.clear();
    twRe.clear();
    twIm.clear();
    std::vector<Stage> topDown;
    int stride = 1;
    for (const auto& f : factors)
    {
        topDown.push_back ({ f.radix, f.length, stride, 0 });
        stride *= f.radix;
    }
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it)
    {
        Stage s = *it;
        s.twiddleOffset = twRe.size();
        for (int q = 1; q < s.radix; ++q)
            for (int i = 0; i < s.length; ++i)
            {
                twRe.push_back (tRe[(size_t) (q * i * s.stride)]);
                twIm.push_back (tIm[(size_t) (q * i * s.stride)]);
            }
        stages.push_back (s);
    }
}

namespace
{
// One radix-4 stage over `count` consecutive points (i = 0 .. count-1) of each of
// the four quarters; the pointers never alias, so the loop vectorises.
template <bool inverse>
void radixFour (float* __restrict r0, float* __restrict i0, float* __restrict r1, float* __restrict i1,
                float* __restrict r2, float* __restrict i2, float* __restrict r3, float* __restrict i3,
                const float* __restrict w1r, const float* __restrict w1i, const float* __restrict w2r,
                const float* __restrict w2i, const float* __restrict w3r, const float* __restrict w3i, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const float s0r = r1[i] * w1r[i] - i1[i] * w1i[i];
        const float s0i = r1[i] * w1i[i] + i1[i] * w1r[i];
        const float s1r = r2[i] * w2r[i] - i2[i] * w2i[i];
        const float s1i = r2[i] * w2i[i] + i2[i] * w2r[i];
        const float s2r = r3[i] * w3r[i] - i3[i] * w3i[i];
        const float s2i = r3[i] * w3i[i] + i3[i] * w3r[i];
        const float s3r = s0r + s2r, s3i = s0i + s2i;
        const float s4r = s0r - s2r, s4i = s0i - s2i;
        const float s5r = r0[i] - s1r, s5i = i0[i] - s1i;
        const float dr = r0[i] + s1r, di = i0[i] + s1i;
        r2[i] = dr - s3r;
        i2[i] = di - s3i;
        r0[i] = dr + s3r;
        i0[i] = di + s3i;
        if constexpr (inverse)
        {
            r1[i] = s5r - s4i;
            i1[i] = s5i + s4r;
            r3[i] = s5r + s4i;
            i3[i] = s5i - s4r;
        }
        else
        {
            r1[i] = s5r + s4i;
            i1[i] = s5i - s4r;
            r3[i] = s5r - s4i;
            i3[i] = s5i + s4r;
        }
    }
}

void radixTwo (float* __restrict ar, float* __restrict ai, float* __restrict br, float* __restrict bi,
               const float* __restrict wr, const float* __restrict wi, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const float sr = br[i] * wr[i] - bi[i] * wi[i];
        const float si = br[i] * wi[i] + bi[i] * wr[i];
        br[i] = ar[i] - sr;
        bi[i] = ai[i] - si;
        ar[i] = ar[i] + sr;
        ai[i] = ai[i] + si;
    }
}
} // namespace

void MixedRadixFft::perform (const float* inRe, const float* inIm, float* outRe, float* outIm) const noexcept
{
    for (int k = 0; k < size; ++k)
    {
        const int from = inputIndex[(size_t) k];
        outRe[k] = inRe[from];
        outIm[k] = inIm[from];
    }

    for (const auto& s : stages)
    {
        const int m = s.length;
        const int span = s.radix * m;
        const float* w1r = twRe.data() + s.twiddleOffset;
        const float* w1i = twIm.data() + s.twiddleOffset;

        if (s.radix == 2)
        {
            for (int start = 0; start < size; start += span)
                radixTwo (outRe + start, outIm + start, outRe + start + m, outIm + start + m, w1r, w1i, m);
            continue;
        }

        for (int start = 0; start < size; start += span)
        {
            float* r = outRe + start;
            float* im = outIm + start;
            if (isInverse)
                radixFour<true> (r, im, r + m, im + m, r + 2 * m, im + 2 * m, r + 3 * m, im + 3 * m,
                                 w1r, w1i, w1r + m, w1i + m, w1r + 2 * m, w1i + 2 * m, m);
            else
                radixFour<false> (r, im, r + m, im + m, r + 2 * m, im + 2 * m, r + 3 * m, im + 3 * m,
                                  w1r, w1i, w1r + m, w1i + m, w1r + 2 * m, w1i + 2 * m, m);
        }
    }

    if (isInverse)
    {
        const float scale = 1.0f / (float) size;
        for (int k = 0; k < size; ++k)
        {
            outRe[k] *= scale;
            outIm[k] *= scale;
        }
    }
}
