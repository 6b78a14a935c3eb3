#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <type_traits>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"
#include "support/ParameterTools.h"

// Audio on one thread while another does what a host's message thread does:
// save and load states, recall scenes and snapshots, capture snapshots, load a
// custom impulse response (chosen, or named by a state, decoded on the cabinet's
// loader thread). Run by scripts/run-tsan.sh under ThreadSanitizer, which
// reports any data race between the threads; in the normal suite it checks that
// the audio stays finite and that the last loaded state is the one in force.
//
// The scene, snapshot and cabinet calls are made only when the processor has
// them (detected at compile time), so the test covers them from the moment they
// exist without being edited.
namespace
{
template <typename P, typename = void> struct HasApplyScene : std::false_type {};
template <typename P> struct HasApplyScene<P, std::void_t<decltype (std::declval<P&>().applyScene (0))>> : std::true_type {};

template <typename P, typename = void> struct HasSnapshots : std::false_type {};
template <typename P>
struct HasSnapshots<P, std::void_t<decltype (std::declval<P&>().recallCognitiveSnapshot (0)),
                                   decltype (std::declval<P&>().captureCognitiveSnapshot (0))>> : std::true_type {};

template <typename P, typename = void> struct HasCustomCabinet : std::false_type {};
template <typename P>
struct HasCustomCabinet<P, std::void_t<decltype (std::declval<P&>().loadCustomCabinet (std::declval<juce::File>()))>> : std::true_type {};

template <typename P> void applySceneIfPresent (P& p, int slot)
{
    if constexpr (HasApplyScene<P>::value)
        p.applyScene (slot);
}

template <typename P> void useSnapshotsIfPresent (P& p, int slot)
{
    if constexpr (HasSnapshots<P>::value)
    {
        p.captureCognitiveSnapshot (slot);
        p.recallCognitiveSnapshot ((slot + 3) % 10);
    }
}

template <typename P> void loadCustomCabinetIfPresent (P& p, const juce::File& file)
{
    if constexpr (HasCustomCabinet<P>::value)
        p.loadCustomCabinet (file);
}

juce::File writeImpulseResponse (const juce::File& dir, int length)
{
    auto file = dir.getChildFile ("impulse" + juce::String (length) + ".wav");
    juce::AudioBuffer<float> ir (1, length);
    for (int i = 0; i < length; ++i)
        ir.setSample (0, i, std::exp (-0.01f * (float) i) * (i % 2 == 0 ? 1.0f : -0.5f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    if (auto writer = std::unique_ptr<juce::AudioFormatWriter> (wav.createWriterFor (stream.get(), 48000.0, 1, 24, {}, 0)))
    {
        stream.release();
        writer->writeFromAudioSampleBuffer (ir, 0, length);
    }
    return file;
}

// A state naming `customPath` (when given) as the user's cabinet file, as a
// preset, an undo or a project brings it: it is decoded on the cabinet's loader
// thread and swapped in by the audio thread.
juce::MemoryBlock stateWithRandomParameters (unsigned seed, const juce::String& customPath = {})
{
    KelzorAudioProcessor p;
    testsupport::AutomationFuzzer fuzz (seed);
    fuzz.randomiseAll (p);
    if (customPath.isNotEmpty())
        p.apvts.state.setProperty ("cabCustomPath", customPath, nullptr);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

std::vector<float> plainValues (KelzorAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}
} // namespace

TEST (ThreadSafety, MessageThreadWorkWhileAudioRuns)
{
    KelzorAudioProcessor p;
    p.prepareToPlay (48000.0, 128);

    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("kestramon-threads", "");
    dir.createDirectory();
    const juce::File impulses[] = { writeImpulseResponse (dir, 300), writeImpulseResponse (dir, 4000) };

    std::vector<juce::MemoryBlock> states;
    for (unsigned s = 1; s <= 4; ++s)
        states.push_back (stateWithRandomParameters (s, s % 2 == 0 ? impulses[s / 2 - 1].getFullPathName() : juce::String()));
    states.push_back (stateWithRandomParameters (5, dir.getChildFile ("missing.wav").getFullPathName()));
    states.push_back (stateWithRandomParameters (6));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, badSamples { 0 };
    std::thread audio ([&]
    {
        testsupport::BassSignal bass (48000.0);
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        for (int block = 0; ! stop.load() || block < 20; ++block)
        {
            for (int j = 0; j < 128; ++j)
            {
                const float x = bass.next();
                buffer.setSample (0, j, x);
                buffer.setSample (1, j, x);
            }
            midi.clear();
            if (block % 8 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 30 + block % 24, (juce::uint8) 100), 5);
            if (block % 8 == 4)
                midi.addEvent (juce::MidiMessage::noteOff (1, 30 + (block - 4) % 24), 5);
            p.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int j = 0; j < 128; ++j)
                    if (! std::isfinite (buffer.getSample (c, j)))
                        badSamples.fetch_add (1);
            blocks.fetch_add (1);
        }
    });

    constexpr int rounds = 60;
    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        p.setStateInformation (states[(size_t) round % states.size()].getData(), (int) states[(size_t) round % states.size()].getSize());
        applySceneIfPresent (p, round % 10);
        useSnapshotsIfPresent (p, round % 10);
        if (round % 10 == 0)
            loadCustomCabinetIfPresent (p, impulses[(round / 10) % 2]);
        p.setStateInformation (saved.getData(), (int) saved.getSize());
        // Give the audio thread room to run between rounds, as a user's clicks do;
        // a chosen cabinet file is accepted on the message thread meanwhile.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // The last state loaded is the one in force.
    const auto& last = states.back();
    p.setStateInformation (last.getData(), (int) last.getSize());
    stop = true;
    audio.join();

    KelzorAudioProcessor reference;
    reference.setStateInformation (last.getData(), (int) last.getSize());
    EXPECT_EQ (plainValues (p), plainValues (reference));
    EXPECT_GE (blocks.load(), 20);
    EXPECT_EQ (badSamples.load(), 0);
    dir.deleteRecursively();
}
