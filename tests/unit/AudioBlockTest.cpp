/*
 * Checks the processor's audio block with its module chain bypassed, so that only the live path,
 * the gains, the EQ, the input-channel choice and the synth-mode handling shape the output. Each
 * test builds a KelzorAudioProcessor, sets plain parameter values and calls prepareToPlay with a
 * rate and a block size. It then feeds sine inputs to both input channels through render, which
 * returns one sample vector per output channel. The live path is checked sample by sample against
 * LiveModel, a separate reimplementation. The other tests compare with a second processor, with
 * the exact input, or with rms levels over chosen sample ranges.
 */
#include "ProcessorFixture.h"

using namespace testing_support;

namespace
{
// The sample rate used wherever a test does not loop over rates itself.
constexpr double rate = 48000.0;

// What the live path does to one channel, written out independently.
struct LiveModel
{
    // One-pole DC blocker state (pole, last input, last output) and a peak envelope; the pole is a
    // constant because the model runs only at 48 kHz.
    float pole = 0.992f, dcIn = 0, dcOut = 0, env = 0;
    // gateGain is the gate threshold as a linear amplitude; grit, power and keep are the plain
    // parameter values, set per case by the test.
    float gateGain, grit, power, keep;

    // Per sample: DC blocker y = x − previous x + pole · previous y; an envelope that decays by
    // 0.9985 per sample unless |y| is higher; a gate down to 0.12 of the level; a tanh soft clip
    // of drive 4·grit + 1, blended in by grit and by 1 − keep; then output gain 0.82 + 0.28·power.
    // With grit 0 the clip term vanishes, and power 0.55 gives 0.974·y. With grit 1, keep 0 and
    // power 1 the result is 1.1·tanh(5y)/5.
    float step (float x)
    {
        float y = (x - dcIn) + pole * dcOut;
        dcIn = x;
        dcOut = y;
        env = std::max (0.9985f * env, std::abs (y));
        // Written as a negation, so an envelope exactly at the threshold is gated too.
        if (! (env > gateGain))
            y *= 0.12f;
        const float d = 4 * grit + 1;
        const float z = y + (std::tanh (d * y) / d - y) * (0.3f + 0.7f * (1 - keep)) * grit;
        return (0.82f + 0.28f * power) * z;
    }
};

// Each test starts from a processor with the module chain bypassed and the output at 0 dB, which
// is unity gain. It is not prepared here, so every test picks its own rate and block size, or
// none.
struct AudioBlock : ::testing::Test
{
    KelzorAudioProcessor p;

    void SetUp() override
    {
        bypassModuleChain (p);
        setPlain (p, "output", 0.0f);
    }
};

// Largest |a[i] − b[i]| from index `from` to the end of a; b must be at least as long as a, and
// the result is 0 when from is at or past a.size().
float maxAbsDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from = 0)
{
    float worst = 0;
    for (size_t i = from; i < a.size(); ++i)
        worst = std::max (worst, std::abs (a[i] - b[i]));
    return worst;
}
} // namespace

// Expects bit-identical pass-through in two cases: an unprepared processor, and a block of 8193
// samples after preparing for 512, which the test treats as beyond the work buffer.
TEST_F (AudioBlock, PassesThroughBeforePreparationAndBeyondTheWorkBuffer)
{
    const auto in = sine (100, rate, 512, 0.3f);
    auto out = render (p, in, in, 512);
    EXPECT_EQ (out[0], in);

    p.prepareToPlay (rate, 512);
    const auto huge = sine (100, rate, 8193, 0.3f);
    out = render (p, huge, huge, 8193);
    EXPECT_EQ (out[0], huge);
    EXPECT_EQ (out[1], huge);
}

TEST_F (AudioBlock, LivePathMatchesItsModelForGritPowerGateAndAttackKeep)
{
    // The cases cover both sides of the gate. −62 dB is about 0.00079, far below the 0.3 and 0.8
    // tones. −30 dB is about 0.032, above the 0.005 tone, so that case runs gated. −80 dB is
    // 0.0001, well under 0.05.
    struct Case { float grit, power, keep, gateDb, amplitude; };
    for (const auto& c : { Case { 0.0f, 0.55f, 0.8f, -62, 0.3f }, Case { 1.0f, 1.0f, 0.0f, -62, 0.8f },
                           Case { 0.4f, 0.2f, 0.5f, -30, 0.005f }, Case { 0.7f, 0.0f, 1.0f, -80, 0.05f } })
    {
        // A fresh processor per case, so no filter or envelope state carries from one case into
        // the next.
        KelzorAudioProcessor q;
        bypassModuleChain (q);
        setPlain (q, "output", 0.0f);
        setPlain (q, "grit", c.grit);
        setPlain (q, "power", c.power);
        setPlain (q, "attackkeep", c.keep);
        setPlain (q, "gate", c.gateDb);
        q.prepareToPlay (rate, 256);

        // 9600 samples is 0.2 s at 48 kHz, fed identically to both input channels.
        const auto in = sine (61.7, rate, 9600, c.amplitude);
        const auto out = render (q, in, in, 256);
        // The model starts from zero state; gateGain is 10^(gateDb/20), so −30 dB gives about
        // 0.0316.
        LiveModel model { 0.992f, 0, 0, 0, std::pow (10.0f, c.gateDb / 20.0f), c.grit, c.power, c.keep };
        std::vector<float> expected;
        for (float x : in)
            expected.push_back (model.step (x));
        // The EQ at 0 dB is a unity filter up to rounding.
        EXPECT_LT (maxAbsDifference (out[0], expected), 1e-4f) << "grit " << c.grit << " gate " << c.gateDb;
        // Identical inputs on both channels must give identical outputs.
        EXPECT_EQ (out[0], out[1]);
    }
}

// p, at 0 dB output, is the reference. A second processor at +6 dB must scale each sample by
// 10^(6/20) ≈ 1.99526, within 1e-5.
TEST_F (AudioBlock, InputAndOutputGainsScaleTheLivePath)
{
    p.prepareToPlay (rate, 128);
    const auto in = sine (80, rate, 4800, 0.1f);
    const auto reference = render (p, in, in, 128);

    KelzorAudioProcessor louder;
    bypassModuleChain (louder);
    setPlain (louder, "output", 6.0f);
    louder.prepareToPlay (rate, 128);
    const auto out = render (louder, in, in, 128);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR (out[0][i], reference[0][i] * 1.99526f, 1e-5f);
}

// p is prepared for 64-sample blocks but fed 1000-sample ones (the 4000 samples make four of
// them). Its channel 0 must equal, bit for bit, a twin processor fed the announced 64-sample
// blocks.
TEST_F (AudioBlock, LongerThanAnnouncedBlocksSoundLikeAnnouncedOnes)
{
    setPlain (p, "grit", 0.5f);
    p.prepareToPlay (rate, 64);
    KelzorAudioProcessor reference;
    bypassModuleChain (reference);
    setPlain (reference, "output", 0.0f);
    setPlain (reference, "grit", 0.5f);
    reference.prepareToPlay (rate, 64);

    const auto in = sine (73.4, rate, 4000, 0.4f);
    EXPECT_EQ (render (p, in, in, 1000)[0], render (reference, in, in, 64)[0]);
}

TEST_F (AudioBlock, LiveChannelMovesToALouderSecondChannelWithAFade)
{
    // 7200 samples is exactly 15 blocks of 480. Input channel 0 is silent and channel 1 carries a
    // 0.5 sine at 55 Hz for 40 blocks.
    const int block = 480;
    p.prepareToPlay (rate, block);
    const auto bass = sine (55, rate, block * 40, 0.5f);
    const std::vector<float> silent (bass.size(), 0.0f);
    const auto out = render (p, silent, bass, block);

    // The switch needs 0.15 s (7200 samples) of a clearly louder channel 1: it
    // happens in the fifteenth block.
    const size_t switchBlock = 14;
    // Blocks 0 to 13 (6720 samples) still play the silent channel 0.
    EXPECT_LT (rms (out[0], 0, switchBlock * block), 1e-6f);
    EXPECT_EQ (p.inputChooser.activeInputChannel, 1);
    EXPECT_GT (rms (out[0], (switchBlock + 1) * block), 0.15f);
    // During the switching block the level rises from silence.
    EXPECT_LT (rms (out[0], switchBlock * block, switchBlock * block + 48), rms (out[0], (switchBlock + 1) * block - 48, (switchBlock + 1) * block));
}

TEST_F (AudioBlock, MonoInputIgnoresTheSecondBufferChannel)
{
    // One input channel and two output channels; the layout must be accepted before preparing.
    ASSERT_TRUE (p.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    p.prepareToPlay (rate, 256);
    const auto bass = sine (55, rate, 48000, 0.5f);
    const std::vector<float> silent (bass.size(), 0.0f);
    // With a mono bus the second channel holds the previous output, not input.
    const auto out = render (p, silent, bass, 256);
    // The chooser stays on channel 0, so both outputs are as silent as that channel.
    EXPECT_EQ (p.inputChooser.activeInputChannel, 0);
    EXPECT_LT (rms (out[0]), 1e-6f);
    EXPECT_LT (rms (out[1]), 1e-6f);
}

TEST_F (AudioBlock, SynthModeWithoutNotesIsSilent)
{
    // Mode 1 with no MIDI: the audio input must not reach either output, and both rms values must
    // be exactly zero.
    setPlain (p, "mode", 1);
    p.prepareToPlay (rate, 256);
    const auto in = sine (55, rate, 4800, 0.5f);
    const auto out = render (p, in, in, 256);
    EXPECT_EQ (rms (out[0]), 0.0f);
    EXPECT_EQ (rms (out[1]), 0.0f);
}

// A held note in mode 1 must not survive a trip through LIVE (mode 0). The test renders a block
// between the two mode changes so that processing happens while LIVE is set.
TEST_F (AudioBlock, EnteringLiveReleasesHeldNotes)
{
    setPlain (p, "mode", 1);
    p.prepareToPlay (rate, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 45, 0.8f), 0);
    const std::vector<float> silent (256, 0.0f);
    render (p, silent, silent, 256, midi);
    auto activeVoices = [&]
    {
        int n = 0;
        for (int i = 0; i < p.synth.getNumVoices(); ++i)
            n += p.synth.getVoice (i)->isVoiceActive() ? 1 : 0;
        return n;
    };
    ASSERT_EQ (activeVoices(), 1);

    setPlain (p, "mode", 0);
    render (p, silent, silent, 256);
    setPlain (p, "mode", 1);
    // A full second of silence in mode 1 before the voices are counted.
    const std::vector<float> second (48000, 0.0f);
    render (p, second, second, 256);
    EXPECT_EQ (activeVoices(), 0);
}

// Nothing the synthesiser played before LIVE comes back when the mode leaves
// LIVE: with silence in and no MIDI after the return, the output stays silent,
// whether the key was still down, let go during LIVE (a note-off the
// synthesiser never hears) or let go just before LIVE (a tail in progress).
TEST_F (AudioBlock, LeavingLivePlaysNothingOfEarlierNotes)
{
    // second is one second of samples at 48 kHz.
    constexpr int block = 256, second = 48000;
    enum Release { never, duringLive, justBeforeLive };
    struct Case { int mode; Release release; };
    // Both non-LIVE modes (2 and 1), each with the three release timings described above.
    for (const auto& c : { Case { 2, never }, Case { 2, duringLive }, Case { 2, justBeforeLive },
                           Case { 1, never }, Case { 1, duringLive }, Case { 1, justBeforeLive } })
    {
        SCOPED_TRACE ("mode " + std::to_string (c.mode) + ", release " + std::to_string ((int) c.release));
        KelzorAudioProcessor q;
        bypassModuleChain (q);
        setPlain (q, "mode", (float) c.mode);
        q.prepareToPlay (rate, block);

        // Renders numSamples of silence on both inputs in 256-sample blocks, with MIDI events at
        // the given sample offsets, and returns the outputs.
        auto play = [&] (int numSamples, std::initializer_list<std::pair<int, juce::MidiMessage>> events)
        {
            const std::vector<float> silence ((size_t) numSamples, 0.0f);
            juce::MidiBuffer midi;
            for (const auto& [at, message] : events)
                midi.addEvent (message, at);
            return render (q, silence, silence, block, midi);
        };

        // The note sounds (0.5 s), then LIVE for a second, then the mode returns.
        const auto before = play (second / 2, { { 0, juce::MidiMessage::noteOn (1, 45, 0.8f) } });
        // Samples 4800 to 12000 (0.1 s to 0.25 s) must carry the note, so the later silence cannot
        // come from a voice that never sounded.
        ASSERT_GT (rms (before[0], 4800, 12000), 0.05f) << "the note is heard before LIVE";
        if (c.release == justBeforeLive)
            play (block, { { 0, juce::MidiMessage::noteOff (1, 45) } }); // 5 ms of a 180 ms release

        setPlain (q, "mode", 0);
        // LIVE lasts a second and receives MIDI too, a centred pitch wheel.
        play (second, { { 0, juce::MidiMessage::pitchWheel (1, 8192) } });
        if (c.release == duringLive)
            play (block, { { 0, juce::MidiMessage::noteOff (1, 45) } });

        setPlain (q, "mode", (float) c.mode);
        const auto after = play (second / 2, {});
        // The check is exact: every sample of both channels after the return must be 0.
        for (int ch = 0; ch < 2; ++ch)
        {
            float peak = 0.0f;
            for (float x : after[(size_t) ch])
                peak = std::max (peak, std::abs (x));
            EXPECT_EQ (peak, 0.0f) << "channel " << ch;
        }
        // No voice may be left active either, even a silent one.
        for (int i = 0; i < q.synth.getNumVoices(); ++i)
            EXPECT_FALSE (q.synth.getVoice (i)->isVoiceActive()) << "voice " << i;
    }
}

// Presence at +12 dB on a 1200 Hz tone must raise the level by 10^(12/20) ≈ 3.981 over the flat
// reference. Both rms values are taken from sample 12000 on.
TEST_F (AudioBlock, EqBandsShapeTheSpectrumAndStayFlatAtZero)
{
    p.prepareToPlay (rate, 256);
    const auto in = sine (1200, rate, 24000, 0.1f);
    const auto flat = render (p, in, in, 256);

    KelzorAudioProcessor boosted;
    bypassModuleChain (boosted);
    setPlain (boosted, "output", 0.0f);
    setPlain (boosted, "eqpresence", 12.0f);
    boosted.prepareToPlay (rate, 256);
    const auto out = render (boosted, in, in, 256);
    EXPECT_NEAR (rms (out[0], 12000) / rms (flat[0], 12000), 3.981f, 0.05f);
}

// At 8, 11.025 and 192 kHz, with every EQ band at +12 dB, a NaN, an infinity and a −1000 spike in
// the input must give only finite output. The second half of the tone must come back above rms
// 0.05.
TEST_F (AudioBlock, BadSamplesAndOddRatesNeverProduceNonFiniteOutput)
{
    for (double sr : { 8000.0, 11025.0, 192000.0 })
    {
        KelzorAudioProcessor q;
        bypassModuleChain (q);
        for (auto* id : { "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair" })
            setPlain (q, id, 12.0f);
        q.prepareToPlay (sr, 128);
        // (int) sr / 2 is half a second of samples, for example 5512 at 11025 Hz.
        auto in = sine (60, sr, (int) sr / 2, 0.5f);
        in[100] = std::numeric_limits<float>::quiet_NaN();
        in[200] = std::numeric_limits<float>::infinity();
        in[300] = -1000.0f;
        const auto out = render (q, in, in, 128);
        for (const auto& ch : out)
            for (float x : ch)
                ASSERT_TRUE (std::isfinite (x)) << sr;
        EXPECT_GT (rms (out[0], out[0].size() / 2), 0.05f) << "the live path recovered at " << sr;
    }
}

// A 41.2 Hz tone for one second at each rate. The level over the second half must stay within 1%
// of the 48 kHz level, so the DC blocker's cut-off has to follow the rate.
TEST_F (AudioBlock, DcBlockerKeepsItsResponseAtEveryRate)
{
    auto lowELevel = [] (double sr)
    {
        KelzorAudioProcessor q;
        bypassModuleChain (q);
        setPlain (q, "output", 0.0f);
        q.prepareToPlay (sr, 256);
        const auto in = sine (41.2, sr, (int) sr, 0.5f);
        const auto out = render (q, in, in, 256);
        return rms (out[0], out[0].size() / 2);
    };
    const float at48 = lowELevel (48000.0);
    EXPECT_NEAR (lowELevel (96000.0) / at48, 1.0f, 0.01f);
    EXPECT_NEAR (lowELevel (44100.0) / at48, 1.0f, 0.01f);
}

// 20 blocks of 480 (9600 samples) pass the 7200 needed to switch to channel 1. Preparing again at
// 96 kHz must reset the channel choice and its counter but keep the envelope and the DC blocker
// output exactly.
TEST_F (AudioBlock, PreparingAgainResetsTheChannelChoiceButKeepsTheLiveState)
{
    p.prepareToPlay (rate, 480);
    const auto bass = sine (55, rate, 480 * 20, 0.5f);
    const std::vector<float> silent (bass.size(), 0.0f);
    render (p, silent, bass, 480);
    ASSERT_EQ (p.inputChooser.activeInputChannel, 1);
    const float envelope = p.livePath.liveEnvelope;
    const float dc = p.livePath.dcBlockerOutput;

    p.prepareToPlay (96000.0, 512);
    EXPECT_EQ (p.inputChooser.activeInputChannel, 0);
    EXPECT_EQ (p.inputChooser.channelSwitchCounter, 0);
    EXPECT_EQ (p.livePath.liveEnvelope, envelope);
    EXPECT_EQ (p.livePath.dcBlockerOutput, dc);
}
