/*
 * Tests SynthLayerModule by adding its output to a steady 0.5 input and reading back only what it
 * added. A shared helper prepares each layer at 48 kHz with full amount, a 12 kHz cutoff and a 110
 * ms release. The tests cover the tone following pitch times ratio at the input's level, the gate
 * closing below 12 Hz or on invalid tracking, and the second harmonic fading near Nyquist. They
 * also pin polyBlep values and check that the saw share gives harmonics at 1/k.
 */
#include <gtest/gtest.h>

#include <complex>

#include "ProcessorFixture.h"
#include "SignalProbe.h"
#include "engine/SynthLayerModule.h"

namespace
{
constexpr double rate = 48000.0;

SynthLayerModule makeLayer (float pitchHz, float ratio, float saw, float harmonic, bool valid = true)
{
    SynthLayerModule layer;
    layer.prepare ({ rate, 512, 2 });
    layer.setTracking (pitchHz, 1.0f, valid);
    layer.setAmount (1.0f);
    layer.setRatio (ratio);
    layer.setSaw (saw);
    layer.setHarmonic (harmonic);
    layer.setCutoffHz (12000.0f);
    layer.setReleaseMs (110.0f);
    return layer;
}

// Runs the layer over a steady input of level 0.5 and returns what it added to channel 0.
std::vector<float> added (SynthLayerModule& layer, int samples)
{
    juce::AudioBuffer<float> buffer (2, 512);
    std::vector<float> out;
    // Whole 512-sample blocks are run, so the length is rounded up: 48000 requested gives 94
    // blocks, or 48128 samples.
    for (int start = 0; start < samples; start += 512)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 512);
        layer.process (buffer);
        for (int i = 0; i < 512; ++i)
            out.push_back (buffer.getSample (0, i) - 0.5f);
    }
    return out;
}
} // namespace

TEST (SynthLayerModule, FollowsThePitchTimesTheRatioAtTheInputsLevel)
{
    struct Case { float pitch, ratio; };
    for (auto c : { Case { 110.0f, 1.0f }, Case { 110.0f, 0.5f }, Case { 82.4f, 2.0f } })
    {
        auto layer = makeLayer (c.pitch, c.ratio, 0.0f, 0.0f);
        const auto out = added (layer, 48000);
        const double f = c.pitch * c.ratio;
        // Only the second half is measured, after the layer has settled; for 110 x 0.5 the peak is
        // searched in 50 to 60 Hz.
        EXPECT_NEAR (SignalProbe::peakFrequency (out.data() + 24000, 24000, rate, f - 5.0, f + 5.0, 0.1), f, 0.15) << f;
        EXPECT_NEAR (SignalProbe::toneMagnitude (out.data() + 24000, 24000, f, rate), 0.5, 0.01) << f;
    }
}

TEST (SynthLayerModule, GateClosesWithoutAUsablePitchAndTheFrequencyRestsAtTwelveHertz)
{
    auto layer = makeLayer (110.0f, 1.0f, 0.0f, 0.0f);
    added (layer, 9600);
    layer.setTracking (40.0f, 1.0f, true);
    // 40 x 0.25 gives 10 Hz, so the frequency clamps to 12 Hz and the gate closes.
    layer.setRatio (0.25f); // 10 Hz: below the 12 Hz floor
    const auto out = added (layer, 24000);
    EXPECT_NEAR (layer.frequency, 12.0f, 1.0e-3f);
    EXPECT_NEAR (layer.gate, 0.0f, 1.0e-4f);
    // After 45 ms the gate has fallen to about 1/e.
    EXPECT_NEAR (testing_support::rms (out, 12000, 24000), 0.0, 1.0e-3);

    // With valid false the layer stays silent, even though 110 Hz at ratio 1 is usable.
    layer.setTracking (110.0f, 1.0f, false);
    layer.setRatio (1.0f);
    const auto invalid = added (layer, 24000);
    EXPECT_LT (testing_support::rms (invalid), 1.0e-3);
}

TEST (SynthLayerModule, SecondHarmonicFadesOutBelowTheSafeNyquist)
{
    // 0.45 x 48000 = 21600 Hz; the fade spans the 22 % (4752 Hz) below it.
    const double k = 1.0 - std::exp (-juce::MathConstants<double>::twoPi * 12000.0 / rate);
    // The gain of a one-pole low-pass at the 12 kHz cutoff, evaluated at hz.
    const auto lowPassGain = [k] (double hz)
    {
        const std::complex<double> z = std::polar (1.0, -juce::MathConstants<double>::twoPi * hz / rate);
        return k / std::abs (1.0 - (1.0 - k) * z);
    };
    struct Case { float pitch; double expectedShare; };
    // At pitch 2403 and ratio 4 the second harmonic is 19224 Hz, giving (21600 - 19224) / 4752 =
    // 0.5. 10000 Hz lies below the fade, and 22000 Hz lies above 21600.
    for (auto c : { Case { 1250.0f, 1.0 }, Case { 2403.0f, (21600.0 - 2.0 * 9612.0) / 4752.0 }, Case { 2750.0f, 0.0 } })
    {
        auto layer = makeLayer (c.pitch, 4.0f, 0.0f, 1.0f);
        const auto out = added (layer, 24000);
        const double f = c.pitch * 4.0;
        EXPECT_NEAR (SignalProbe::toneMagnitude (out.data() + 12000, 12000, 2.0 * f, rate),
                     0.5 * 0.35 * c.expectedShare * lowPassGain (2.0 * f), 0.005) << f;
    }
}

TEST (SynthLayerModule, PolyBlepCorrectsBothSidesOfTheJump)
{
    struct Case { float t, dt, expected; };
    // For t 0.05 and dt 0.1, t/dt is 0.5, and 2(0.5) - 0.25 - 1 gives -0.25. For dt 0.9 the width
    // is capped at 0.45, and a zero or negative dt gives no correction.
    for (auto c : { Case { 0.0f, 0.1f, -1.0f }, Case { 0.05f, 0.1f, -0.25f }, Case { 0.95f, 0.1f, 0.25f },
                    Case { 0.5f, 0.1f, 0.0f }, Case { 0.3f, 0.9f, 2.0f * (0.3f / 0.45f) - (0.3f / 0.45f) * (0.3f / 0.45f) - 1.0f },
                    Case { 0.5f, 0.9f, 0.0f }, Case { 0.01f, 0.0f, 0.0f }, Case { 0.01f, -0.1f, 0.0f } })
        EXPECT_NEAR (SynthLayerModule::polyBlep (c.t, c.dt), c.expected, 1.0e-6f) << c.t << " " << c.dt;
}

TEST (SynthLayerModule, SawShareAddsTheSawsHarmonics)
{
    auto layer = makeLayer (100.0f, 1.0f, 1.0f, 0.0f);
    const auto out = added (layer, 48000);
    const double first = SignalProbe::toneMagnitude (out.data() + 24000, 24000, 100.0, rate);
    for (int k = 2; k <= 5; ++k)
        EXPECT_NEAR (SignalProbe::toneMagnitude (out.data() + 24000, 24000, 100.0 * k, rate) / first, 1.0 / k, 0.02) << k;
}
