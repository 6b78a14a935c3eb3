/*
 * Tests saving and loading a preset end to end, under a temporary home folder. The presets folder
 * is Documents/KESTRAMON Presets in that home and is created only on request.
 * UserPresetWriter::save writes the processor's state block, unchanged, to the .kelzorpreset form
 * of the chosen name. Loading that file into a new processor brings back every parameter, both
 * snapshots with the active one, and the interface properties, leaving a state block identical
 * byte for byte.
 */
#include "ProcessorFixture.h"
#include "UserPresetTestSupport.h"
#include "engine/ParameterIds.h"
#include "engine/StateBlock.h"
#include "ui/editor/UserPresetLoader.h"
#include "ui/editor/UserPresetLocation.h"
#include "ui/editor/UserPresetWriter.h"

using namespace testing_support;
using userpreset_testing::ScopedTemporaryHome;

namespace
{
// Serialises the processor's whole state into a block.
juce::MemoryBlock stateOf (KelzorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Plain values in the order of snapshotParameterIds, so two processors can be compared as whole
// vectors.
std::vector<float> allValues (KelzorAudioProcessor& p)
{
    std::vector<float> v;
    for (auto* id : snapshotParameterIds)
        v.push_back (getPlain (p, id));
    return v;
}

// Moves every parameter well away from its default, towards the far end of its range.
void moveEveryParameterFromItsDefault (KelzorAudioProcessor& p)
{
    for (auto* id : snapshotParameterIds)
    {
        auto* param = p.apvts.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        const auto normalisedDefault = param->getDefaultValue();
        // 0.83 or 0.17 normalised, whichever lies on the far side of the default.
        param->setValueNotifyingHost (normalisedDefault < 0.5f ? 0.83f : 0.17f);
        // Confirms that each value has really moved, so the later equality with a fresh processor
        // cannot hold by chance.
        EXPECT_NE (getPlain (p, id), param->convertFrom0to1 (normalisedDefault)) << id;
    }
}
} // namespace

TEST (UserPresetRoundTrip, PresetsFolderIsCreatedInTheDocumentsFolderOfHome)
{
    ScopedTemporaryHome home;
    const auto expected = home.home.getChildFile ("Documents").getChildFile ("KESTRAMON Presets");

    EXPECT_EQ (UserPresetLocation::folder(), expected);
    // folder() only names the path and does not create it.
    EXPECT_FALSE (expected.exists());
    // createFolder makes the folder and returns it; a second call returns the same existing
    // folder.
    EXPECT_EQ (UserPresetLocation::createFolder(), expected);
    EXPECT_TRUE (expected.isDirectory());
    // A second call finds it there.
    EXPECT_EQ (UserPresetLocation::createFolder(), expected);
    EXPECT_TRUE (expected.isDirectory());
}

TEST (UserPresetRoundTrip, RestoresParametersSnapshotsAndInterfaceSettingsInAFreshProcessor)
{
    ScopedTemporaryHome home;

    KelzorAudioProcessor a;
    moveEveryParameterFromItsDefault (a);
    // Snapshot 2 holds the moved values; engine and cutoff then change before snapshot 7, so the
    // two snapshots differ, and 7 is the last one captured.
    a.captureCognitiveSnapshot (2);
    setPlain (a, "engine", 4);
    setPlain (a, "cutoff", 1234);
    a.captureCognitiveSnapshot (7);
    a.apvts.state.setProperty ("uiLanguage", "pt-BR", nullptr);
    a.apvts.state.setProperty ("uiTooltipsEnabled", false, nullptr);
    a.apvts.state.setProperty ("uiTunerDisplayEnabled", false, nullptr);

    // The chosen name has no extension, so the file lands at bass.kelzorpreset and nothing is
    // created under the plain name.
    const auto chosen = UserPresetLocation::createFolder().getChildFile ("bass");
    ASSERT_EQ (UserPresetWriter::save (a, chosen), UserPresetOutcome::saved);
    const auto file = chosen.getSiblingFile ("bass.kelzorpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_FALSE (chosen.exists());

    // The file is the state block itself: magic, length of the text, text, zero.
    juce::MemoryBlock content;
    ASSERT_TRUE (file.loadFileAsData (content));
    EXPECT_EQ (content, stateOf (a));
    // Layout: 4 bytes of magic, 4 bytes of little-endian length, the text, and one zero byte, so
    // the text length is the size minus 9.
    const auto* bytes = static_cast<const juce::uint8*> (content.getData());
    ASSERT_GT (content.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), StateBlock::magic);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (content.getSize() - 9));
    EXPECT_EQ (bytes[content.getSize() - 1], 0);

    KelzorAudioProcessor b;
    // The new processor differs before the load, so equality afterwards shows that the load did
    // the work.
    ASSERT_NE (allValues (b), allValues (a));
    ASSERT_EQ (UserPresetLoader::load (b, file), UserPresetOutcome::loaded);

    EXPECT_EQ (allValues (b), allValues (a));
    const auto snapshotsA = a.apvts.state.getChildWithName ("CognitiveSnapshots");
    const auto snapshotsB = b.apvts.state.getChildWithName ("CognitiveSnapshots");
    ASSERT_TRUE (snapshotsA.isValid());
    EXPECT_EQ (snapshotsA.getNumChildren(), 2);
    EXPECT_TRUE (snapshotsB.isEquivalentTo (snapshotsA));
    // The active snapshot is restored as 7, the last one captured.
    EXPECT_EQ (b.getActiveCognitiveSnapshot(), 7);
    EXPECT_EQ (b.apvts.state.getProperty ("uiLanguage").toString(), "pt-BR");
    EXPECT_FALSE ((bool) b.apvts.state.getProperty ("uiTooltipsEnabled", true));
    EXPECT_FALSE ((bool) b.apvts.state.getProperty ("uiTunerDisplayEnabled", true));
    EXPECT_EQ (stateOf (b), stateOf (a));

    // The restored snapshots recall the values they were captured with.
    b.recallCognitiveSnapshot (7);
    EXPECT_FLOAT_EQ (getPlain (b, "cutoff"), 1234.0f);
    EXPECT_FLOAT_EQ (getPlain (b, "engine"), 4.0f);
    b.recallCognitiveSnapshot (2);
    EXPECT_NE (getPlain (b, "cutoff"), 1234.0f);
}
