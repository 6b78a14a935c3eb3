/*
 * Computes a complex FFT of a power-of-two size as radix-4 stages with at most one radix-2 stage.
 * prepare() factorises the size, records which input each output slot takes, and copies from one
 * full-circle twiddle table the runs of twiddles each stage reads at its stride. perform()
 * permutes the input into the output arrays, runs the stages in place from the deepest to the top,
 * and scales the inverse by 1/size. On SSE2 builds radix-4 butterflies run four at a time, and a
 * radix-4 deepest stage is merged with the permutation.
 */
#include "engine/MixedRadixFft.h"

#include <cmath>

#if defined(__SSE2__)
 #include <xmmintrin.h>
#endif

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
    // root comes from the starting n; once a divisor passes it, the remaining n becomes the last
    // radix. For a power of two only 4 and 2 are tried: 32 gives {4, 8}, {4, 2}, {2, 1}, and 16
    // gives {4, 4}, {4, 1}.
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
        // length is what remains after dividing, so the last factor always has length 1, and radix
        // × length is the n that level started with.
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
    // At the last level each sub-transform is a single input, so a leaf's radix inputs fill
    // consecutive slots. For size 8 (factors {4, 2}, {2, 1}) leaf j puts inputs j and j + 4 into
    // slots 2j and 2j + 1, giving inputIndex 0, 4, 1, 5, 2, 6, 3, 7.
    if (f.length == 1)
    {
        for (int j = 0; j < f.radix; ++j)
            inputIndex[(size_t) (output + j)] = input + j * stride;
        return;
    }
    // Sub-transform j takes every radix-th input from j strides on, and its outputs form the j-th
    // contiguous block of `length` slots.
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
    // Forward uses the negative exponent, inverse the positive one; cos and sin are computed only
    // below size / 4.
    const double factor = (inverse ? 2.0 : -2.0) * pi / (double) size;
    for (int i = 0; i < size / 4; ++i)
    {
        const double phase = i * factor;
        tRe[(size_t) i] = (float) std::cos (phase);
        tIm[(size_t) i] = (float) std::sin (phase);
    }
    // Entry i is entry i - size / 4 turned a quarter: times -i forward (re = im, im = -re), times
    // +i inverse (re = -im, im = re).
    for (int i = size / 4; i < size / 2; ++i)
    {
        const float otherRe = tRe[(size_t) (i - size / 4)], otherIm = tIm[(size_t) (i - size / 4)];
        tRe[(size_t) i] = inverse ? -otherIm : otherIm;
        tIm[(size_t) i] = inverse ? otherRe : -otherRe;
    }
    tRe[(size_t) size / 2] = -1.0f;
    tIm[(size_t) size / 2] = 0.0f;
    // Second half by conjugate symmetry: entry i is the conjugate of entry size - i, which lies in
    // the half already filled.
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
    // stride is the product of the radices above a level, so radix × length × stride equals size
    // at every level and each index q × i × stride read below stays under size.
    int stride = 1;
    for (const auto& f : factors)
    {
        topDown.push_back ({ f.radix, f.length, stride, 0 });
        stride *= f.radix;
    }
    // Reversed so that stages[0] is the deepest level, the order perform() runs them in.
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it)
    {
        Stage s = *it;
        s.twiddleOffset = twRe.size();
        // Runs are stored q = 1 first, each `length` long, so a radix-4 stage with m = length
        // finds w1, w2, w3 at tr[i], tr[m + i], tr[2m + i]. For size 8 the radix-2 stage (length
        // 1, stride 4) stores t[0]; the radix-4 stage (length 2, stride 1) stores t[0], t[1],
        // t[0], t[2], t[0], t[3].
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
// One radix-4 butterfly on scalars: the framework's operation order.
template <bool inverse>
inline void radixFourPoint (float& r0, float& i0, float& r1, float& i1, float& r2, float& i2, float& r3, float& i3,
                            float w1r, float w1i, float w2r, float w2i, float w3r, float w3i) noexcept
{
    // With s0 = x1 w1, s1 = x2 w2 and s2 = x3 w3, outputs 0 and 2 are (x0 + s1) ± (s0 + s2), and
    // outputs 1 and 3 are (x0 - s1) plus or minus (s0 - s2) turned a quarter: by -i forward, by +i
    // inverse.
    const float s0r = r1 * w1r - i1 * w1i;
    const float s0i = r1 * w1i + i1 * w1r;
    const float s1r = r2 * w2r - i2 * w2i;
    const float s1i = r2 * w2i + i2 * w2r;
    const float s2r = r3 * w3r - i3 * w3i;
    const float s2i = r3 * w3i + i3 * w3r;
    const float s3r = s0r + s2r, s3i = s0i + s2i;
    const float s4r = s0r - s2r, s4i = s0i - s2i;
    const float s5r = r0 - s1r, s5i = i0 - s1i;
    const float dr = r0 + s1r, di = i0 + s1i;
    r2 = dr - s3r;
    i2 = di - s3i;
    r0 = dr + s3r;
    i0 = di + s3i;
    if constexpr (inverse)
    {
        r1 = s5r - s4i;
        i1 = s5i + s4r;
        r3 = s5r + s4i;
        i3 = s5i - s4r;
    }
    else
    {
        r1 = s5r + s4i;
        i1 = s5i - s4r;
        r3 = s5r - s4i;
        i3 = s5i + s4r;
    }
}

#if defined(__SSE2__)
// The same butterfly on four independent points at once (one per lane).
template <bool inverse>
inline void radixFourVector (__m128& r0, __m128& i0, __m128& r1, __m128& i1, __m128& r2, __m128& i2, __m128& r3, __m128& i3,
                             __m128 w1r, __m128 w1i, __m128 w2r, __m128 w2i, __m128 w3r, __m128 w3i) noexcept
{
    // Each lane performs the same multiplies, adds and subtracts, in the same order, as
    // radixFourPoint.
    const __m128 s0r = _mm_sub_ps (_mm_mul_ps (r1, w1r), _mm_mul_ps (i1, w1i));
    const __m128 s0i = _mm_add_ps (_mm_mul_ps (r1, w1i), _mm_mul_ps (i1, w1r));
    const __m128 s1r = _mm_sub_ps (_mm_mul_ps (r2, w2r), _mm_mul_ps (i2, w2i));
    const __m128 s1i = _mm_add_ps (_mm_mul_ps (r2, w2i), _mm_mul_ps (i2, w2r));
    const __m128 s2r = _mm_sub_ps (_mm_mul_ps (r3, w3r), _mm_mul_ps (i3, w3i));
    const __m128 s2i = _mm_add_ps (_mm_mul_ps (r3, w3i), _mm_mul_ps (i3, w3r));
    const __m128 s3r = _mm_add_ps (s0r, s2r), s3i = _mm_add_ps (s0i, s2i);
    const __m128 s4r = _mm_sub_ps (s0r, s2r), s4i = _mm_sub_ps (s0i, s2i);
    const __m128 s5r = _mm_sub_ps (r0, s1r), s5i = _mm_sub_ps (i0, s1i);
    const __m128 dr = _mm_add_ps (r0, s1r), di = _mm_add_ps (i0, s1i);
    r2 = _mm_sub_ps (dr, s3r);
    i2 = _mm_sub_ps (di, s3i);
    r0 = _mm_add_ps (dr, s3r);
    i0 = _mm_add_ps (di, s3i);
    if constexpr (inverse)
    {
        r1 = _mm_sub_ps (s5r, s4i);
        i1 = _mm_add_ps (s5i, s4r);
        r3 = _mm_add_ps (s5r, s4i);
        i3 = _mm_sub_ps (s5i, s4r);
    }
    else
    {
        r1 = _mm_add_ps (s5r, s4i);
        i1 = _mm_sub_ps (s5i, s4r);
        r3 = _mm_sub_ps (s5r, s4i);
        i3 = _mm_add_ps (s5i, s4r);
    }
}
#endif

// One radix-4 stage of sub-transforms of length m, blocks of 4 m points.
template <bool inverse>
void radixFourStage (float* re, float* im, int size, int m, const float* tr, const float* ti) noexcept
{
    const int span = 4 * m;
#if defined(__SSE2__)
    // Lanes hold butterflies i .. i + 3 of one block, and their twiddles are the next four entries
    // of each run, so this path needs m to be a multiple of 4.
    if (m % 4 == 0)
    {
        for (int start = 0; start < size; start += span)
            for (int i = 0; i < m; i += 4)
            {
                float* r = re + start + i;
                float* c = im + start + i;
                __m128 r0 = _mm_loadu_ps (r), r1 = _mm_loadu_ps (r + m), r2 = _mm_loadu_ps (r + 2 * m), r3 = _mm_loadu_ps (r + 3 * m);
                __m128 i0 = _mm_loadu_ps (c), i1 = _mm_loadu_ps (c + m), i2 = _mm_loadu_ps (c + 2 * m), i3 = _mm_loadu_ps (c + 3 * m);
                radixFourVector<inverse> (r0, i0, r1, i1, r2, i2, r3, i3,
                                          _mm_loadu_ps (tr + i), _mm_loadu_ps (ti + i),
                                          _mm_loadu_ps (tr + m + i), _mm_loadu_ps (ti + m + i),
                                          _mm_loadu_ps (tr + 2 * m + i), _mm_loadu_ps (ti + 2 * m + i));
                _mm_storeu_ps (r, r0); _mm_storeu_ps (r + m, r1); _mm_storeu_ps (r + 2 * m, r2); _mm_storeu_ps (r + 3 * m, r3);
                _mm_storeu_ps (c, i0); _mm_storeu_ps (c + m, i1); _mm_storeu_ps (c + 2 * m, i2); _mm_storeu_ps (c + 3 * m, i3);
            }
        return;
    }
    // With m = 1 the four points of a butterfly are adjacent, so each load holds one block; the
    // transpose puts point k of four blocks into register k. Every block uses the same twiddles
    // tr[0], tr[1], tr[2].
    if (m == 1 && size % 16 == 0)
    {
        // Four blocks of four points: transpose so that each lane holds one block.
        const __m128 w1r = _mm_set1_ps (tr[0]), w1i = _mm_set1_ps (ti[0]);
        const __m128 w2r = _mm_set1_ps (tr[1]), w2i = _mm_set1_ps (ti[1]);
        const __m128 w3r = _mm_set1_ps (tr[2]), w3i = _mm_set1_ps (ti[2]);
        for (int start = 0; start < size; start += 16)
        {
            __m128 r0 = _mm_loadu_ps (re + start), r1 = _mm_loadu_ps (re + start + 4),
                   r2 = _mm_loadu_ps (re + start + 8), r3 = _mm_loadu_ps (re + start + 12);
            __m128 i0 = _mm_loadu_ps (im + start), i1 = _mm_loadu_ps (im + start + 4),
                   i2 = _mm_loadu_ps (im + start + 8), i3 = _mm_loadu_ps (im + start + 12);
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            _MM_TRANSPOSE4_PS (i0, i1, i2, i3);
            radixFourVector<inverse> (r0, i0, r1, i1, r2, i2, r3, i3, w1r, w1i, w2r, w2i, w3r, w3i);
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            _MM_TRANSPOSE4_PS (i0, i1, i2, i3);
            _mm_storeu_ps (re + start, r0); _mm_storeu_ps (re + start + 4, r1);
            _mm_storeu_ps (re + start + 8, r2); _mm_storeu_ps (re + start + 12, r3);
            _mm_storeu_ps (im + start, i0); _mm_storeu_ps (im + start + 4, i1);
            _mm_storeu_ps (im + start + 8, i2); _mm_storeu_ps (im + start + 12, i3);
        }
        return;
    }
#endif
    // Scalar path for other lengths, such as m = 2 (the second stage for size 32), and for builds
    // without SSE2.
    for (int start = 0; start < size; start += span)
        for (int i = 0; i < m; ++i)
        {
            float* r = re + start + i;
            float* c = im + start + i;
            radixFourPoint<inverse> (r[0], c[0], r[m], c[m], r[2 * m], c[2 * m], r[3 * m], c[3 * m],
                                     tr[i], ti[i], tr[m + i], ti[m + i], tr[2 * m + i], ti[2 * m + i]);
        }
}

void radixTwoStage (float* re, float* im, int size, int m, const float* wr, const float* wi) noexcept
{
    // Each block of 2m holds two sub-transforms a and b of length m; b is twiddled by w[i], then a
    // + b w and a - b w replace them in place.
    for (int start = 0; start < size; start += 2 * m)
    {
        float* ar = re + start;
        float* ai = im + start;
        float* br = ar + m;
        float* bi = ai + m;
        for (int i = 0; i < m; ++i)
        {
            const float sr = br[i] * wr[i] - bi[i] * wi[i];
            const float si = br[i] * wi[i] + bi[i] * wr[i];
            br[i] = ar[i] - sr;
            bi[i] = ai[i] - si;
            ar[i] = ar[i] + sr;
            ai[i] = ai[i] + si;
        }
    }
}
} // namespace

void MixedRadixFft::perform (const float* inRe, const float* inIm, float* outRe, float* outIm) const noexcept
{
    size_t firstStage = 0;
#if defined(__SSE2__)
    // For a power of two the deepest stage is radix 4 only when the exponent is even (16, 64, 256
    // and on); size 32 starts with radix 2 and takes the plain permutation below.
    if (! stages.empty() && stages[0].radix == 4 && stages[0].length == 1 && size % 16 == 0)
    {
        // The permutation and the deepest stage in one pass: each lane gathers
        // the four inputs of one block, and the results are transposed back.
        const float* tr = twRe.data() + stages[0].twiddleOffset;
        const float* ti = twIm.data() + stages[0].twiddleOffset;
        const __m128 w1r = _mm_set1_ps (tr[0]), w1i = _mm_set1_ps (ti[0]);
        const __m128 w2r = _mm_set1_ps (tr[1]), w2i = _mm_set1_ps (ti[1]);
        const __m128 w3r = _mm_set1_ps (tr[2]), w3i = _mm_set1_ps (ti[2]);
        const int* p = inputIndex.data();
        // Lane L of gather(x, start + k) is the input for slot start + 4L + k, point k of block L,
        // so the gathered registers already have the layout the in-place path gets from its first
        // transpose.
        auto gather = [p] (const float* x, int k)
        {
            return _mm_setr_ps (x[p[k]], x[p[k + 4]], x[p[k + 8]], x[p[k + 12]]);
        };
        for (int start = 0; start < size; start += 16)
        {
            __m128 r0 = gather (inRe, start), r1 = gather (inRe, start + 1), r2 = gather (inRe, start + 2), r3 = gather (inRe, start + 3);
            __m128 i0 = gather (inIm, start), i1 = gather (inIm, start + 1), i2 = gather (inIm, start + 2), i3 = gather (inIm, start + 3);
            if (isInverse)
                radixFourVector<true> (r0, i0, r1, i1, r2, i2, r3, i3, w1r, w1i, w2r, w2i, w3r, w3i);
            else
                radixFourVector<false> (r0, i0, r1, i1, r2, i2, r3, i3, w1r, w1i, w2r, w2i, w3r, w3i);
            // Transposing back turns each register into one block, so every store writes four
            // consecutive slots.
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            _MM_TRANSPOSE4_PS (i0, i1, i2, i3);
            _mm_storeu_ps (outRe + start, r0); _mm_storeu_ps (outRe + start + 4, r1);
            _mm_storeu_ps (outRe + start + 8, r2); _mm_storeu_ps (outRe + start + 12, r3);
            _mm_storeu_ps (outIm + start, i0); _mm_storeu_ps (outIm + start + 4, i1);
            _mm_storeu_ps (outIm + start + 8, i2); _mm_storeu_ps (outIm + start + 12, i3);
        }
        firstStage = 1;
    }
#endif
    // Slot k takes input inputIndex[k]; the reads jump across the whole input, so writing into the
    // input while permuting would corrupt later reads.
    if (firstStage == 0)
        for (int k = 0; k < size; ++k)
        {
            const int from = inputIndex[(size_t) k];
            outRe[k] = inRe[from];
            outIm[k] = inIm[from];
        }

    // Each stage needs every block of the stage below it finished, so the stages must run in
    // stored order.
    for (size_t stage = firstStage; stage < stages.size(); ++stage)
    {
        const auto& s = stages[stage];
        const float* tr = twRe.data() + s.twiddleOffset;
        const float* ti = twIm.data() + s.twiddleOffset;
        if (s.radix == 2)
            radixTwoStage (outRe, outIm, size, s.length, tr, ti);
        else if (isInverse)
            radixFourStage<true> (outRe, outIm, size, s.length, tr, ti);
        else
            radixFourStage<false> (outRe, outIm, size, s.length, tr, ti);
    }

    if (isInverse)
    {
        // e.g. size 16 scales each output by 0.0625.
        const float scale = 1.0f / (float) size;
        for (int k = 0; k < size; ++k)
        {
            outRe[k] *= scale;
            outIm[k] *= scale;
        }
    }
}
