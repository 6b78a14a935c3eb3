#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ParameterIds.h"

// A host reaches snapshots only through the plug-in's state: it saves and
// restores the bytes without knowing what they hold. Capturing, recalling and
// the adaptive core are reached from the plug-in's own editor, not through any
// VST3 interface, so what a host can pin is that the records travel intact.
namespace
{
juce::PluginDescription describeBundle()
{
    // The binary sits at KESTRAMON.vst3/Contents/<arch>/KESTRAMON.so.
    const auto bundle = juce::File (KESTRAMON_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    return types.isEmpty() ? juce::PluginDescription() : *types[0];
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describeBundle(), 48000.0, 512, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The host wraps the component's bytes in its own XML; inside them the
// plug-in's state block is followed by the framework's private data.
struct HostState
{
    std::unique_ptr<juce::XmlElement> wrapper;
    std::unique_ptr<juce::XmlElement> document;
    juce::MemoryBlock privateTail;

    static HostState from (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock bytes;
        instance.getStateInformation (bytes);
        HostState s;
        s.wrapper = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
        if (s.wrapper == nullptr || s.wrapper->getChildByName ("IComponent") == nullptr)
            return s;

        juce::MemoryBlock component;
        component.fromBase64Encoding (s.wrapper->getChildByName ("IComponent")->getAllSubText());
        s.document = juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
        if (component.getSize() >= 8)
        {
            const auto blockSize = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4) + 9;
            if (blockSize <= component.getSize())
                s.privateTail.append (static_cast<const char*> (component.getData()) + blockSize, component.getSize() - blockSize);
        }
        return s;
    }

    void restoreInto (juce::AudioPluginInstance& instance) const
    {
        juce::MemoryBlock component;
        juce::AudioProcessor::copyXmlToBinary (*document, component);
        component.append (privateTail.getData(), privateTail.getSize());

        auto* element = wrapper->getChildByName ("IComponent");
        element->deleteAllTextElements();
        element->addTextElement (component.toBase64Encoding());

        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (*wrapper, bytes);
        instance.setStateInformation (bytes.getData(), (int) bytes.getSize());
    }
};

// A record as a capture writes it, with every parameter at a value of its own.
std::unique_ptr<juce::XmlElement> makeSnapshot (int slot, const char* name)
{
    auto snapshot = std::make_unique<juce::XmlElement> ("Snapshot");
    snapshot->setAttribute ("slot", slot);
    snapshot->setAttribute ("name", name);
    snapshot->setAttribute ("capturedAt", "2024-05-06T07:08:09.123+02:00");
    snapshot->setAttribute ("lowFocus", 0.75);
    snapshot->setAttribute ("stability", 64.0);
    snapshot->setAttribute ("noiseFloor", -71.5);
    snapshot->setAttribute ("pitch", 41.25);
    for (int i = 0; i < numParameters; ++i)
        snapshot->setAttribute (snapshotParameterIds[i], i == 0 ? 2.0 : 0.01 * (i + 1));
    return snapshot;
}
} // namespace

TEST (SnapshotHost, SnapshotsAndTheAdaptiveCoreSwitchSurviveTheHostsSaveAndLoad)
{
    auto a = loadPlugin();
    auto b = loadPlugin();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);

    // A project saved with two captured slots, the adaptive core switched off.
    auto saved = HostState::from (*a);
    ASSERT_NE (saved.document, nullptr);
    ASSERT_FALSE (saved.privateTail.isEmpty());
    saved.document->setAttribute ("activeCognitiveSnapshot", 6);
    saved.document->setAttribute ("varnifyEnabled", 0);
    auto* snapshots = saved.document->createNewChildElement ("CognitiveSnapshots");
    snapshots->addChildElement (makeSnapshot (2, "VINTAGE 74").release());
    snapshots->addChildElement (makeSnapshot (6, "CYBER BASS").release());

    std::vector<juce::String> parameterTexts;
    for (int i = 0; i < numParameters; ++i)
        parameterTexts.push_back (a->getParameters()[i]->getCurrentValueAsText());

    saved.restoreInto (*b);
    const auto reopened = HostState::from (*b);
    ASSERT_NE (reopened.document, nullptr);

    const auto* travelled = reopened.document->getChildByName ("CognitiveSnapshots");
    ASSERT_NE (travelled, nullptr);
    EXPECT_TRUE (travelled->isEquivalentTo (snapshots, false));
    EXPECT_EQ (reopened.document->getIntAttribute ("activeCognitiveSnapshot"), 6);
    EXPECT_FALSE (reopened.document->getBoolAttribute ("varnifyEnabled", true));

    // Restoring the project restores the parameters it saved; no snapshot is
    // recalled on the host's behalf.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (b->getParameters()[i]->getCurrentValueAsText(), parameterTexts[(size_t) i]) << snapshotParameterIds[i];
}
