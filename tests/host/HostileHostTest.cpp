#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/HostileRun.h"

// The hostile-input matrix again, this time through the built VST3 bundle and the
// framework's VST3 hosting, so the wrapper's own handling of buses, parameters
// and MIDI is part of what is exercised. The host's bypass stays off (a bypassed
// plug-in hands its input through, bad samples included) and the wrapper's
// MIDI-controller parameters are left to the MIDI stream. Blocks never exceed the
// announced size here: VST3 forbids it, and the framework's wrapper copies each
// block into scratch space of the announced size before the plug-in sees it.
namespace
{
using testsupport::Burst;
using testsupport::HostileCase;
using testsupport::HostileRun;

juce::String hostedBundlePath()
{
    // The binary sits at KESTRAMON.vst3/Contents/<arch>/KESTRAMON.so.
    return juce::File (KESTRAMON_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
}

struct HostedPair
{
    HostedPair (const HostileCase& c)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, hostedBundlePath());
        if (types.isEmpty())
            return;
        for (auto* slot : { &hostile, &twin })
        {
            juce::String error;
            *slot = format.createInstanceFromDescription (*types[0], c.sampleRate, c.announcedBlockSize, error);
            if (*slot == nullptr)
                return;
            auto layout = (*slot)->getBusesLayout();
            if (! layout.inputBuses.isEmpty())
                layout.inputBuses.getReference (0) = c.stereoInput ? juce::AudioChannelSet::stereo()
                                                                   : juce::AudioChannelSet::mono();
            layoutAccepted = (*slot)->setBusesLayout (layout) && layoutAccepted;
        }
    }

    bool ok() const { return hostile != nullptr && twin != nullptr && layoutAccepted; }

    // Indices the automation must not touch: the bypass and the wrapper's MIDI-controller parameters.
    std::vector<int> nonPluginParameters() const
    {
        std::vector<int> result;
        const auto& params = hostile->getParameters();
        for (int i = 0; i < params.size(); ++i)
            if (params[i] == hostile->getBypassParameter() || params[i]->getName (64).startsWith ("MIDI CC"))
                result.push_back (i);
        return result;
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> hostile, twin;
    bool layoutAccepted = true;
};

std::string runHosted (HostileCase c, const std::vector<Burst>& bursts = testsupport::allBursts())
{
    HostedPair pair (c);
    if (! pair.ok())
        return "the bundle could not be hosted with this layout";
    c.alsoHeld = pair.nonPluginParameters();
    HostileRun run (*pair.hostile, *pair.twin, c);
    return run.run (bursts).failure;
}
} // namespace

TEST (HostileHost, RatesBlockSizesAndBuses)
{
    struct Row { double rate; int announced; int minBlock; int maxBlock; bool stereo; };
    const Row rows[] = {
        { 8000, 64, 64, 64, true },       { 44100, 512, 1, 512, false }, { 48000, 7, 7, 7, true },
        { 96000, 4096, 4096, 4096, false }, { 192000, 512, 1, 512, true },
    };
    unsigned seed = 1000;
    for (const auto& row : rows)
    {
        HostileCase c;
        c.sampleRate = row.rate;
        c.announcedBlockSize = row.announced;
        c.minBlockSize = row.minBlock;
        c.maxBlockSize = row.maxBlock;
        c.stereoInput = row.stereo;
        c.seed = seed++;
        EXPECT_EQ (row.minBlock < 64 ? runHosted (c, { Burst::nan, Burst::loud }) : runHosted (c), "");
    }
}

TEST (HostileHost, EveryStepOfEveryDiscreteParameter)
{
    // The host sees choices only as stepped parameters: every step of each one
    // gets a short run with everything else automated. One pair of instances
    // serves every run (each run prepares them again), as a host keeps its plug-ins.
    HostileCase base;
    base.sampleRate = 44100;
    base.announcedBlockSize = 256;
    base.minBlockSize = 32;
    base.maxBlockSize = 256;
    HostedPair pair (base);
    ASSERT_TRUE (pair.ok());
    const auto skipped = pair.nonPluginParameters();
    const auto& params = pair.hostile->getParameters();

    unsigned seed = 2000;
    int stepped = 0;
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        const int steps = p->getNumSteps();
        if (std::find (skipped.begin(), skipped.end(), i) != skipped.end() || ! p->isDiscrete() || steps < 3 || steps > 64)
            continue;
        ++stepped;
        for (int s = 0; s < steps; ++s)
        {
            HostileCase c = base;
            c.heldParameterIndex = i;
            c.alsoHeld = skipped;
            c.seed = seed++;
            const float value = (float) s / (float) (steps - 1);
            for (auto* instance : { pair.hostile.get(), pair.twin.get() })
                testsupport::setNormalised (*instance->getParameters()[i], value);
            HostileRun run (*pair.hostile, *pair.twin, c);
            EXPECT_EQ (run.run ({ Burst::nan, Burst::loud }).failure, "") << p->getName (64) << " step " << s;
        }
    }
    EXPECT_GT (stepped, 0) << "no stepped parameter seen through the host";
}
