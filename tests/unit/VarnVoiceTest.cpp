#include <gtest/gtest.h>

#include <functional>

#include "ProcessorFixture.h"
#include "SignalProbe.h"
#include "engine/KelzorAudioProcessor.h"
#include "engine/VarnVoice.h"

namespace
{
void setParameter (KelzorAudioProcessor& p, const char* id, float plainValue)
{
    testing_support::setPlain (p, id, plainValue);
}

// A processor in SYNTH with the chain passing the synthesiser through.
struct SynthRig
{
    explicit SynthRig (double rate = 48000.0, int block = 512, int character = 0)
        : sampleRate (rate), blockSize (block)
    {
        setParameter (processor, "mode", 1.0f);
        setParameter (processor, "character", (float) character);
        testing_support::bypassModuleChain (processor);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Renders numSamples; events are (absolute sample, message). Returns channel 0.
    std::vector<float> render (int numSamples, std::vector<std::pair<int, juce::MidiMessage>> events = {})
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int length = juce::jmin (blockSize, numSamples - start);
            buffer.setSize (2, length, false, false, true);
            buffer.clear();
            juce::MidiBuffer midi;
            for (auto& [at, message] : events)
                if (at - rendered >= start && at - rendered < start + length)
                    midi.addEvent (message, at - rendered - start);
            processor.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
        }
        rendered += numSamples;
        return out;
    }

    int activeVoices()
    {
        int count = 0;
        for (int i = 0; i < processor.synth.getNumVoices(); ++i)
            count += processor.synth.getVoice (i)->isVoiceActive() ? 1 : 0;
        return count;
    }

    double sampleRate;
    int blockSize;
    int rendered = 0;
    KelzorAudioProcessor processor;
};

juce::MidiMessage on (int note, juce::uint8 velocity = 127) { return juce::MidiMessage::noteOn (1, note, velocity); }
juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }

double hz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }
} // namespace

TEST (VarnVoice, NoteFortyFiveSoundsAtOneHundredTenHertzWithItsSub)
{
    SynthRig rig;
    const auto out = rig.render (48000, { { 0, on (45) } });
    const float* steady = out.data() + 12000;
    const int count = 36000;

    EXPECT_NEAR (SignalProbe::peakFrequency (steady, count, 48000.0, 100.0, 120.0, 0.1), 110.0, 0.15);
    EXPECT_NEAR (SignalProbe::peakFrequency (steady, count, 48000.0, 45.0, 65.0, 0.1), 55.0, 0.15);

    // Every component is a multiple of the sub's 55 Hz; between them there is nothing.
    const double sub = SignalProbe::toneMagnitude (steady, count, 55.0, 48000.0);
    const double main = SignalProbe::toneMagnitude (steady, count, 110.0, 48000.0);
    for (double between : { 40.0, 70.0, 95.0, 130.0 })
    {
        EXPECT_LT (SignalProbe::toneMagnitude (steady, count, between, 48000.0), 0.02 * sub) << between;
        EXPECT_LT (SignalProbe::toneMagnitude (steady, count, between, 48000.0), 0.02 * main) << between;
    }

    // HYBRID plays the same note on top of the live path, silent here.
    SynthRig hybrid;
    setParameter (hybrid.processor, "mode", 2.0f);
    EXPECT_EQ (hybrid.render (48000, { { 0, on (45) } }), out);
}

// With AI MENTOR the voice has no noise, so its waveform repeats every sub
// period and the ratio of two samples a whole number of periods apart is the
// ratio of the envelope at those two times.
TEST (VarnVoice, EnvelopeAttacksDecaysToSustainAndReleasesIntoExactSilence)
{
    constexpr double rate = 52800.0; // the 55 Hz sub period is exactly 960 samples
    constexpr int period = 960;
    SynthRig rig (rate, 480, 1);
    const int releaseAt = 26400; // 0.5 s
    const auto out = rig.render (52800, { { 0, on (45) }, { releaseAt, off (45) } });

    float peak = 0.0f;
    for (int i = 15 * period; i < 16 * period; ++i)
        peak = juce::jmax (peak, std::abs (out[(size_t) i]));

    // Envelope at sample i relative to the sustain, read against the same
    // waveform phase 15 periods in (well inside the sustain, before the release).
    const auto relativeEnvelope = [&] (int i, double& ratio)
    {
        const int reference = 15 * period + i % period;
        if (std::abs (out[(size_t) reference]) < 0.5f * peak)
            return false;
        ratio = out[(size_t) i] / out[(size_t) reference];
        return true;
    };

    const double attackSamples = 0.004 * rate, decaySamples = 0.16 * rate, releaseSamples = 0.18 * rate;
    struct Stretch { int from, to; std::function<double (int)> expected; double tolerance; };
    const Stretch stretches[] = {
        // Linear rise to 1 over 4 ms.
        { 20, (int) attackSamples - 1, [&] (int i) { return (i + 1) / attackSamples; }, 0.01 },
        // Linear fall from 1 to the sustain 0.72 over 160 ms.
        { (int) attackSamples + 1, 9000, [&] (int i) { return 1.0 - 0.28 * juce::jmin (1.0, (i + 1 - attackSamples) / decaySamples); }, 0.01 },
        // The sustain itself, a whole number of periods later.
        { 16 * period, 20 * period, [] (int) { return 0.72; }, 1.0e-4 },
        // Linear fall from 0.72 to 0 over 180 ms after the note-off.
        { releaseAt, releaseAt + (int) releaseSamples - 1, [&] (int i) { return 0.72 * (1.0 - (i - releaseAt) / releaseSamples); }, 0.01 },
    };
    for (const auto& stretch : stretches)
    {
        int checked = 0;
        for (int i = stretch.from; i <= stretch.to; i += 7)
        {
            double ratio = 0.0;
            if (! relativeEnvelope (i, ratio))
                continue;
            ++checked;
            ASSERT_NEAR (ratio * 0.72, stretch.expected (i), stretch.tolerance) << i;
        }
        EXPECT_GT (checked, (stretch.to - stretch.from) / 7 / 4) << stretch.from;
    }

    const int silentFrom = releaseAt + (int) std::ceil (releaseSamples) + 1;
    for (size_t i = (size_t) silentFrom; i < out.size(); ++i)
        ASSERT_EQ (out[i], 0.0f) << i;
    EXPECT_NE (out[(size_t) (releaseAt + (int) releaseSamples - 200)], 0.0f);
    EXPECT_EQ (rig.activeVoices(), 0);
}

TEST (VarnVoice, VelocityScalesTheLevelLinearly)
{
    SynthRig loud;
    const auto reference = loud.render (9600, { { 0, on (45, 127) } });
    for (juce::uint8 velocity : { 100, 64, 12 })
    {
        SynthRig rig;
        const auto out = rig.render (9600, { { 0, on (45, velocity) } });
        const float scale = velocity / 127.0f;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR (out[i], reference[i] * scale, 1.0e-6f) << (int) velocity << " at " << i;
    }
}

TEST (VarnVoice, TwelveHeldNotesSoundAndAThirteenthStealsOne)
{
    SynthRig rig;
    std::vector<std::pair<int, juce::MidiMessage>> events;
    for (int note = 48; note < 60; ++note)
        events.push_back ({ (note - 48) * 512, on (note) }); // oldest first
    rig.render (12 * 512 + 4800, events);
    EXPECT_EQ (rig.activeVoices(), 12);

    auto held = rig.render (24000);
    for (int note = 48; note < 60; ++note)
        EXPECT_GT (SignalProbe::toneMagnitude (held.data(), 24000, hz (note), 48000.0), 0.01) << note;

    // The thirteenth note takes the oldest voice that is neither the lowest nor the highest note.
    rig.render (4800, { { rig.rendered, on (62) } });
    EXPECT_EQ (rig.activeVoices(), 12);
    const auto after = rig.render (24000);
    EXPECT_GT (SignalProbe::toneMagnitude (after.data(), 24000, hz (62), 48000.0), 0.01);
    EXPECT_LT (SignalProbe::toneMagnitude (after.data(), 24000, hz (49), 48000.0), 0.002);
    for (int note = 48; note < 60; ++note)
        if (note != 49)
        {
            EXPECT_GT (SignalProbe::toneMagnitude (after.data(), 24000, hz (note), 48000.0), 0.01) << note;
        }
}

TEST (VarnVoice, PitchWheelMovesWholeSemitonesSymmetricallyAroundTheCentre)
{
    struct Case { int wheel; int offset; };
    for (auto c : { Case { 8192, 0 }, Case { 8191, 0 }, Case { 8193, 0 }, Case { 16383, 2 }, Case { 0, -2 },
                    Case { 12288, 1 }, Case { 4096, -1 }, Case { 6143, -1 }, Case { 10241, 1 },
                    Case { 6145, 0 }, Case { 10239, 0 } })
        EXPECT_EQ (VarnVoice::bentNote (45, c.wheel) - 45, c.offset) << c.wheel;

    for (auto c : { Case { 8191, 0 }, Case { 16383, 2 }, Case { 0, -2 } })
    {
        SynthRig rig;
        const auto out = rig.render (48000, { { 0, on (57) }, { 512, juce::MidiMessage::pitchWheel (1, c.wheel) } });
        const double expected = hz (57 + c.offset);
        EXPECT_NEAR (SignalProbe::peakFrequency (out.data() + 12000, 36000, 48000.0, expected - 4.0, expected + 4.0, 0.1),
                     expected, 0.15) << c.wheel;
    }
}

namespace
{
// The main sine's frequency: the strongest component within three semitones
// either side of note 57 (between the sub an octave below and the second harmonic).
double mainSineHz (const std::vector<float>& out)
{
    return SignalProbe::peakFrequency (out.data() + 12000, 24000, 48000.0, hz (54), hz (60), 0.5);
}
} // namespace

TEST (VarnVoice, ANoteStruckWithTheWheelBentStartsAtTheBend)
{
    struct Case { int wheel; int offset; };
    for (auto c : { Case { 16383, 2 }, Case { 0, -2 }, Case { 12288, 1 }, Case { 4096, -1 }, Case { 8191, 0 } })
    {
        SCOPED_TRACE ("wheel " + std::to_string (c.wheel));
        // The wheel is moved a block before the note and rests there.
        SynthRig bent;
        const auto out = bent.render (48000, { { 0, juce::MidiMessage::pitchWheel (1, c.wheel) }, { 1024, on (57) } });
        EXPECT_NEAR (mainSineHz (out), hz (57 + c.offset), 0.5);

        // It sounds exactly as the note that many semitones away struck with the wheel centred.
        SynthRig straight;
        EXPECT_EQ (out, straight.render (48000, { { 1024, on (57 + c.offset) } }));
    }

    // Moving the wheel back while the note plays returns it to its own pitch.
    SynthRig rig;
    rig.render (1024, { { 0, juce::MidiMessage::pitchWheel (1, 16383) }, { 512, on (57) } });
    const auto back = rig.render (48000, { { rig.rendered, juce::MidiMessage::pitchWheel (1, 8192) } });
    EXPECT_NEAR (mainSineHz (back), hz (57), 0.5);
}

// LIVE does not render the synthesiser, but the wheel the player moves meanwhile
// still counts for the first note struck after LIVE.
TEST (VarnVoice, TheWheelMovedDuringLiveCountsForTheNextNote)
{
    struct Case { int before; int duringLive; int offset; }; // duringLive -1: the wheel rests
    for (auto c : { Case { 16383, 8192, 0 }, Case { 8192, 16383, 2 }, Case { 8192, 0, -2 }, Case { 0, -1, -2 } })
    {
        SCOPED_TRACE ("wheel " + std::to_string (c.before) + " then " + std::to_string (c.duringLive));
        SynthRig rig;
        setParameter (rig.processor, "mode", 2.0f); // HYBRID
        rig.render (2048, { { 0, juce::MidiMessage::pitchWheel (1, c.before) } });

        setParameter (rig.processor, "mode", 0.0f);
        std::vector<std::pair<int, juce::MidiMessage>> live;
        live.push_back ({ rig.rendered + 100, on (64) }); // not played: LIVE plays no notes
        if (c.duringLive >= 0)
            live.push_back ({ rig.rendered + 700, juce::MidiMessage::pitchWheel (1, c.duringLive) });
        const std::uint8_t longSysEx[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
        live.push_back ({ rig.rendered + 900, juce::MidiMessage::createSysExMessage (longSysEx, (int) sizeof (longSysEx)) });
        rig.render (4800, live);
        EXPECT_EQ (rig.activeVoices(), 0);

        setParameter (rig.processor, "mode", 2.0f);
        const auto out = rig.render (48000, { { rig.rendered, on (57) } });
        EXPECT_NEAR (mainSineHz (out), hz (57 + c.offset), 0.5);
    }
}

TEST (VarnVoice, FilterStaysStableAtLowSampleRates)
{
    for (double rate : { 22050.0, 16000.0, 11025.0 })
    {
        SynthRig rig (rate, 256, 3); // FUTURE raises the cutoff by half
        setParameter (rig.processor, "cutoff", 8000.0f);
        setParameter (rig.processor, "chaos", 1.0f);
        const auto out = rig.render ((int) rate, { { 0, on (45) }, { 0, on (81) } });
        bool finite = true;
        for (float x : out)
            finite = finite && std::isfinite (x);
        EXPECT_TRUE (finite) << rate;
        EXPECT_GT (testing_support::rms (out, (size_t) rate / 2), 0.01) << rate;
        EXPECT_LT (testing_support::rms (out, (size_t) rate / 2), 2.0) << rate;
    }
}

TEST (VarnVoice, NoiseIsSeededPerVoiceAndRestartsAtEveryPreparation)
{
    SynthRig first, second;
    const auto a = first.render (4800, { { 0, on (45) }, { 2400, off (45) } });
    const auto b = second.render (4800, { { 0, on (45) }, { 2400, off (45) } });
    EXPECT_EQ (a, b);

    // After a preparation the voice draws the same noise again; only the
    // smoothed noise value it kept fades out within the first samples.
    first.render (48000); // the note ends
    const auto continued = first.render (4800, { { first.rendered, on (45) }, { first.rendered + 2400, off (45) } });
    first.render (48000);
    first.processor.prepareToPlay (48000.0, 512);
    first.rendered = 0;
    const auto again = first.render (4800, { { 0, on (45) }, { 2400, off (45) } });
    double restartError = 0.0, continuedDifference = 0.0;
    for (size_t i = 1000; i < a.size(); ++i)
    {
        restartError = juce::jmax (restartError, (double) std::abs (again[i] - a[i]));
        continuedDifference = juce::jmax (continuedDifference, (double) std::abs (continued[i] - a[i]));
    }
    EXPECT_LT (restartError, 1.0e-6);
    EXPECT_GT (continuedDifference, 1.0e-4);

    // Another voice plays another noise sequence: the JOKER character's noise
    // is strong enough to tell two voices of one note apart.
    SynthRig joker (48000.0, 512, 2);
    setParameter (joker.processor, "chaos", 1.0f);
    const auto two = joker.render (4800, { { 0, on (45) }, { 0, on (45) } });
    SynthRig single (48000.0, 512, 2);
    setParameter (single.processor, "chaos", 1.0f);
    const auto one = single.render (4800, { { 0, on (45) } });
    double difference = 0.0;
    for (size_t i = 0; i < one.size(); ++i)
        difference = juce::jmax (difference, (double) std::abs (two[i] - 2.0f * one[i]));
    EXPECT_GT (difference, 1.0e-4);
}
