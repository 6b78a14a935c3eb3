/*
 * Checks the processor's saved-state block and its loading. Saving yields a four-byte magic word,
 * a little-endian length, the XML text and a closing zero byte, and a second processor loaded from
 * it gets the same parameters and learned profile. Malformed, oversized or too deeply nested
 * blocks must leave the document, parameters and learned profile as they were. Learned keys are
 * clamped, missing ones clear the profile, and non-finite stored values fall back to defaults.
 * StateBlock::nestingDepth counts only element tags.
 */
#include "ProcessorFixture.h"
#include "engine/StateBlock.h"

using namespace testing_support;

namespace
{
// Returns exactly what a host would store for the processor.
juce::MemoryBlock stateOf (KelzorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// A state block around arbitrary text, with the length field the framework writes.
juce::MemoryBlock blockAround (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) StateBlock::magic);
    // The length counts UTF-8 bytes rather than characters and leaves out the zero byte written
    // next, as the first test requires of a saved block.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

// Comparing the serialized tree catches changes to non-parameter properties as well as to
// parameter values.
juce::String documentText (KelzorAudioProcessor& p)
{
    return p.apvts.copyState().toXmlString();
}

// Values are read in snapshotParameterIds order, so two vectors compare element by element.
std::vector<float> allValues (KelzorAudioProcessor& p)
{
    std::vector<float> v;
    for (auto* id : snapshotParameterIds)
        v.push_back (getPlain (p, id));
    return v;
}

// Bands 0.1 to 0.5, 17.5 and -71.25 differ from the cleared values the later tests check (0, 0 and
// -90), so a reset shows.
void setLearnedProfile (KelzorAudioProcessor& p)
{
    for (int b = 0; b < 5; ++b)
        p.analysis.learnedBands[(size_t) b] = 0.1f * (float) (b + 1);
    p.analysis.learnedDynamicRange = 17.5f;
    p.analysis.learnedNoiseFloor = -71.25f;
    p.analysis.learnedProfileReady = true;
}
} // namespace

TEST (StateBlock, HasTheFrameworkLayoutAndRoundTripsIntoAnotherInstance)
{
    KelzorAudioProcessor a;
    setPlain (a, "engine", 3);
    setPlain (a, "cutoff", 2500);
    setPlain (a, "gate", -45.5f);
    setPlain (a, "chorusOn", 0);
    setLearnedProfile (a);

    const auto block = stateOf (a);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length field equals the block size less 9: four magic bytes, four length bytes and the
    // trailing zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (block.getSize() - 9));
    EXPECT_EQ (bytes[block.getSize() - 1], 0);
    // The text starts after the 8-byte header and stops before the zero byte.
    const juce::String text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) block.getSize() - 9);
    // The declaration and the root tag must be separated by a single space, with no line break.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KELZOR"));

    EXPECT_EQ ((int) a.apvts.state.getProperty ("schemaVersion"), 4);
    EXPECT_EQ ((int) a.apvts.state.getProperty ("mixLawVersion"), 2);

    KelzorAudioProcessor b;
    b.setStateInformation (block.getData(), (int) block.getSize());
    // Every parameter in the snapshot list must match, not just the four set above.
    EXPECT_EQ (allValues (b), allValues (a));
    for (int band = 0; band < 5; ++band)
        EXPECT_FLOAT_EQ (b.analysis.learnedBands[(size_t) band].load(), 0.1f * (float) (band + 1));
    EXPECT_FLOAT_EQ (b.analysis.learnedDynamicRange.load(), 17.5f);
    EXPECT_FLOAT_EQ (b.analysis.learnedNoiseFloor.load(), -71.25f);
    EXPECT_TRUE (b.analysis.learnedProfileReady.load());
}

TEST (StateBlock, EveryBadBlockLeavesTheProcessorAsItWas)
{
    KelzorAudioProcessor p;
    setPlain (p, "engine", 2);
    setPlain (p, "texture", 0.9f);
    setLearnedProfile (p);
    const auto good = stateOf (p);
    const juce::String goodText = juce::String::fromUTF8 ((const char*) good.getData() + 8, (int) good.getSize() - 9);

    // Built in one go: appending a piece at a time copies the whole string each time.
    const auto deep = juce::String::repeatedString ("<a>", 100000);
    // Inside the KELZOR root these 64 elements make 65 levels, one over the limit; 40 levels load
    // in the next test.
    const auto sixtyFive = juce::String::repeatedString ("<a>", 64) + juce::String::repeatedString ("</a>", 64);

    auto withHeader = [] (juce::uint32 magic, juce::uint32 length, const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) magic);
        out.writeInt ((int) length);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
        out.flush();
        return block;
    };

    struct Case { const char* what; juce::MemoryBlock block; };
    std::vector<Case> cases;
    // An empty block and a header with no text must both be refused before any parsing.
    cases.push_back ({ "empty", {} });
    cases.push_back ({ "eight bytes", juce::MemoryBlock (good.getData(), 8) });
    cases.push_back ({ "wrong magic", withHeader (0x21324357, (juce::uint32) goodText.getNumBytesAsUTF8(), goodText) });
    cases.push_back ({ "length zero", withHeader (StateBlock::magic, 0, goodText) });
    // Read as a signed int this length is negative.
    cases.push_back ({ "length with top bit", withHeader (StateBlock::magic, 0x80000010u, goodText) });
    cases.push_back ({ "not XML", blockAround ("this is not xml at all") });
    cases.push_back ({ "other root type", blockAround ("<OTHER><PARAM id=\"engine\" value=\"4\"/></OTHER>") });
    // Left unclosed, so refusal has to come from the depth limit rather than a parse error.
    cases.push_back ({ "nesting of 100000", blockAround ("<KELZOR>" + deep) });
    cases.push_back ({ "nesting of 65", blockAround ("<KELZOR>" + sixtyFive + "</KELZOR>") });
    cases.push_back ({ "text above 16 MiB", blockAround ("<KELZOR a=\"" + juce::String::repeatedString ("x", 16 * 1024 * 1024) + "\"/>") });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = documentText (p);
        const auto valuesBefore = allValues (p);
        // Every case goes to the same processor, and the snapshot is taken again each time, so a
        // case that changed anything is reported under its own trace.
        p.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_EQ (documentText (p), before);
        EXPECT_EQ (allValues (p), valuesBefore);
        // The learned profile survives each refusal as well as the parameters.
        EXPECT_TRUE (p.analysis.learnedProfileReady.load());
        EXPECT_FLOAT_EQ (p.analysis.learnedDynamicRange.load(), 17.5f);
    }
}

TEST (StateBlock, ModerateNestingAndALengthBeyondTheDataStillLoad)
{
    KelzorAudioProcessor p;
    juce::String nested = "<KELZOR><PARAM id=\"engine\" value=\"4\"/>";
    for (int i = 0; i < 40; ++i) nested << "<x>";
    for (int i = 0; i < 40; ++i) nested << "</x>";
    nested << "</KELZOR>";
    // The root plus 40 nested x elements gives 41 levels, within the limit of 64.
    auto block = blockAround (nested);
    // Claim more text than the block holds: the text is cut to the data.
    auto* length = static_cast<char*> (block.getData()) + 4;
    const juce::uint32 longer = (juce::uint32) nested.getNumBytesAsUTF8() + 1000;
    std::memcpy (length, &longer, 4);

    p.setStateInformation (block.getData(), (int) block.getSize());
    // Value 4 comes from the PARAM element, so the cut text was still parsed in full.
    EXPECT_EQ ((int) getPlain (p, "engine"), 4);
}

TEST (StateBlock, LearnedKeysAreClampedAndMissingOnesClearTheProfile)
{
    KelzorAudioProcessor p;
    setLearnedProfile (p);
    // Band 2 is above 1, the noise floor below -120 and the dynamic range above 48, so each
    // exercises a clamp; the other bands are absent.
    auto block = blockAround ("<KELZOR learnedBand2=\"1.7\" learnedNoiseFloor=\"-200\" varnifyBlendBeforeBypass=\"0\""
                              " learnedDynamicRange=\"60\"/>");
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (p.analysis.learnedBands[2].load(), 1.0f);
    // Band 0 is missing from the block, so it is cleared to 0 rather than keeping its earlier 0.1.
    EXPECT_FLOAT_EQ (p.analysis.learnedBands[0].load(), 0.0f);
    EXPECT_FLOAT_EQ (p.analysis.learnedNoiseFloor.load(), -120.0f);
    EXPECT_FLOAT_EQ (p.analysis.learnedDynamicRange.load(), 48.0f);
    EXPECT_FLOAT_EQ (p.varnifyBlendBeforeBypass, 0.05f);
    // With bands missing the profile is not treated as ready, even though some learned keys were
    // present.
    EXPECT_FALSE (p.analysis.learnedProfileReady.load());

    auto bare = blockAround ("<KELZOR/>");
    setLearnedProfile (p);
    p.setStateInformation (bare.getData(), (int) bare.getSize());
    for (int b = 0; b < 5; ++b)
        EXPECT_FLOAT_EQ (p.analysis.learnedBands[(size_t) b].load(), 0.0f);
    EXPECT_FLOAT_EQ (p.analysis.learnedDynamicRange.load(), 0.0f);
    // With no learned keys the values fall back to 0 bands, 0 dynamic range and a -90 noise floor,
    // and the blend to 0.8.
    EXPECT_FLOAT_EQ (p.analysis.learnedNoiseFloor.load(), -90.0f);
    EXPECT_FALSE (p.analysis.learnedProfileReady.load());
    EXPECT_FLOAT_EQ (p.varnifyBlendBeforeBypass, 0.8f);
}

TEST (StateBlock, NonFiniteStoredValuesLoadAsDefaults)
{
    KelzorAudioProcessor p;
    setPlain (p, "texture", 0.9f);
    setPlain (p, "output", 3.0f);
    auto block = blockAround ("<KELZOR learnedNoiseFloor=\"nan\" learnedBand1=\"inf\" varnifyBlendBeforeBypass=\"-inf\">"
                              "<PARAM id=\"texture\" value=\"nan\"/><PARAM id=\"output\" value=\"inf\"/>"
                              "<PARAM id=\"engine\" value=\"2\"/></KELZOR>");
    p.setStateInformation (block.getData(), (int) block.getSize());
    // texture and output were set away from their defaults first, so 0.5 and -4 can only come from
    // the non-finite fallback.
    EXPECT_FLOAT_EQ (getPlain (p, "texture"), 0.5f);
    EXPECT_FLOAT_EQ (getPlain (p, "output"), -4.0f);
    EXPECT_EQ ((int) getPlain (p, "engine"), 2);
    EXPECT_FLOAT_EQ (p.analysis.learnedNoiseFloor.load(), -90.0f);
    EXPECT_FLOAT_EQ (p.analysis.learnedBands[1].load(), 0.0f);
    EXPECT_FLOAT_EQ (p.varnifyBlendBeforeBypass, 0.8f);

    // Playing a block after the load shows that the restored values keep the audio finite.
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    buffer.setSample (0, 0, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
}

TEST (StateBlock, NestingDepthCountsElementsOnly)
{
    struct Case { const char* text; int depth; };
    // Siblings do not add depth: a holds b and c, c holds d, giving 3.
    for (const auto& c : { Case { "<a><b/><c><d></d></c></a>", 3 },
                           Case { "<?xml version=\"1.0\"?> <a x=\"<b><c>\"><!-- <d><e> --><![CDATA[<f>]]></a>", 1 },
                           Case { "<a/><b/>", 1 },
                           Case { "plain text", 0 } })
        EXPECT_EQ (StateBlock::nestingDepth (c.text, std::strlen (c.text), 64), c.depth) << c.text;
}
