/*
 * Chooses at start-up between eight AVX2 lanes and exactTanhBlockFourLanes; other builds always
 * use the four-lane function. tanhEight goes through expm1: from |x| = 1 up it takes t =
 * expm1(2|x|) and returns 1 - 2/(t + 2); below that it takes t = expm1(-2|x|) and returns -t/(t +
 * 2). It then restores the sign. expm1 reduces u to k ln2 + r, computes every k-range result in
 * all lanes and merges them by masks. The constants invLn2, ln2Hi, ln2Lo and q1 to q5 come from
 * exact_tanh_detail.
 */
#include "engine/ExactTanh.h"

// The eight-lane version of exact_tanh_detail::tanhFour, line for line: the
// same operations on wider registers (AVX2 without FMA, so no operation fuses).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
 #include <immintrin.h>

namespace exact_tanh_detail
{
namespace
{
// A bitwise blend: all-ones lanes take a and zero lanes take b, so it serves integer patterns cast
// to float as well.
__attribute__ ((target ("avx2"))) inline __m256 select8 (__m256 mask, __m256 a, __m256 b) noexcept
{
    return _mm256_or_ps (_mm256_and_ps (mask, a), _mm256_andnot_ps (mask, b));
}
__attribute__ ((target ("avx2"))) inline __m256 maskOf8 (__m256i m) noexcept { return _mm256_castsi256_ps (m); }
// A signed compare stands in for an unsigned one here; every caller passes a value with the sign
// bit cleared and a limit below 2^31.
__attribute__ ((target ("avx2"))) inline __m256i unsignedLess8 (__m256i a, std::uint32_t limit) noexcept
{
    return _mm256_cmpgt_epi32 (_mm256_set1_epi32 ((int) limit), a);
}

__attribute__ ((target ("avx2"))) inline __m256 tanhEight (__m256 x) noexcept
{
    const __m256i jx = _mm256_castps_si256 (x);
    const __m256i ix = _mm256_and_si256 (jx, _mm256_set1_epi32 (0x7fffffff));
    const __m256 ax = _mm256_castsi256_ps (ix);
    const __m256 one = _mm256_set1_ps (1.0f), two = _mm256_set1_ps (2.0f), half = _mm256_set1_ps (0.5f);

    // expm1(u) with u = 2|x| for |x| >= 1, u = -2|x| below.
    const __m256 bigX = maskOf8 (_mm256_cmpgt_epi32 (ix, _mm256_set1_epi32 (0x3f7fffff)));
    const __m256 u = _mm256_mul_ps (select8 (bigX, two, _mm256_set1_ps (-2.0f)), ax);
    const __m256i hu = _mm256_and_si256 (_mm256_castps_si256 (u), _mm256_set1_epi32 (0x7fffffff));
    const __m256 uNegative = _mm256_andnot_ps (bigX, _mm256_castsi256_ps (_mm256_set1_epi32 (-1)));

    // Lanes left unreduced end up with k = 0, r = u and c = 0 through the masks on the lines
    // below.
    const __m256 reduce = maskOf8 (_mm256_cmpgt_epi32 (hu, _mm256_set1_epi32 (0x3eb17218)));
    const __m256 nearOne = maskOf8 (unsignedLess8 (hu, 0x3F851592u));
    // Adding plus or minus 0.5 before truncation rounds u/ln2 to the nearest integer, halves away
    // from zero.
    const __m256i kGeneral = _mm256_cvttps_epi32 (_mm256_add_ps (_mm256_mul_ps (_mm256_set1_ps (invLn2), u),
                                                           select8 (uNegative, _mm256_set1_ps (-0.5f), half)));
    const __m256i kNear = _mm256_castps_si256 (select8 (uNegative, _mm256_castsi256_ps (_mm256_set1_epi32 (-1)),
                                                    _mm256_castsi256_ps (_mm256_set1_epi32 (1))));
    __m256i k = _mm256_castps_si256 (select8 (nearOne, _mm256_castsi256_ps (kNear), _mm256_castsi256_ps (kGeneral)));
    k = _mm256_and_si256 (k, _mm256_castps_si256 (reduce));
    const __m256 kf = _mm256_cvtepi32_ps (k);
    // Splitting k ln2 into high and low parts keeps r accurate, and c carries the rounding error
    // of hi - lo.
    const __m256 hi = _mm256_sub_ps (u, _mm256_mul_ps (kf, _mm256_set1_ps (ln2Hi)));
    const __m256 lo = _mm256_mul_ps (kf, _mm256_set1_ps (ln2Lo));
    const __m256 reduced = _mm256_sub_ps (hi, lo);
    const __m256 r = select8 (reduce, reduced, u);
    const __m256 c = _mm256_and_ps (reduce, _mm256_sub_ps (_mm256_sub_ps (hi, reduced), lo));

    // A polynomial in hxs = r^2/2 gives the correction e0 that every branch below uses.
    const __m256 hfx = _mm256_mul_ps (half, r);
    const __m256 hxs = _mm256_mul_ps (r, hfx);
    __m256 p = _mm256_add_ps (_mm256_set1_ps (q4), _mm256_mul_ps (hxs, _mm256_set1_ps (q5)));
    p = _mm256_add_ps (_mm256_set1_ps (q3), _mm256_mul_ps (hxs, p));
    p = _mm256_add_ps (_mm256_set1_ps (q2), _mm256_mul_ps (hxs, p));
    p = _mm256_add_ps (_mm256_set1_ps (q1), _mm256_mul_ps (hxs, p));
    const __m256 r1 = _mm256_add_ps (one, _mm256_mul_ps (hxs, p));
    const __m256 t = _mm256_sub_ps (_mm256_set1_ps (3.0f), _mm256_mul_ps (r1, hfx));
    const __m256 e0 = _mm256_mul_ps (hxs, _mm256_div_ps (_mm256_sub_ps (r1, t), _mm256_sub_ps (_mm256_set1_ps (6.0f), _mm256_mul_ps (r, t))));

    // k == 0
    const __m256 resultK0 = _mm256_sub_ps (r, _mm256_sub_ps (_mm256_mul_ps (r, e0), hxs));
    const __m256 e = _mm256_sub_ps (_mm256_sub_ps (_mm256_mul_ps (r, _mm256_sub_ps (e0, c)), c), hxs);
    // k == -1 (k == 1 never occurs: a positive argument is at least 2)
    const __m256 resultMinusOne = _mm256_sub_ps (_mm256_mul_ps (half, _mm256_sub_ps (r, e)), half);
    // Adding k << 23 to a float's bits multiplies it by 2^k; powMinusK is 2^-k assembled directly
    // in the exponent field.
    const __m256i exponentK = _mm256_slli_epi32 (k, 23);
    const __m256 powMinusK = _mm256_castsi256_ps (_mm256_slli_epi32 (_mm256_sub_epi32 (_mm256_set1_epi32 (0x7f), k), 23));
    // k <= -2 or k > 56
    const __m256 yFar = _mm256_sub_ps (one, _mm256_sub_ps (e, r));
    __m256 em1 = _mm256_sub_ps (_mm256_castsi256_ps (_mm256_add_epi32 (_mm256_castps_si256 (yFar), exponentK)), one);
    // 2 <= k <= 22, met from |x| = 1 on
    const __m256i above1 = _mm256_cmpgt_epi32 (k, _mm256_set1_epi32 (1));
    // These costlier branches run only when some lane needs them, yet each lane still takes only
    // its own range through the masks.
    if (_mm256_movemask_ps (maskOf8 (above1)) != 0)
    {
        const __m256 yMid = _mm256_sub_ps (_mm256_sub_ps (one, powMinusK), _mm256_sub_ps (e, r));
        const __m256 resultMid = _mm256_castsi256_ps (_mm256_add_epi32 (_mm256_castps_si256 (yMid), exponentK));
        const __m256i above22 = _mm256_cmpgt_epi32 (k, _mm256_set1_epi32 (22));
        em1 = select8 (maskOf8 (_mm256_andnot_si256 (above22, above1)), resultMid, em1);
        // 23 <= k <= 56, met from |x| = 7.8 on
        if (_mm256_movemask_ps (maskOf8 (above22)) != 0)
        {
            const __m256 yHigh = _mm256_add_ps (_mm256_sub_ps (r, _mm256_add_ps (e, powMinusK)), one);
            const __m256 resultHigh = _mm256_castsi256_ps (_mm256_add_epi32 (_mm256_castps_si256 (yHigh), exponentK));
            // Lanes with k of 57 or more keep the yFar result.
            em1 = select8 (maskOf8 (_mm256_and_si256 (above22, _mm256_cmpgt_epi32 (_mm256_set1_epi32 (57), k))), resultHigh, em1);
        }
    }
    // Later selects override earlier ones: k = -1, then k = 0, then a tiny |u|, which returns u
    // itself.
    em1 = select8 (maskOf8 (_mm256_cmpeq_epi32 (k, _mm256_set1_epi32 (-1))), resultMinusOne, em1);
    em1 = select8 (maskOf8 (_mm256_cmpeq_epi32 (k, _mm256_setzero_si256())), resultK0, em1);
    em1 = select8 (maskOf8 (unsignedLess8 (hu, 0x33000000u)), u, em1);
    // Arguments below -27 ln2 never occur here: u is negative only above -2.

    // 1 - 2 / (t + 2) from |x| = 1 on, -t / (t + 2) below: one division for both.
    const __m256 quotient = _mm256_div_ps (select8 (bigX, two, _mm256_sub_ps (_mm256_setzero_ps(), em1)), _mm256_add_ps (em1, two));
    const __m256 z = select8 (bigX, _mm256_sub_ps (one, quotient), quotient);

    const __m256 signBit = _mm256_castsi256_ps (_mm256_set1_epi32 ((int) 0x80000000u));
    // z was worked out for |x|; XOR with x's sign bit restores the sign.
    __m256 result = _mm256_xor_ps (z, _mm256_and_ps (x, signBit));
    // |x| >= 22 (and infinities): +-1; tiny |x|: x (1 + x); NaN: NaN.
    result = select8 (maskOf8 (_mm256_cmpgt_epi32 (ix, _mm256_set1_epi32 (0x41afffff))),
                     _mm256_or_ps (one, _mm256_and_ps (x, signBit)), result);
    result = select8 (maskOf8 (unsignedLess8 (ix, 0x24000000u)), _mm256_mul_ps (x, _mm256_add_ps (one, x)), result);
    result = select8 (maskOf8 (_mm256_cmpgt_epi32 (ix, _mm256_set1_epi32 (0x7f800000))), _mm256_add_ps (x, x), result);
    return result;
}
} // namespace
} // namespace exact_tanh_detail

namespace
{
// Full groups of eight go here; the zero to seven remaining inputs go to the four-lane function.
__attribute__ ((target ("avx2"))) void tanhEightLanes (const float* in, float* out, int count) noexcept
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_ps (out + i, exact_tanh_detail::tanhEight (_mm256_loadu_ps (in + i)));
    exactTanhBlockFourLanes (in + i, out + i, count - i);
}

// Read once during static initialisation.
const bool eightLanes = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
}();
} // namespace

void exactTanhBlock (const float* in, float* out, int count) noexcept
{
    if (eightLanes)
        tanhEightLanes (in, out, count);
    else
        exactTanhBlockFourLanes (in, out, count);
}
#else
void exactTanhBlock (const float* in, float* out, int count) noexcept
{
    exactTanhBlockFourLanes (in, out, count);
}
#endif
