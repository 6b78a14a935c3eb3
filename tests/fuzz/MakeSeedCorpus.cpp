#include <juce_events/juce_events.h>

#include "engine/KelzorAudioProcessor.h"

// Writes the state fuzzer's seed corpus: a real block, one with a snapshot, one
// per way a block can be refused, and the hostile shapes (deep nesting, a length
// beyond the data, non-finite numbers). Run by hand when the state format
// changes: kestramon_fuzz_seeds <directory>. File names say what the replaying
// test expects: "accept-" loads, "reject-" leaves the processor as it was,
// "hostile-" only has to be survived.
namespace
{
juce::MemoryBlock blockOf (const juce::String& text, juce::uint32 magic = 0x21324356, juce::int64 length = -1)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    const auto utf8 = text.toUTF8();
    out.writeInt ((int) (length >= 0 ? length : (juce::int64) utf8.sizeInBytes() - 1));
    out.write (utf8.getAddress(), utf8.sizeInBytes());
    return out.getMemoryBlock();
}

juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

void write (const juce::File& dir, const char* name, const juce::MemoryBlock& block)
{
    dir.getChildFile (name).replaceWithData (block.getData(), block.getSize());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File dir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    dir.createDirectory();

    // A real block, with a few parameters away from their defaults.
    KelzorAudioProcessor processor;
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (std::fmod (p->getValue() + 0.37f, 1.0f));
    juce::MemoryBlock real;
    processor.getStateInformation (real);
    write (dir, "accept-real-state.bin", real);

    // The same with one snapshot, written as the snapshot capture stores it.
    auto xml = juce::parseXML (textOf (real));
    auto* snapshots = xml->createNewChildElement ("CognitiveSnapshots");
    auto* snapshot = snapshots->createNewChildElement ("Snapshot");
    snapshot->setAttribute ("slot", 2);
    snapshot->setAttribute ("name", "VINTAGE 74");
    snapshot->setAttribute ("capturedAt", "2024-05-01T12:00:00.000+02:00");
    snapshot->setAttribute ("lowFocus", 0.8);
    snapshot->setAttribute ("stability", 72.0);
    snapshot->setAttribute ("noiseFloor", -84.0);
    snapshot->setAttribute ("pitch", 55.0);
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            snapshot->setAttribute (ranged->getParameterID(), (double) ranged->convertFrom0to1 (ranged->getValue()));
    xml->setAttribute ("activeCognitiveSnapshot", 2);
    juce::MemoryBlock withSnapshot;
    juce::AudioProcessor::copyXmlToBinary (*xml, withSnapshot);
    write (dir, "accept-with-snapshot.bin", withSnapshot);

    // A length field larger than the data is cut to the data.
    {
        auto text = textOf (real);
        write (dir, "accept-length-beyond-data.bin", blockOf (text, 0x21324356, text.getNumBytesAsUTF8() + 5000));
    }

    // Every way a block is refused.
    write (dir, "reject-eight-bytes.bin", juce::MemoryBlock (real.getData(), 8));
    write (dir, "reject-three-bytes.bin", juce::MemoryBlock (real.getData(), 3));
    write (dir, "reject-wrong-magic.bin", blockOf (textOf (real), 0x21324357));
    write (dir, "reject-zero-length.bin", blockOf (textOf (real), 0x21324356, 0));
    write (dir, "reject-top-bit-length.bin", blockOf (textOf (real), 0x21324356, 0x80000010LL));
    write (dir, "reject-not-xml.bin", blockOf ("KELZOR schemaVersion=4 <<< this is not XML"));
    write (dir, "reject-other-root.bin", blockOf (textOf (real).replace ("KELZOR", "OTHERPLUGIN")));

    // Hostile shapes.
    {
        juce::String deep ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KELZOR>");
        for (int i = 0; i < 5000; ++i) deep << "<a>";
        for (int i = 0; i < 5000; ++i) deep << "</a>";
        deep << "</KELZOR>";
        write (dir, "hostile-deep-nesting.bin", blockOf (deep));

        auto nonFinite = textOf (real);
        nonFinite = nonFinite.replace ("learnedNoiseFloor=\"", "learnedNoiseFloor=\"nan").replace ("learnedBand2=\"", "learnedBand2=\"1e999");
        nonFinite = nonFinite.replaceFirstOccurrenceOf ("value=\"", "value=\"inf").replaceFirstOccurrenceOf ("id=\"grit\" value=\"", "id=\"grit\" value=\"-1e38");
        write (dir, "hostile-non-finite-values.bin", blockOf (nonFinite));

        auto unknown = textOf (real).replace ("<PARAM id=\"mode\"", "<PARAM id=\"noSuchParameter\" value=\"3\"/><PARAM id=\"mode\" value=\"99\"/><PARAM id=\"mode\"");
        write (dir, "hostile-unknown-and-duplicate-parameters.bin", blockOf (unknown));

        write (dir, "hostile-custom-path-to-directory.bin",
               blockOf (textOf (real).replace ("<KELZOR ", "<KELZOR cabCustomPath=\"/tmp\" ")));
        // The framework counts a device as an existing file.
        write (dir, "hostile-custom-path-to-device.bin",
               blockOf (textOf (real).replace ("<KELZOR ", "<KELZOR cabCustomPath=\"/dev/zero\" ")));
    }
    return 0;
}
