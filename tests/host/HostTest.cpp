#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

static juce::String bundlePath()
{
    // The binary sits at KESTRAMON.vst3/Contents/<arch>/KESTRAMON.so.
    return juce::File (KESTRAMON_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
}

TEST (Host, FindsBundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath());
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "KESTRAMON");
}
