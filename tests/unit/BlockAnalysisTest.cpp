/*
 * Tests the analysis that runs on each audio block: level and crest of one block, a noise floor
 * that only quiet blocks move, a 128-point scope of the last block, and a 64-bin display spectrum
 * with five band levels taken from consecutive 2048-sample frames. Signals come from shared Tone
 * generators or seeded noise and are fed through ProcessorRig or AnalysisPipeline, which record
 * every sample they feed in `fed`, so expected values are recomputed from exactly the processed
 * input. FrameModel recomputes the spectrum independently. High rates are checked against their
 * base rate rather than a model. The last two tests drive BlockAnalyser directly with non-finite
 * samples and with empty or invalid blocks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

#include "AnalysisRig.h"

using namespace analysis_rig;

namespace
{
// Independent model of the frame analysis: a direct DFT in double precision of
// each 2048-sample frame with the symmetric Hann window, then the display and
// band mappings and their per-frame smoothing.
struct FrameModel
{
    // Precomputes e^(-2πi·m/2048) once, so magnitude() can look each DFT term up by (j·bin) mod
    // 2048 instead of calling polar 2048 times per bin.
    explicit FrameModel (double rate) : sampleRate (rate)
    {
        for (int m = 0; m < 2048; ++m)
            twiddle[(size_t) m] = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * m / 2048.0);
    }

    // Magnitude of one DFT bin of a Hann-windowed frame. The window divides by 2047, so both end
    // samples get weight zero. The largest index product, 2047·1023, still fits an int before the
    // modulo.
    double magnitude (const float* frame, int bin) const
    {
        std::complex<double> sum;
        for (int j = 0; j < 2048; ++j)
        {
            const double w = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * j / 2047.0);
            sum += frame[j] * w * twiddle[(size_t) ((j * bin) % 2048)];
        }
        return std::abs (sum);
    }

    // Converts to dB, floored at -90, so a zero magnitude from silence never reaches log10(0).
    static double dbOrFloor (double x) { return x > 0.0 ? std::max (20.0 * std::log10 (x), -90.0) : -90.0; }

    void addFrame (const float* frame)
    {
        for (int j = 0; j < 64; ++j)
        {
            // A 2.25 power curve puts most display points at low bins. For j = 16: (16/63)^2.25 ≈
            // 0.0458, times 1022 ≈ 46.8, truncated to 46, plus 1 gives bin 47. For j = 0 this
            // gives bin 1, and for j = 63 it gives 1023.
            const int bin = std::clamp (1 + (int) (1022.0 * std::pow (j / 63.0, 2.25)), 1, 1023);
            // Maps -78 dB to 0 and -12 dB to 1. The magnitude is first divided by the frame
            // length.
            const double v = std::clamp ((dbOrFloor (magnitude (frame, bin) / 2048.0) + 78.0) / 66.0, 0.0, 1.0);
            // Each frame moves a display point 26 % of the way to its new value, so frames must be
            // added in the order they were fed.
            spectrum[(size_t) j] = 0.74 * spectrum[(size_t) j] + 0.26 * v;
        }
        // Six edges in Hz bound five bands, each lying between neighbouring edges.
        const double edges[] = { 25.0, 80.0, 180.0, 600.0, 2500.0, 8000.0 };
        for (int b = 0; b < 5; ++b)
        {
            // Converts Hz to a bin index. At 48 kHz, 25 Hz gives 1.07, so bin 1, and 80 Hz gives
            // 3.41, so bin 3.
            const int lo = std::clamp ((int) (edges[b] * 2048.0 / sampleRate), 1, 1023);
            const int hi = (int) (edges[b + 1] * 2048.0 / sampleRate);
            // A band narrower than one bin still averages one bin (lo), and no band runs past bin
            // 1023.
            const int end = hi >= lo + 1 ? std::min (hi, 1024) : lo + 1;
            double sum = 0.0;
            for (int k = lo; k < end; ++k)
                sum += magnitude (frame, k);
            // Band value is the mean bin magnitude in dB, mapped from -72..-12 dB onto 0..1, then
            // smoothed 72/28 per frame.
            const double v = std::clamp ((dbOrFloor (sum / (end - lo) / 2048.0) + 72.0) / 60.0, 0.0, 1.0);
            bands[(size_t) b] = 0.72 * bands[(size_t) b] + 0.28 * v;
        }
    }

    double sampleRate;
    std::array<std::complex<double>, 2048> twiddle;
    // Both smoothed arrays start at zero and are updated in place by addFrame.
    std::array<double, 64> spectrum {};
    std::array<double, 5> bands {};
};

struct FrameCase
{
    const char* name;
    double sampleRate;
    int blockSize;
    int frames;
    // Maps a sample rate to a fresh generator, so each case builds its source for the rig's own
    // rate.
    std::function<std::function<float()> (double)> signal;
};

std::function<float()> sineAt (double rate, double hz, float amplitude)
{
    // The Tone sits behind a shared_ptr so the returned std::function can be copied while every
    // copy advances the same phase.
    auto tone = std::make_shared<Tone>();
    tone->sampleRate = rate;
    tone->frequency = hz;
    tone->amplitude = amplitude;
    return [tone] { return tone->next(); };
}

std::function<float()> bassAt (double rate, double hz, float amplitude, double decay)
{
    auto tone = std::make_shared<Tone>();
    tone->sampleRate = rate;
    tone->frequency = hz;
    tone->amplitude = amplitude;
    // Same as sineAt, plus harmonics and a decay time, so the level falls over time.
    tone->harmonics = bassHarmonics();
    tone->decaySeconds = decay;
    return [tone] { return tone->next(); };
}

std::function<float()> noise (float amplitude, int seed)
{
    // A fixed seed makes each run feed identical samples; values lie in [-amplitude, amplitude).
    auto random = std::make_shared<juce::Random> (seed);
    return [random, amplitude] { return amplitude * (2.0f * random->nextFloat() - 1.0f); };
}
} // namespace

TEST (BlockAnalysis, LevelAndCrestFollowEachBlock)
{
    struct Case { double rate; int block; float amplitude; float secondChannel; };
    // The third case makes the second channel louder than the tone, so any leak of channel 1 into
    // the level would show. The last case is silence, which checks the -90 dB floor and the crest
    // clamp.
    for (const auto& c : { Case { 48000.0, 512, 1.0f, 0.0f }, Case { 44100.0, 64, 0.01f, 0.0f },
                           Case { 96000.0, 1000, 0.25f, 0.9f }, Case { 48000.0, 333, 0.0f, 0.0f } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, block " << c.block << ", amplitude " << c.amplitude);
        ProcessorRig rig (c.rate, c.block);
        Tone tone;
        tone.sampleRate = c.rate;
        tone.frequency = 1000.0;
        tone.amplitude = c.amplitude;

        // One block by hand, with the second channel as loud as the case says.
        juce::AudioBuffer<float> block (2, c.block);
        for (int j = 0; j < c.block; ++j)
        {
            block.setSample (0, j, tone.next());
            // Alternating ±secondChannel gives that channel an RMS equal to secondChannel while
            // never touching channel 0.
            block.setSample (1, j, c.secondChannel * (j % 2 == 0 ? 1.0f : -1.0f));
        }
        // Expected values are taken from the buffer before processBlock is given it.
        const double rms = block.getRMSLevel (0, 0, c.block);
        const double peak = block.getMagnitude (0, c.block);
        rig.processor.processBlock (block, rig.midi);

        const double level = rms > 0.0 ? std::max (20.0 * std::log10 (rms), -90.0) : -90.0;
        // Crest is peak dB minus level, clamped to 0..30. For silence, the peak gives
        // 20·log10(1e-7) = -140, floored to -100, and -100 - (-90) = -10 clamps to 0.
        const double peakDb = std::max (20.0 * std::log10 (peak + 1.0e-7), -100.0);
        EXPECT_NEAR (rig.values().inputLevelDb.load(), level, 1.0e-3);
        EXPECT_NEAR (rig.values().dynamicRangeDb.load(), std::clamp (peakDb - level, 0.0, 30.0), 1.0e-3);
    }
}

TEST (BlockAnalysis, FullScaleSineReadsMinusThreeDecibelsAndThreeOfCrest)
{
    ProcessorRig rig (48000.0, 480);
    // 1 kHz at 48 kHz is 48 samples per cycle, so each 480-sample block holds exactly ten cycles.
    // RMS is 1/√2 (-3.01 dB) and peak is 0 dB.
    rig.run (sineAt (48000.0, 1000.0, 1.0f), 4800);
    EXPECT_NEAR (rig.values().inputLevelDb.load(), -3.0103f, 0.01f);
    EXPECT_NEAR (rig.values().dynamicRangeDb.load(), 3.0103f, 0.01f);
}

TEST (BlockAnalysis, NoiseFloorFollowsOnlyQuietBlocks)
{
    ProcessorRig rig (48000.0, 256);
    // Quiet hiss, loud playing, silence: the estimate moves 4 % per quiet block
    // towards the block level and holds still for blocks at -42 dBFS or louder.
    const std::function<float()> parts[] = { noise (0.005f, 1), sineAt (48000.0, 220.0, 0.3f), [] { return 0.0f; } };
    // Initial value of the estimate that the check below reproduces.
    double expected = -90.0;
    for (const auto& part : parts)
    {
        // The callback runs after each 256-sample block and mirrors the published update rule from
        // that block's own level.
        rig.run (part, 256 * 40, 256, [&] (int) {
            const double level = rig.values().inputLevelDb.load();
            // Uniform noise of 0.005 has an RMS near 0.0029 (about -50.8 dB) and moves the
            // estimate. The 0.3 sine at about -13.5 dB leaves it alone.
            if (level < -42.0)
                expected = 0.96 * expected + 0.04 * level;
            ASSERT_NEAR (rig.values().noiseFloorDb.load(), expected, 1.0e-3);
        });
    }
    // Forty noise blocks bring the estimate from -90 to about -58.4, since 0.96^40 ≈ 0.195. Forty
    // silent blocks then bring it to about -83.8.
    EXPECT_LT (rig.values().noiseFloorDb.load(), -80.0f);
}

TEST (BlockAnalysis, ScopeResamplesTheLiveChannelOfTheBlock)
{
    for (int block : { 100, 128, 1000 })
    {
        ProcessorRig rig (48000.0, block);
        auto random = noise (0.8f, block);
        // Three blocks, so the scope must reflect only the last one.
        rig.run (random, block * 3);
        const auto scope = rig.processor.getScopeSnapshot();
        // The last processed block is the final `block` samples recorded in fed.
        const float* last = rig.fed.data() + rig.fed.size() - (size_t) block;
        for (int k = 0; k < 128; ++k)
            ASSERT_EQ (scope[(size_t) k], last[(juce::int64) k * block / 128]) << "block " << block << ", k " << k;
    }
}

TEST (BlockAnalysis, DisplayAndBandBinsAtFortyEightKilohertz)
{
    ProcessorRig rig (48000.0, 512);
    const auto& analyser = rig.processor.analyser;
    const std::pair<int, int> rows[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 8, 10 }, { 16, 47 }, { 32, 223 }, { 48, 555 }, { 63, 1023 } };
    for (auto [j, bin] : rows)
        EXPECT_EQ (analyser.getDisplayBin (j), bin) << "display bin " << j;
    // At 48 kHz the edges give 25→1, 80→3, 180→7, 600→25, 2500→106 and 8000→341 (truncated from
    // Hz·2048/48000).
    const std::pair<int, int> bands[] = { { 1, 3 }, { 3, 7 }, { 7, 25 }, { 25, 106 }, { 106, 341 } };
    for (int b = 0; b < 5; ++b)
    {
        EXPECT_EQ (analyser.getBandFirstBin (b), bands[b].first) << "band " << b;
        EXPECT_EQ (analyser.getBandEndBin (b), bands[b].second) << "band " << b;
    }
}

TEST (BlockAnalysis, SpectrumAndBandsMatchAWindowedTransformOfEachFrame)
{
    // The cases cover blocks far smaller and larger than a frame, a rate of 44.1 kHz, a signal
    // spanning low and high bands, and silence.
    const FrameCase cases[] = {
        { "1 kHz sine, 64-sample blocks", 48000.0, 64, 3, [] (double r) { return sineAt (r, 1000.0, 0.5f); } },
        { "decaying bass tone, 4096-sample blocks", 48000.0, 4096, 6, [] (double r) { return bassAt (r, 55.0, 0.7f, 0.8); } },
        { "noise, 300-sample blocks", 44100.0, 300, 4, [] (double) { return noise (0.2f, 7); } },
        { "30 Hz and 5 kHz, 1000-sample blocks", 44100.0, 1000, 3, [] (double r) {
              auto low = sineAt (r, 30.0, 0.6f);
              auto high = sineAt (r, 5000.0, 0.05f);
              return std::function<float()> ([low, high] { return low() + high(); });
          } },
        { "silence", 48000.0, 512, 2, [] (double) { return std::function<float()> ([] { return 0.0f; }); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig (c.sampleRate, c.blockSize);
        FrameModel model (c.sampleRate);
        // The 17 extra samples fall short of another frame, so only the complete frames the model
        // adds should have been analysed.
        rig.run (c.signal (c.sampleRate), (juce::int64) c.frames * 2048 + 17);
        for (int f = 0; f < c.frames; ++f)
            model.addFrame (rig.fed.data() + f * 2048);

        const auto spectrum = rig.processor.getSpectrumSnapshot();
        const auto bands = rig.processor.getBandLevelsSnapshot();
        for (int j = 0; j < 64; ++j)
            EXPECT_NEAR (spectrum[(size_t) j], model.spectrum[(size_t) j], 1.0e-3) << "display bin " << j;
        for (int b = 0; b < 5; ++b)
            EXPECT_NEAR (bands[(size_t) b], model.bands[(size_t) b], 1.0e-3) << "band " << b;
    }
}

namespace
{
// One second of the tone at a high rate and at its base rate give the same display.
template <typename Rig>
void expectSameDisplay (Rig& fast, Rig& reference, const std::function<std::function<float()> (double)>& tone)
{
    // One second at each rate, in 1024-sample blocks. The 0.05 tolerance is in the normalised 0..1
    // display units.
    reference.run (tone (reference.sampleRate), (juce::int64) reference.sampleRate, 1024);
    fast.run (tone (fast.sampleRate), (juce::int64) fast.sampleRate, 1024);
    for (int j = 0; j < 64; ++j)
        EXPECT_NEAR (fast.values().spectrumBins[(size_t) j].load(), reference.values().spectrumBins[(size_t) j].load(), 0.05)
            << "display bin " << j;
    for (int b = 0; b < 5; ++b)
        EXPECT_NEAR (fast.values().bandLevels[(size_t) b].load(), reference.values().bandLevels[(size_t) b].load(), 0.05)
            << "band " << b;
}
} // namespace

TEST (BlockAnalysis, HighRatesReadTheSameBandsAndSpectrumAsTheirBaseRate)
{
    const std::function<std::function<float()> (double)> tones[] = {
        [] (double r) { return sineAt (r, 40.0, 0.5f); },
        [] (double r) { return bassAt (r, 110.0, 0.4f, 0.0); },
        [] (double r) { return sineAt (r, 1500.0, 0.3f); },
        [] (double r) { return sineAt (r, 6000.0, 0.2f); },
    };
    // The 88.2 kHz family is read like 44.1 kHz, the 96 kHz family like 48 kHz.
    const std::pair<double, double> rates[] = { { 96000.0, 48000.0 }, { 192000.0, 48000.0 },
                                                { 88200.0, 44100.0 }, { 176400.0, 44100.0 } };
    for (size_t t = 0; t < std::size (tones); ++t)
    {
        for (auto [high, base] : rates)
        {
            SCOPED_TRACE (testing::Message() << "tone " << t << " at " << high << " Hz against " << base << " Hz");
            // AnalysisPipeline feeds the analysis alone. The processor path is checked once at the
            // end.
            AnalysisPipeline fast (high), reference (base);
            expectSameDisplay (fast, reference, tones[t]);
        }
    }

    SCOPED_TRACE ("through the whole audio block at 96 kHz");
    ProcessorRig fast (96000.0, 1024), reference (48000.0, 1024);
    // The fed samples are not compared here, so the rigs do not record them.
    fast.keepFed = reference.keepFed = false;
    expectSameDisplay (fast, reference, tones[1]);
}

TEST (BlockAnalysis, NonFiniteInputNeverReachesThePublishedValues)
{
    BlockAnalyser analyser;
    analyser.prepare (96000.0);
    AnalysisValues values;
    LearnTone learnTone;
    learnTone.start (values);

    juce::AudioBuffer<float> block (2, 4096);
    Tone tone;
    tone.sampleRate = 96000.0;
    for (int round = 0; round < 6; ++round)
    {
        for (int j = 0; j < 4096; ++j)
        {
            block.setSample (0, j, tone.next());
            block.setSample (1, j, 0.0f);
        }
        // Rounds alternate between NaN and +infinity at a new position in channel 0, with the
        // negated value in channel 1.
        const float bad = round % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        block.setSample (0, 7 + round * 100, bad);
        block.setSample (1, 9, -bad);
        analyser.process (block, 4096, values, learnTone);

        EXPECT_TRUE (std::isfinite (values.inputLevelDb.load()));
        EXPECT_TRUE (std::isfinite (values.dynamicRangeDb.load()));
        EXPECT_TRUE (std::isfinite (values.noiseFloorDb.load()));
        for (auto& v : values.scopeSamples)
            EXPECT_TRUE (std::isfinite (v.load()));
        for (auto& v : values.spectrumBins)
            EXPECT_TRUE (std::isfinite (v.load()));
        for (auto& v : values.bandLevels)
            EXPECT_TRUE (std::isfinite (v.load()));
    }

    // After the bad samples the analysis reads the clean tone again.
    for (int round = 0; round < 8; ++round)
    {
        for (int j = 0; j < 4096; ++j)
            block.setSample (0, j, tone.next());
        block.clear (1, 0, 4096);
        analyser.process (block, 4096, values, learnTone);
    }
    // -9.03 dB is the level of a sine peaking at 0.5, so eight clean blocks are enough for no
    // trace of the bad samples to remain in the level.
    EXPECT_NEAR (values.inputLevelDb.load(), -9.03f, 0.05f);
    EXPECT_GT (values.bandLevels[1].load(), 0.5f);
}

TEST (BlockAnalysis, EmptyOrNegativeBlocksPublishNothing)
{
    BlockAnalyser analyser;
    AnalysisValues values;
    LearnTone learnTone;
    values.inputLevelDb.store (-12.0f);
    juce::AudioBuffer<float> none;
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    // Negative and zero lengths, and below them a buffer with no channels, must all leave the
    // stored -12 dB unchanged.
    analyser.process (block, -5, values, learnTone);
    analyser.process (block, 0, values, learnTone);
    analyser.process (none, 64, values, learnTone);
    EXPECT_EQ (values.inputLevelDb.load(), -12.0f);
    analyser.process (block, 64, values, learnTone);
    // A silent block then publishes the -90 dB floor and a crest of 0.
    EXPECT_EQ (values.inputLevelDb.load(), -90.0f);
    EXPECT_EQ (values.dynamicRangeDb.load(), 0.0f);
}
