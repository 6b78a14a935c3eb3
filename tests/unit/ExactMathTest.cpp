#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/ExactSin.h"
#include "engine/ExactTanh.h"

// The engine's own tanh and sine stand in for the C library's and must give its
// results to the bit (checked over every float once, by hand, when they were
// written); here a few hundred thousand inputs from every range the branches of
// the algorithms separate, through the scalar and the block functions.
namespace
{
std::vector<float> probeInputs()
{
    std::vector<float> x;
    std::mt19937 random (42);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    for (int i = 0; i < 200000; ++i)
    {
        const std::uint32_t bits = anyBits (random);
        float v;
        std::memcpy (&v, &bits, sizeof v);
        if (std::isfinite (v))
            x.push_back (v);
    }
    // Dense runs across the audio range and the branch edges.
    for (float v = -30.0f; v <= 30.0f; v += 0.000731f)
        x.push_back (v);
    for (float edge : { 0.0f, -0.0f, 1.0f, 0.75f, 7.8f, 9.0f, 22.0f, 0.34657f, 1.0397f, 1.0e-8f, 1.0e-20f, 120.0f, 1.0e6f })
        for (int k = -8; k <= 8; ++k)
        {
            const float v = std::nextafter (edge, k < 0 ? -1.0e30f : 1.0e30f);
            x.push_back (v);
            x.push_back (-v);
        }
    return x;
}

int mismatches (const std::vector<float>& expected, const std::vector<float>& actual)
{
    int count = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        count += std::memcmp (&expected[i], &actual[i], sizeof (float)) != 0;
    return count;
}

TEST (ExactMath, TanhGivesTheLibraryResultsToTheBit)
{
    const auto x = probeInputs();
    std::vector<float> library (x.size()), scalar (x.size()), block (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        library[i] = std::tanh (x[i]);
        scalar[i] = exactTanh (x[i]);
    }
    exactTanhBlock (x.data(), block.data(), (int) x.size());
    EXPECT_EQ (mismatches (library, scalar), 0);
    EXPECT_EQ (mismatches (library, block), 0);

    // In place and with a length that leaves a remainder for every lane width.
    std::vector<float> inPlace (x.begin(), x.begin() + 1003);
    exactTanhBlock (inPlace.data(), inPlace.data(), (int) inPlace.size());
    EXPECT_EQ (mismatches (std::vector<float> (library.begin(), library.begin() + 1003), inPlace), 0);
}

TEST (ExactMath, SineGivesTheLibraryResultsToTheBit)
{
    const auto x = probeInputs();
    std::vector<float> library (x.size()), block (x.size());
    for (size_t i = 0; i < x.size(); ++i)
        library[i] = std::sin (x[i]);
    exactSinBlock (x.data(), block.data(), (int) x.size());
    EXPECT_EQ (mismatches (library, block), 0) << (exactSinBlockIsVectorised() ? "vector lanes" : "library calls");
}
} // namespace
