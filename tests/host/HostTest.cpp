/*
 * Hosts the built VST3 bundle through the framework's VST3 format and checks what a host sees: the
 * description, instance properties, every parameter against the expected table, bus layouts,
 * finite output across rates and block sizes, and a state round trip. bundlePath feeds describe,
 * which feeds load. Each test creates its own instances.
 */
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ParameterIds.h"

namespace
{
juce::String bundlePath()
{
    // The binary sits at KESTRAMON.vst3/Contents/<arch>/KESTRAMON.so.
    return juce::File (KESTRAMON_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
}

// Takes the first type found; with none it returns an empty description, so load fails and reports
// the framework's error.
juce::PluginDescription describe()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath());
    return types.isEmpty() ? juce::PluginDescription() : *types[0];
}

// A failed load is recorded without stopping the test and nullptr is returned, so callers ASSERT
// on the result before using it.
std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int block = 512)
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describe(), rate, block, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

struct Expected
{
    const char* name;
    float min, max, def; // plain values; choices: index range
    int steps;           // legal values the host is told of; 0: continuous to the host, snapped inside
};

// Inverts the host-side normalisation: Tone uses a power curve with exponent 1/0.35 and the others
// are linear. For Tone, 0.5 gives about 120 + 7880 × 0.138 ≈ 1207. For Output, 0.5 gives -9.
float plainOf (const Expected& e, float normalised, bool isCutoff)
{
    if (isCutoff)
        return e.min + (e.max - e.min) * std::pow (normalised, 1.0f / 0.35f);
    return e.min + (e.max - e.min) * normalised;
}

// Names, ranges, defaults and step counts in host order.
const Expected expected[numParameters] = {
    { "Mode", 0, 2, 0, 3 }, { "Character", 0, 3, 0, 4 }, { "GRIT", 0, 1, 0, 0 }, { "SOUL", 0, 1, 0.78f, 0 },
    { "CHAOS", 0, 1, 0.55f, 0 }, { "POWER", 0, 1, 0.55f, 0 }, { "Tone", 120, 8000, 1800, 0 },
    { "Output", -24, 6, -4, 0 }, { "Input", -24, 18, 0, 0 }, { "Sub Mix", 0, 1, 0.35f, 0 },
    { "Attack Keep", 0, 1, 0.8f, 0 }, { "Gate", -80, -30, -62, 0 }, { "Tracking", 0, 1, 0.68f, 0 },
    { "Sub Octave", 0, 2, 1, 3 }, { "EQ Sub", -12, 12, 0, 0 }, { "EQ Body", -12, 12, 0, 0 },
    { "EQ Low Mid", -12, 12, 0, 0 }, { "EQ Presence", -12, 12, 0, 0 }, { "EQ Air", -12, 12, 0, 0 },
    { "VARN Engine", 0, 4, 0, 5 }, { "Texture", 0, 1, 0.5f, 0 }, { "Weight", 0, 1, 0.55f, 0 },
    { "Motion", 0, 1, 0.25f, 0 }, { "Space", 0, 1, 0.2f, 0 }, { "Blend", 0, 1, 0.8f, 0 },
    { "DNA Type", 0, 9, 0, 10 }, { "Octaver On", 0, 1, 1, 2 }, { "Drive On", 0, 1, 1, 2 },
    { "Filter On", 0, 1, 1, 2 }, { "Chorus On", 0, 1, 1, 2 }, { "Synth Layer On", 0, 1, 1, 2 },
    { "Space On", 0, 1, 1, 2 }, { "Cab IR On", 0, 1, 1, 2 }, { "Octaver Mix", 0, 1, 0.42f, 0 },
    { "Drive Mix", 0, 1, 0.52f, 0 }, { "Filter Mix", 0, 1, 0.38f, 0 }, { "Chorus Mix", 0, 1, 0.34f, 0 },
    { "Synth Layer Mix", 0, 1, 0.34f, 0 }, { "Space Mix", 0, 1, 0.25f, 0 }, { "Cab IR Mix", 0, 1, 0.58f, 0 },
    { "Cabinet IR", 0, 5, 0, 6 },
};
} // namespace

TEST (Host, SeesTheIdentity)
{
    const auto d = describe();
    EXPECT_EQ (d.name, "KESTRAMON");
    EXPECT_EQ (d.manufacturerName, "Varn Audio");
    EXPECT_EQ (d.version, "1.0.4");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_TRUE (d.category.contains ("Fx")) << d.category;
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "KESTRAMON");
    EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 0.5);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());
}

TEST (Host, SeesFortyOneParametersThenBypass)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto& params = instance->getParameters();
    // At least one entry beyond the plug-in's own parameters is required, because the bypass must
    // follow them.
    ASSERT_GE (params.size(), numParameters + 1);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& e = expected[i];
        auto* p = params[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (p->getName (100), juce::String (e.name));
        EXPECT_TRUE (p->isAutomatable());
        // Tone is the only entry on a skewed curve, so it gets its own step, tolerance and
        // normalisation.
        const bool isCutoff = juce::String (e.name) == "Tone";
        if (e.steps > 0)
        {
            EXPECT_EQ (p->getNumSteps(), e.steps);
        }
        else
        {
            // The wrapper shows floats as continuous; the plug-in snaps what it is given,
            // which the host sees in the value's text.
            const float step = isCutoff ? 1.0f : 0.01f;
            // The target sits 37% into the range plus a quarter step, so it is off the grid and
            // must round down. For Output this gives -12.8974, which snaps to -12.90. For Tone it
            // gives 3035.86, which snaps to 3036.
            const float target = e.min + 0.37f * (e.max - e.min) + 0.26f * step;
            // The 0.35 exponent is the inverse of plainOf's curve, so the plug-in sees the target
            // plain value.
            const float normalised = isCutoff ? std::pow ((target - e.min) / (e.max - e.min), 0.35f)
                                              : (target - e.min) / (e.max - e.min);
            const float snapped = e.min + step * std::round ((target - e.min) / step);
            EXPECT_EQ (p->getText (normalised, 100), juce::String (snapped, isCutoff ? 0 : 2));
        }
        // Tone's curve stretches float error across its 7880-wide range, hence the half-unit
        // tolerance.
        EXPECT_NEAR (plainOf (e, p->getDefaultValue(), isCutoff), e.def, isCutoff ? 0.5f : 1e-4f);
        // A fresh instance's current value must already equal the default.
        EXPECT_NEAR (plainOf (e, p->getValue(), isCutoff), e.def, isCutoff ? 0.5f : 1e-4f);
    }

    EXPECT_EQ (params[numParameters]->getName (100), "Bypass");
    // These check the text at the ends of the choice ranges: index 0 of Mode, and the last entry
    // of VARN Engine (19) and Cabinet IR (40).
    EXPECT_EQ (params[0]->getText (0.0f, 100), "LIVE");
    EXPECT_EQ (params[19]->getText (1.0f, 100), "N.I.N.A.");
    EXPECT_EQ (params[40]->getText (1.0f, 100), "CUSTOM WAV");
}

TEST (Host, AcceptsMonoInputButNotMonoOutput)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    using Set = juce::AudioChannelSet;
    juce::AudioProcessor::BusesLayout monoIn, monoOut;
    monoIn.inputBuses.add (Set::mono());
    monoIn.outputBuses.add (Set::stereo());
    monoOut.inputBuses.add (Set::stereo());
    monoOut.outputBuses.add (Set::mono());
    // Mono input into stereo output is accepted and stereo into mono output is refused, both in
    // the query and in the actual layout change.
    EXPECT_TRUE (instance->checkBusesLayoutSupported (monoIn));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (monoOut));
    EXPECT_TRUE (instance->setBusesLayout (monoIn));
    EXPECT_FALSE (instance->setBusesLayout (monoOut));
}

TEST (Host, ProcessesEveryRateAndBlockSizeToFiniteOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // Each rate gets a fresh instance announced at 4096, and no block below exceeds that size.
        auto instance = load (rate, 4096);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (rate, 4096);
        juce::Random random (7);
        double phase = 0;
        // Odd and tiny sizes are included, and each size repeats four times so any state carried
        // across blocks is exercised.
        for (int blockSize : { 1, 2, 7, 64, 100, 512, 1000, 4096 })
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int repeat = 0; repeat < 4; ++repeat)
            {
                for (int i = 0; i < blockSize; ++i, phase += 0.01)
                {
                    // A 0.5-amplitude sine advancing 0.01 rad per sample, kept continuous across
                    // blocks by phase, plus ±0.025 of seeded noise, identical on both channels.
                    const float x = 0.5f * (float) std::sin (phase) + 0.05f * (random.nextFloat() - 0.5f);
                    buffer.setSample (0, i, x);
                    buffer.setSample (1, i, x);
                }
                juce::MidiBuffer midi;
                instance->processBlock (buffer, midi);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << rate << " Hz, block " << blockSize;
            }
        }
        instance->releaseResources();
    }
}

TEST (Host, StateSavedByOneInstanceRestoresIntoAnother)
{
    auto a = load();
    auto b = load();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);

    juce::Random random (42);
    // Only the plug-in's own parameters are randomised; the bypass is left alone.
    for (int i = 0; i < numParameters; ++i)
        a->getParameters()[i]->setValueNotifyingHost (random.nextFloat());

    juce::MemoryBlock state;
    a->getStateInformation (state);
    ASSERT_GT (state.getSize(), 9u);
    // b's parameters were never touched, so any match afterwards comes from the restored state.
    b->setStateInformation (state.getData(), (int) state.getSize());

    // The host caches what it sent; the plug-in's texts show the values it holds.
    for (int i = 0; i < numParameters; ++i)
    {
        auto* from = a->getParameters()[i];
        auto* to = b->getParameters()[i];
        EXPECT_EQ (to->getText (to->getValue(), 100), from->getText (from->getValue(), 100)) << expected[i].name;
    }
}
