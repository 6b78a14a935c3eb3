#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Single-precision tanh with, to the bit, the results of the C library's tanhf
// on the machines this plug-in is built and tested on (the classic algorithm:
// tanh from expm1 with the same constants, polynomial and operation order), so
// that replacing the library call changes no output sample. Inlined, it spares
// the call; exactTanhBlock computes four values at once with SSE2, every lane
// going through the same float operations as the scalar version (no fused
// multiply-add exists in the baseline instruction set, so none can creep in).
namespace exact_tanh_detail
{
inline std::uint32_t bitsOf (float x) noexcept { std::uint32_t u; std::memcpy (&u, &x, sizeof u); return u; }
inline float floatOf (std::uint32_t u) noexcept { float x; std::memcpy (&x, &u, sizeof x); return x; }

constexpr float ln2Hi = 6.9313812256e-01f, ln2Lo = 9.0580006145e-06f, invLn2 = 1.4426950216e+00f;
constexpr float q1 = -3.3333335072e-02f, q2 = 1.5873016091e-03f, q3 = -7.9365076090e-05f,
                q4 = 4.0082177293e-06f, q5 = -2.0109921195e-07f;

// expm1 for the arguments tanh passes: finite, |x| < 44.
inline float expm1ForTanh (float x) noexcept
{
    constexpr float huge = 1.0e+30f;
    std::uint32_t hx = bitsOf (x);
    const bool negative = (hx & 0x80000000u) != 0;
    hx &= 0x7fffffffu;
    if (negative && hx >= 0x4195b844u)
        return 1.0e-30f - 1.0f;

    std::int32_t k = 0;
    float c = 0.0f;
    if (hx > 0x3eb17218u)
    {
        float hi, lo;
        if (hx < 0x3F851592u)
        {
            if (! negative) { hi = x - ln2Hi; lo = ln2Lo; k = 1; }
            else { hi = x + ln2Hi; lo = -ln2Lo; k = -1; }
        }
        else
        {
            k = (std::int32_t) (invLn2 * x + (negative ? -0.5f : 0.5f));
            const float t = (float) k;
            hi = x - t * ln2Hi;
            lo = t * ln2Lo;
        }
        x = hi - lo;
        c = (hi - x) - lo;
    }
    else if (hx < 0x33000000u)
    {
        const float t = huge + x;
        return x - (t - (huge + x));
    }

    const float hfx = 0.5f * x;
    const float hxs = x * hfx;
    const float r1 = 1.0f + hxs * (q1 + hxs * (q2 + hxs * (q3 + hxs * (q4 + hxs * q5))));
    float t = 3.0f - r1 * hfx;
    float e = hxs * ((r1 - t) / (6.0f - x * t));
    if (k == 0)
        return x - (x * e - hxs);
    e = (x * (e - c) - c);
    e -= hxs;
    if (k == -1)
        return 0.5f * (x - e) - 0.5f;
    if (k == 1)
        return x < -0.25f ? -2.0f * (e - (x + 0.5f)) : 1.0f + 2.0f * (x - e);
    float y;
    if (k <= -2 || k > 56)
    {
        y = 1.0f - (e - x);
        y = floatOf (bitsOf (y) + ((std::uint32_t) k << 23));
        return y - 1.0f;
    }
    if (k < 23)
    {
        t = floatOf (0x3f800000u - (0x1000000u >> k));
        y = t - (e - x);
    }
    else
    {
        t = floatOf ((std::uint32_t) (0x7f - k) << 23);
        y = x - (e + t);
        y += 1.0f;
    }
    return floatOf (bitsOf (y) + ((std::uint32_t) k << 23));
}
} // namespace exact_tanh_detail

inline float exactTanh (float x) noexcept
{
    using namespace exact_tanh_detail;
    const std::uint32_t jx = bitsOf (x);
    const std::uint32_t ix = jx & 0x7fffffffu;
    if (ix >= 0x7f800000u)
        return (jx & 0x80000000u) == 0 ? 1.0f / x + 1.0f : 1.0f / x - 1.0f;

    float z;
    if (ix < 0x41b00000u)
    {
        if (ix < 0x24000000u)
            return x * (1.0f + x);
        const float ax = floatOf (ix);
        if (ix >= 0x3f800000u)
        {
            const float t = expm1ForTanh (2.0f * ax);
            z = 1.0f - 2.0f / (t + 2.0f);
        }
        else
        {
            const float t = expm1ForTanh (-2.0f * ax);
            z = -t / (t + 2.0f);
        }
    }
    else
        z = 1.0f - 1.0e-30f;
    return (jx & 0x80000000u) == 0 ? z : -z;
}

#if defined(__SSE2__)
namespace exact_tanh_detail
{
inline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}
inline __m128 maskOf (__m128i m) noexcept { return _mm_castsi128_ps (m); }
inline __m128i unsignedLess (__m128i a, std::uint32_t limit) noexcept
{
    // a < limit for values below 2^31: both sides fit the signed comparison.
    return _mm_cmplt_epi32 (a, _mm_set1_epi32 ((int) limit));
}

// Four values of tanh; every lane takes its own branch of the scalar algorithm.
inline __m128 tanhFour (__m128 x) noexcept
{
    const __m128i jx = _mm_castps_si128 (x);
    const __m128i ix = _mm_and_si128 (jx, _mm_set1_epi32 (0x7fffffff));
    const __m128 ax = _mm_castsi128_ps (ix);
    const __m128 one = _mm_set1_ps (1.0f), two = _mm_set1_ps (2.0f), half = _mm_set1_ps (0.5f);

    // expm1(u) with u = 2|x| for |x| >= 1, u = -2|x| below.
    const __m128 bigX = maskOf (_mm_cmpgt_epi32 (ix, _mm_set1_epi32 (0x3f7fffff)));
    const __m128 u = _mm_mul_ps (select (bigX, two, _mm_set1_ps (-2.0f)), ax);
    const __m128i hu = _mm_and_si128 (_mm_castps_si128 (u), _mm_set1_epi32 (0x7fffffff));
    const __m128 uNegative = _mm_andnot_ps (bigX, _mm_castsi128_ps (_mm_set1_epi32 (-1)));

    const __m128 reduce = maskOf (_mm_cmpgt_epi32 (hu, _mm_set1_epi32 (0x3eb17218)));
    const __m128 nearOne = maskOf (unsignedLess (hu, 0x3F851592u));
    const __m128i kGeneral = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (invLn2), u),
                                                           select (uNegative, _mm_set1_ps (-0.5f), half)));
    const __m128i kNear = _mm_castps_si128 (select (uNegative, _mm_castsi128_ps (_mm_set1_epi32 (-1)),
                                                    _mm_castsi128_ps (_mm_set1_epi32 (1))));
    __m128i k = _mm_castps_si128 (select (nearOne, _mm_castsi128_ps (kNear), _mm_castsi128_ps (kGeneral)));
    k = _mm_and_si128 (k, _mm_castps_si128 (reduce));
    const __m128 kf = _mm_cvtepi32_ps (k);
    const __m128 hi = _mm_sub_ps (u, _mm_mul_ps (kf, _mm_set1_ps (ln2Hi)));
    const __m128 lo = _mm_mul_ps (kf, _mm_set1_ps (ln2Lo));
    const __m128 reduced = _mm_sub_ps (hi, lo);
    const __m128 r = select (reduce, reduced, u);
    const __m128 c = _mm_and_ps (reduce, _mm_sub_ps (_mm_sub_ps (hi, reduced), lo));

    const __m128 hfx = _mm_mul_ps (half, r);
    const __m128 hxs = _mm_mul_ps (r, hfx);
    __m128 p = _mm_add_ps (_mm_set1_ps (q4), _mm_mul_ps (hxs, _mm_set1_ps (q5)));
    p = _mm_add_ps (_mm_set1_ps (q3), _mm_mul_ps (hxs, p));
    p = _mm_add_ps (_mm_set1_ps (q2), _mm_mul_ps (hxs, p));
    p = _mm_add_ps (_mm_set1_ps (q1), _mm_mul_ps (hxs, p));
    const __m128 r1 = _mm_add_ps (one, _mm_mul_ps (hxs, p));
    const __m128 t = _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (r1, hfx));
    const __m128 e0 = _mm_mul_ps (hxs, _mm_div_ps (_mm_sub_ps (r1, t), _mm_sub_ps (_mm_set1_ps (6.0f), _mm_mul_ps (r, t))));

    // k == 0
    const __m128 resultK0 = _mm_sub_ps (r, _mm_sub_ps (_mm_mul_ps (r, e0), hxs));
    const __m128 e = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (r, _mm_sub_ps (e0, c)), c), hxs);
    // k == -1 (k == 1 never occurs: a positive argument is at least 2)
    const __m128 resultMinusOne = _mm_sub_ps (_mm_mul_ps (half, _mm_sub_ps (r, e)), half);
    const __m128i exponentK = _mm_slli_epi32 (k, 23);
    const __m128 powMinusK = _mm_castsi128_ps (_mm_slli_epi32 (_mm_sub_epi32 (_mm_set1_epi32 (0x7f), k), 23));
    // k <= -2 or k > 56
    const __m128 yFar = _mm_sub_ps (one, _mm_sub_ps (e, r));
    __m128 em1 = _mm_sub_ps (_mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (yFar), exponentK)), one);
    // 2 <= k <= 22, met from |x| = 1 on
    const __m128i above1 = _mm_cmpgt_epi32 (k, _mm_set1_epi32 (1));
    if (_mm_movemask_ps (maskOf (above1)) != 0)
    {
        const __m128 yMid = _mm_sub_ps (_mm_sub_ps (one, powMinusK), _mm_sub_ps (e, r));
        const __m128 resultMid = _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (yMid), exponentK));
        const __m128i above22 = _mm_cmpgt_epi32 (k, _mm_set1_epi32 (22));
        em1 = select (maskOf (_mm_andnot_si128 (above22, above1)), resultMid, em1);
        // 23 <= k <= 56, met from |x| = 7.8 on
        if (_mm_movemask_ps (maskOf (above22)) != 0)
        {
            const __m128 yHigh = _mm_add_ps (_mm_sub_ps (r, _mm_add_ps (e, powMinusK)), one);
            const __m128 resultHigh = _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (yHigh), exponentK));
            em1 = select (maskOf (_mm_and_si128 (above22, _mm_cmplt_epi32 (k, _mm_set1_epi32 (57)))), resultHigh, em1);
        }
    }
    em1 = select (maskOf (_mm_cmpeq_epi32 (k, _mm_set1_epi32 (-1))), resultMinusOne, em1);
    em1 = select (maskOf (_mm_cmpeq_epi32 (k, _mm_setzero_si128())), resultK0, em1);
    em1 = select (maskOf (unsignedLess (hu, 0x33000000u)), u, em1);
    // Arguments below -27 ln2 never occur here: u is negative only above -2.

    // 1 - 2 / (t + 2) from |x| = 1 on, -t / (t + 2) below: one division for both.
    const __m128 quotient = _mm_div_ps (select (bigX, two, _mm_sub_ps (_mm_setzero_ps(), em1)), _mm_add_ps (em1, two));
    const __m128 z = select (bigX, _mm_sub_ps (one, quotient), quotient);

    const __m128 signBit = _mm_castsi128_ps (_mm_set1_epi32 ((int) 0x80000000u));
    __m128 result = _mm_xor_ps (z, _mm_and_ps (x, signBit));
    // |x| >= 22 (and infinities): +-1; tiny |x|: x (1 + x); NaN: NaN.
    result = select (maskOf (_mm_cmpgt_epi32 (ix, _mm_set1_epi32 (0x41afffff))),
                     _mm_or_ps (one, _mm_and_ps (x, signBit)), result);
    result = select (maskOf (unsignedLess (ix, 0x24000000u)), _mm_mul_ps (x, _mm_add_ps (one, x)), result);
    result = select (maskOf (_mm_cmpgt_epi32 (ix, _mm_set1_epi32 (0x7f800000))), _mm_add_ps (x, x), result);
    return result;
}
} // namespace exact_tanh_detail
#endif

// out[i] = exactTanh (in[i]); in and out may be the same array. Eight lanes at
// a time with AVX2 where the processor has it (ExactTanh.cpp), else four with SSE2.
void exactTanhBlock (const float* in, float* out, int count) noexcept;

// The SSE2 (or scalar) loop alone.
inline void exactTanhBlockFourLanes (const float* in, float* out, int count) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (out + i, exact_tanh_detail::tanhFour (_mm_loadu_ps (in + i)));
#endif
    for (; i < count; ++i)
        out[i] = exactTanh (in[i]);
}
