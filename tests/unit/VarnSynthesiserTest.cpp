#include <gtest/gtest.h>

#include <random>

#include "engine/VarnSynthesiser.h"

// The synthesiser's own voice stealing must pick exactly the voice the
// framework's would: both play the same random stream of notes, releases and
// sustain pedal on four voices, and after every event the voices hold the same notes.
namespace
{
struct AnySound : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

// Holds its note until released, then rings for a few blocks.
struct RingingVoice : juce::SynthesiserVoice
{
    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int, float, juce::SynthesiserSound*, int) override { tail = -1; }
    void stopNote (float, bool allowTailOff) override
    {
        if (allowTailOff) tail = 3;
        else clearCurrentNote();
    }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override
    {
        if (tail > 0 && --tail == 0)
            clearCurrentNote();
    }
    int tail = -1;
};

template <typename Synth> void addVoices (Synth& s)
{
    s.addSound (new AnySound());
    for (int i = 0; i < 4; ++i)
        s.addVoice (new RingingVoice());
    s.setCurrentPlaybackSampleRate (48000.0);
}

std::vector<int> notes (juce::Synthesiser& s)
{
    std::vector<int> result;
    for (int i = 0; i < s.getNumVoices(); ++i)
        result.push_back (s.getVoice (i)->getCurrentlyPlayingNote());
    return result;
}
} // namespace

TEST (VarnSynthesiser, StealsTheSameVoicesAsTheFramework)
{
    juce::Synthesiser reference;
    VarnSynthesiser ours;
    addVoices (reference);
    addVoices (ours);

    std::mt19937 rng (7);
    juce::AudioBuffer<float> buffer (2, 16);
    int stolen = 0;
    for (int block = 0; block < 3000; ++block)
    {
        juce::MidiBuffer midi;
        const int kind = (int) (rng() % 10);
        const int note = 36 + (int) (rng() % 12);
        if (kind < 6)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        else if (kind < 9)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        else
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (rng() % 2) * 127), 0);

        const auto before = notes (reference);
        reference.renderNextBlock (buffer, midi, 0, 16);
        ours.renderNextBlock (buffer, midi, 0, 16);
        ASSERT_EQ (notes (ours), notes (reference)) << "block " << block;
        if (kind < 6 && std::find (before.begin(), before.end(), -1) == before.end())
            ++stolen;
    }
    EXPECT_GT (stolen, 100);
}
