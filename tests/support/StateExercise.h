#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"

namespace testsupport
{
// One round of what a host does with a state block it was handed: load it into a
// running processor, play a few blocks (a bass line and a held note, so the
// synthesiser runs in the modes that have it), then save the state and load the
// saved block back. Shared by the state fuzzer and by the test that replays its
// corpus, so every finding reproduces in the normal suite.
class StateExercise
{
public:
    static constexpr float saneBound = 64.0f; // the bass peaks at 0.125; see HostileRun.h

    explicit StateExercise (double sampleRate = 48000.0, int blockSize = 256)
        : rate (sampleRate), block (blockSize), signal (sampleRate, 0.125f)
    {
        processor.prepareToPlay (rate, block);
        processor.getStateInformation (defaultState);
        buffer.setSize (2, block);
    }

    // Empty when all went well, otherwise what went wrong.
    std::string run (const void* data, size_t size)
    {
        // Every input starts from the same document, so a finding reproduces on its own.
        processor.setStateInformation (defaultState.getData(), (int) defaultState.getSize());
        processor.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

        // The state is read again by the next preparation (the custom cabinet path).
        if (processor.apvts.state.hasProperty ("cabCustomPath"))
            processor.prepareToPlay (rate, block);

        if (auto failure = playBlocks (4); ! failure.empty())
            return failure;

        // A block this program saved loads back to the same parameter values, and
        // saving again changes nothing. (The first load of a malformed block is not
        // held to this: the framework keeps a mangled or duplicated "PARAM" child in
        // the document as it came, and the saved block may read differently.)
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        if (saved.getSize() <= 9)
            return "the loaded state could not be saved";
        const auto once = reload (saved);
        juce::MemoryBlock savedAgain;
        processor.getStateInformation (savedAgain);
        const auto twice = reload (savedAgain);
        for (size_t i = 0; i < once.size(); ++i)
            if (once[i] != twice[i])
                return "parameter " + processor.getParameters()[(int) i]->getName (64).toStdString() + " loads as "
                       + std::to_string (once[i]) + " from a saved block and as " + std::to_string (twice[i])
                       + " after saving and loading again";

        return playBlocks (2);
    }

    KelzorAudioProcessor processor;
    juce::MemoryBlock defaultState;

private:
    std::vector<float> reload (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (defaultState.getData(), (int) defaultState.getSize());
        processor.setStateInformation (block.getData(), (int) block.getSize());
        return parameterValues();
    }

    std::vector<float> parameterValues()
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }

    std::string playBlocks (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            for (int j = 0; j < block; ++j)
            {
                const float x = signal.next();
                buffer.setSample (0, j, x);
                buffer.setSample (1, j, 0.3f * x);
            }
            midi.clear();
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);
            if (b == count - 1)
                midi.addEvent (juce::MidiMessage::noteOff (1, 40), block - 1);
            processor.processBlock (buffer, midi);

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int j = 0; j < block; ++j)
                {
                    const float y = buffer.getSample (c, j);
                    if (! std::isfinite (y) || std::abs (y) > saneBound)
                        return "output sample " + juce::String (y).toStdString() + " at channel " + std::to_string (c)
                               + ", sample " + std::to_string (j) + " of block " + std::to_string (b) + " after loading";
                }
        }
        return {};
    }

    double rate;
    int block;
    BassSignal signal;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
} // namespace testsupport
