/*
 * Chooses at start-up, from the processor's features, between four AVX2/FMA lanes and a plain loop
 * over std::sin; exactSinBlock is the entry point and exactSinBlockIsVectorised reports the
 * choice. The vector path mirrors the C library's reduction: it scales by 2/pi, rounds to a
 * quadrant number n and subtracts n x pi/2. It then picks the sine or cosine polynomial by the
 * parity of n and sets the sign by quadrant. Groups holding any out-of-range input, and the last
 * count % 4 inputs, go to std::sin.
 */
#include "engine/ExactSin.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
 #include <immintrin.h>
 #define KESTRAMON_VECTOR_SIN 1
#else
 #define KESTRAMON_VECTOR_SIN 0
#endif

namespace
{
#if KESTRAMON_VECTOR_SIN
double fromBits (std::uint64_t u) noexcept
{
    // memcpy reinterprets the bit pattern, so each constant is exactly the double those bits
    // encode.
    double d;
    std::memcpy (&d, &u, sizeof d);
    return d;
}

// The library's table (first half; the second one only negates the cosine polynomial).
const double hpiInv = fromBits (0x41645f306dc9c883ull); // 2 / pi x 2^24
const double hpi = fromBits (0x3ff921fb54442d18ull);    // pi / 2
const double c0 = 1.0, c1 = fromBits (0xbfdffffffd0c621cull), c2 = fromBits (0x3fa55553e1068f19ull),
             c3 = fromBits (0xbf56c087e89a359dull), c4 = fromBits (0x3ef99343027bf8c3ull);
const double s1 = fromBits (0xbfc555545995a603ull), s2 = fromBits (0x3f81107605230bc4ull),
             s3 = fromBits (0xbf2994eb3774cf24ull);

__attribute__ ((target ("avx2,fma"))) void sinFourLanes (const float* in, float* out, int count) noexcept
{
    const __m256d vHpiInv = _mm256_set1_pd (hpiInv), vHpi = _mm256_set1_pd (hpi);
    const __m256d vc0 = _mm256_set1_pd (c0), vc1 = _mm256_set1_pd (c1), vc2 = _mm256_set1_pd (c2),
                  vc3 = _mm256_set1_pd (c3), vc4 = _mm256_set1_pd (c4);
    const __m256d vs1 = _mm256_set1_pd (s1), vs2 = _mm256_set1_pd (s2), vs3 = _mm256_set1_pd (s3);
    const __m256d signBit = _mm256_set1_pd (-0.0);

    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 y = _mm_loadu_ps (in + i);
        // Keeps the float's bits 20 to 30 (exponent and three leading mantissa bits, sign
        // dropped), so one integer compare orders magnitudes.
        const __m128i top = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (y), 20), _mm_set1_epi32 (0x7ff));
        // Outside the fast range the library takes its slow path: leave these four to it.
        if (_mm_movemask_epi8 (_mm_cmpgt_epi32 (top, _mm_set1_epi32 (0x42e))) != 0)
        {
            for (int k = 0; k < 4; ++k)
                out[i + k] = std::sin (in[i + k]);
            continue;
        }

        const __m256d x = _mm256_cvtps_pd (y);
        // The product is scaled by 2^24, so adding 2^23 and shifting right by 24 rounds x x 2/pi
        // to the nearest integer; the arithmetic shift floors negatives correctly. For example, x
        // = 2 gives 1.273 + 0.5, so n = 1.
        const __m128i n = _mm_srai_epi32 (_mm_add_epi32 (_mm256_cvttpd_epi32 (_mm256_mul_pd (x, vHpiInv)),
                                                          _mm_set1_epi32 (0x800000)), 24);
        // r = x - n x pi/2 in one fused rounding; for x = 2 this is about 0.429.
        const __m256d r = _mm256_fnmadd_pd (_mm256_cvtepi32_pd (n), vHpi, x);
        const __m256d r2 = _mm256_mul_pd (r, r);

        // Lanes with n & 3 equal to 1 or 2 take the sign -1 (quadrants 1 and 2).
        const __m128i quadrant = _mm_and_si128 (n, _mm_set1_epi32 (3));
        const __m128i negate = _mm_or_si128 (_mm_cmpeq_epi32 (quadrant, _mm_set1_epi32 (1)),
                                             _mm_cmpeq_epi32 (quadrant, _mm_set1_epi32 (2)));
        // Builds +1 or -1 by OR-ing the sign bit into 1.0. Only the sine polynomial sees this
        // sign, through xs.
        const __m256d sign = _mm256_or_pd (_mm256_set1_pd (1.0), _mm256_and_pd (_mm256_castsi256_pd (_mm256_cvtepi32_epi64 (negate)), signBit));
        const __m256d xs = _mm256_mul_pd (r, sign);

        // Sine polynomial (even n).
        const __m256d sinHigh = _mm256_fmadd_pd (r2, vs3, vs2);
        const __m256d x3 = _mm256_mul_pd (r2, xs);
        const __m256d x7 = _mm256_mul_pd (r2, x3);
        const __m256d sinLow = _mm256_fmadd_pd (x3, vs1, xs);
        const __m256d sinValue = _mm256_fmadd_pd (sinHigh, x7, sinLow);

        // Cosine polynomial (odd n), negated where n & 2 (the library's second table).
        const __m256d x4 = _mm256_mul_pd (r2, r2);
        const __m256d cosLow = _mm256_fmadd_pd (r2, vc1, vc0);
        const __m256d cosHigh = _mm256_fmadd_pd (r2, vc4, vc3);
        const __m256d x6 = _mm256_mul_pd (r2, x4);
        const __m256d cosMid = _mm256_fmadd_pd (x4, vc2, cosLow);
        __m256d cosValue = _mm256_fmadd_pd (cosHigh, x6, cosMid);
        const __m256d secondTable = _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (
            _mm_cmpeq_epi32 (_mm_and_si128 (n, _mm_set1_epi32 (2)), _mm_set1_epi32 (2))));
        cosValue = _mm256_xor_pd (cosValue, _mm256_and_pd (secondTable, signBit));

        const __m256d odd = _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (
            _mm_cmpeq_epi32 (_mm_and_si128 (n, _mm_set1_epi32 (1)), _mm_set1_epi32 (1))));
        // Odd n takes the cosine: for x = 2, cos 0.429 is about 0.909 = sin 2. The pick happens in
        // double, and the result is rounded to float once.
        __m128 result = _mm256_cvtpd_ps (_mm256_blendv_pd (sinValue, cosValue, odd));

        // |x| below 2^-12: sin x is x itself.
        const __m128 tiny = _mm_castsi128_ps (_mm_cmplt_epi32 (top, _mm_set1_epi32 (0x398)));
        result = _mm_blendv_ps (result, y, tiny);
        _mm_storeu_ps (out + i, result);
    }
    // The zero to three inputs left after the full groups.
    for (; i < count; ++i)
        out[i] = std::sin (in[i]);
}

// The library's own choice: its FMA variant needs both features usable.
// (Initialised before main: the processor's features are read explicitly first.)
const bool vectorised = []
{
    // Runs during static initialisation, before any call can read the flag.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}();
#else
const bool vectorised = false;
#endif
} // namespace

bool exactSinBlockIsVectorised() noexcept { return vectorised; }

void exactSinBlock (const float* in, float* out, int count) noexcept
{
#if KESTRAMON_VECTOR_SIN
    // Builds without the vector path, or processors lacking either feature, use the plain loop
    // below.
    if (vectorised)
    {
        sinFourLanes (in, out, count);
        return;
    }
#endif
    for (int i = 0; i < count; ++i)
        out[i] = std::sin (in[i]);
}
