/*
 * Two bit-exact comparisons. MixedRadixFft is checked against juce::dsp::FFT for sizes 8 to 4096
 * in both directions. Each built-in cabinet convolver is checked against a juce::dsp::Convolution
 * loaded with the same impulse, fed identical noise call by call.
 */
#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include <cstring>

#include "engine/CabinetModule.h"
#include "engine/MixedRadixFft.h"

// The cabinet's own convolver stands in for the framework's convolution and
// must give exactly its results: compared to the bit against juce::dsp::Convolution
// (and its FFT) on noise, for the built-in responses, several rates, prepared
// block sizes, block lengths below the prepared size and a block with one channel.
namespace
{
// Compares the stored bits, which is stricter than ==: +0 and -0 count as different.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

TEST (MixedRadixFft, GivesTheFrameworkTransformToTheBit)
{
    juce::Random random (7);
    // Orders 3..12 give sizes 8..4096.
    for (int order = 3; order <= 12; ++order)
        for (bool inverse : { false, true })
        {
            const int n = 1 << order;
            juce::dsp::FFT reference (order);
            MixedRadixFft fft;
            fft.prepare (n, inverse);
            std::vector<std::complex<float>> in ((size_t) n), expected ((size_t) n);
            std::vector<float> inRe ((size_t) n), inIm ((size_t) n), outRe ((size_t) n), outIm ((size_t) n);
            for (size_t k = 0; k < (size_t) n; ++k)
            {
                in[k] = { random.nextFloat() - 0.5f, random.nextFloat() - 0.5f };
                inRe[k] = in[k].real();
                inIm[k] = in[k].imag();
            }
            // The framework takes interleaved complex values, while MixedRadixFft takes separate
            // real and imaginary arrays.
            reference.perform (in.data(), expected.data(), inverse);
            fft.perform (inRe.data(), inIm.data(), outRe.data(), outIm.data());

            int mismatches = 0;
            for (size_t k = 0; k < (size_t) n; ++k)
                mismatches += ! sameBits (outRe[k], expected[k].real()) || ! sameBits (outIm[k], expected[k].imag());
            EXPECT_EQ (mismatches, 0) << "size " << n << (inverse ? " inverse" : " forward");
        }
}

struct ConvolverCase
{
    double rate;
    int preparedBlock;
    int type;
    // When set, call lengths are random from 1 to the prepared size and some calls carry one
    // channel.
    bool irregular;
};

class CabinetConvolverMatch : public ::testing::TestWithParam<ConvolverCase> {};

TEST_P (CabinetConvolverMatch, GivesTheFrameworkConvolutionToTheBit)
{
    const auto param = GetParam();
    CabinetModule cabinet;
    cabinet.prepare ({ param.rate, (juce::uint32) param.preparedBlock, 2 });

    juce::dsp::Convolution reference;
    // Mono response, trimmed and normalised: the convolver under test must produce the same
    // result.
    reference.loadImpulseResponse (cabinet.buildCabinetImpulse (param.type), param.rate, juce::dsp::Convolution::Stereo::no,
                                   juce::dsp::Convolution::Trim::yes, juce::dsp::Convolution::Normalise::yes);
    reference.prepare ({ param.rate, (juce::uint32) param.preparedBlock, 2 });
    ASSERT_GT (reference.getCurrentIRSize(), 0);
    reference.reset();
    // Trimmed lengths must agree before sample comparisons mean anything.
    ASSERT_EQ (cabinet.builtIn[param.type].getImpulseLength(), reference.getCurrentIRSize());

    juce::AudioBuffer<float> expected (2, param.preparedBlock), actual (2, param.preparedBlock);
    juce::Random random (3 + param.type);
    int mismatches = 0;
    for (int call = 0; call < 120; ++call)
    {
        // nextInt(preparedBlock) returns 0..preparedBlock-1, so n runs from 1 to the prepared
        // size.
        const int n = param.irregular ? 1 + random.nextInt (param.preparedBlock) : param.preparedBlock;
        // In irregular cases, calls where call % 7 == 3 process one channel. The second channel is
        // still filled but not compared.
        const int channels = param.irregular && call % 7 == 3 ? 1 : 2;
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < n; ++j)
            {
                const float v = random.nextFloat() - 0.5f;
                expected.setSample (c, j, v);
                actual.setSample (c, j, v);
            }
        // Wraps only the first n samples of the active channels, so both sides see the same
        // length.
        juce::dsp::AudioBlock<float> block (expected.getArrayOfWritePointers(), (size_t) channels, (size_t) n);
        reference.process (juce::dsp::ProcessContextReplacing<float> (block));
        float* io[2] = { actual.getWritePointer (0), actual.getWritePointer (1) };
        cabinet.builtIn[param.type].process (io, channels, n);

        for (int c = 0; c < channels; ++c)
            for (int j = 0; j < n; ++j)
                mismatches += ! sameBits (expected.getSample (c, j), actual.getSample (c, j));
    }
    EXPECT_EQ (mismatches, 0);
}

// Covers four rates, all five types, a prepared size of 100 that is not a power of two, and sizes
// from 32 to 2048.
INSTANTIATE_TEST_SUITE_P (Configurations, CabinetConvolverMatch,
                          ::testing::Values (ConvolverCase { 48000.0, 64, 0, false }, ConvolverCase { 48000.0, 64, 3, true },
                                             ConvolverCase { 44100.0, 32, 1, true }, ConvolverCase { 96000.0, 128, 2, false },
                                             ConvolverCase { 48000.0, 100, 4, true }, ConvolverCase { 48000.0, 512, 1, true },
                                             ConvolverCase { 88200.0, 2048, 0, false }));
} // namespace
