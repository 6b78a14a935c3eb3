#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"
#include "support/Graveyard.h"
#include "support/HostileRun.h"

// The hostile-input matrix through processBlock. It is not the full cross
// product: every rate gets a fixed and a varying block size, two rates get every
// block size, and every value of every choice parameter (mode, engine, DNA type,
// cabinet, octave, character and whatever is added later) gets a run of its own
// with every other parameter automated at random. See HostileRun.h for what
// counts as a failure.
namespace
{
using testsupport::Burst;
using testsupport::HostileCase;
using testsupport::HostileRun;

struct Instances
{
    explicit Instances (bool stereoInput)
    {
        for (auto* p : { &hostile, &twin })
        {
            auto layout = p->getBusesLayout();
            layout.inputBuses.getReference (0) = stereoInput ? juce::AudioChannelSet::stereo()
                                                             : juce::AudioChannelSet::mono();
            EXPECT_TRUE (p->setBusesLayout (layout));
        }
    }
    KelzorAudioProcessor hostile, twin;
};

using Graveyard = testsupport::Graveyard<Instances>;

std::string runCase (Graveyard& graveyard, const HostileCase& c,
                     const std::vector<Burst>& bursts = testsupport::allBursts())
{
    auto& instances = graveyard.keep (std::make_unique<Instances> (c.stereoInput));
    HostileRun run (instances.hostile, instances.twin, c);
    return run.run (bursts).failure;
}

int indexOf (juce::AudioProcessor& processor, const juce::AudioProcessorParameter* p)
{
    return processor.getParameters().indexOf (const_cast<juce::AudioProcessorParameter*> (p));
}
} // namespace

TEST (HostileInput, EveryRateWithFixedAndVaryingBlockSizes)
{
    Graveyard graveyard;
    unsigned seed = 1;
    for (size_t r = 0; r < testsupport::hostileRates().size(); ++r)
    {
        const double rate = testsupport::hostileRates()[r];
        HostileCase fixed;
        fixed.sampleRate = rate;
        fixed.announcedBlockSize = fixed.minBlockSize = fixed.maxBlockSize = 128;
        fixed.stereoInput = r % 2 == 0;
        fixed.seed = seed++;
        EXPECT_EQ (runCase (graveyard, fixed), "");

        // Sizes that change every block, up to twice the announced size; two bursts
        // keep the matrix short.
        HostileCase varying = fixed;
        varying.announcedBlockSize = 512;
        varying.minBlockSize = 1;
        varying.maxBlockSize = 1024;
        varying.stereoInput = ! fixed.stereoInput;
        varying.seed = seed++;
        EXPECT_EQ (runCase (graveyard, varying, { Burst::sparseNan, Burst::loud }), "");
    }
}

TEST (HostileInput, EveryBlockSize)
{
    Graveyard graveyard;
    struct Row { double rate; int announced; int blocks; bool stereo; };
    // Tiny blocks cost the most per second of audio: they get two bursts.
    const Row rows[] = {
        { 44100, 1, 1, true },      { 48000, 7, 7, false },      { 44100, 64, 64, false },
        { 48000, 512, 512, true },  { 44100, 4096, 4096, true }, { 48000, 8192, 8192, false },
        // Far more than announced: the whole work buffer in one block.
        { 48000, 64, 8192, true },
    };
    unsigned seed = 100;
    for (const auto& row : rows)
    {
        HostileCase c;
        c.sampleRate = row.rate;
        c.announcedBlockSize = row.announced;
        c.minBlockSize = c.maxBlockSize = row.blocks;
        c.stereoInput = row.stereo;
        c.seed = seed++;
        EXPECT_EQ (row.blocks < 64 ? runCase (graveyard, c, { Burst::nan, Burst::loud }) : runCase (graveyard, c), "");
    }
}

TEST (HostileInput, SingleChannelBuffer)
{
    Graveyard graveyard;
    // A host that hands a stereo-configured plug-in a one-channel buffer.
    HostileCase c;
    c.bufferChannels = 1;
    c.minBlockSize = 1;
    c.maxBlockSize = 700;
    c.seed = 200;
    EXPECT_EQ (runCase (graveyard, c), "");
}

TEST (HostileInput, EveryChoiceValueWithEverythingElseAutomated)
{
    Graveyard graveyard;
    KelzorAudioProcessor probe;
    const auto choices = testsupport::choiceParameters (probe);
    ASSERT_FALSE (choices.empty());

    unsigned seed = 300;
    for (auto* choice : choices)
    {
        const int parameterIndex = indexOf (probe, choice);
        for (int value = 0; value < choice->choices.size(); ++value)
        {
            HostileCase c;
            // Tiny blocks are the block-size test's job; here they would only cost time.
            c.sampleRate = 48000;
            c.announcedBlockSize = 512;
            c.minBlockSize = 16;
            c.maxBlockSize = 512;
            c.heldParameterIndex = parameterIndex;
            c.seed = seed++;

            auto& instances = graveyard.keep (std::make_unique<Instances> (true));
            for (auto* p : { &instances.hostile, &instances.twin })
                testsupport::setChoice (*testsupport::findChoice (*p, choice->getParameterID()), value);
            HostileRun run (instances.hostile, instances.twin, c);
            EXPECT_EQ (run.run ({ Burst::sparseNan, Burst::loud }).failure, "")
                << choice->getParameterID() << " = " << choice->choices[value];
        }
    }
}
