/*
 * Reads every file in the fuzz corpus and regressions folders in sorted order, skipping names that
 * start with a dot. Each file goes through StateExercise, and an empty returned string means
 * nothing went wrong. Files named reject- must leave a processor's serialized tree unchanged, and
 * files named accept- must set each stored PARAM value. The last test builds blocks too large to
 * keep on disk and runs them through the same exercise.
 */
#include <gtest/gtest.h>

#include "support/StateExercise.h"

// Replays the state fuzzer's seed corpus and every input it has ever stopped on
// (tests/fuzz/regressions) through the same exercise the fuzzer runs. File names
// carry the expectation: "accept-" blocks load their parameter values, "reject-"
// blocks leave the document exactly as it was, every block is survived.
namespace
{
juce::Array<juce::File> corpusFiles()
{
    juce::Array<juce::File> files;
    for (auto* sub : { "corpus", "regressions" })
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File (KESTRAMON_FUZZ_DIR).getChildFile (sub), false, "*",
                                                                juce::File::findFiles))
            if (! entry.getFile().getFileName().startsWith ("."))
                files.add (entry.getFile());
    // Sorting fixes the order, so a failure is reported against the same file on every run.
    files.sort();
    return files;
}

juce::String documentText (KelzorAudioProcessor& p)
{
    return p.apvts.copyState().toXmlString();
}
} // namespace

TEST (StateCorpus, EveryCorpusAndRegressionInputIsSurvived)
{
    const auto files = corpusFiles();
    // An empty or misplaced corpus fails here instead of letting the other tests pass with nothing
    // checked.
    ASSERT_FALSE (files.isEmpty()) << "no corpus under " << KESTRAMON_FUZZ_DIR;
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        testsupport::StateExercise exercise;
        EXPECT_EQ (exercise.run (bytes.getData(), bytes.getSize()), "") << file.getFileName();
    }
}

TEST (StateCorpus, RefusedBlocksChangeNothing)
{
    int refused = 0;
    for (const auto& file : corpusFiles())
    {
        if (! file.getFileName().startsWith ("reject-"))
            continue;
        ++refused;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        KelzorAudioProcessor p;
        // Moving the first parameter to its top makes the state differ from defaults, so a refused
        // block that reset the processor would show.
        p.getParameters()[0]->setValueNotifyingHost (1.0f);
        const auto before = documentText (p);
        p.setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_EQ (documentText (p), before) << file.getFileName();
    }
    // At least six refusal files must exist, so the test cannot pass with none.
    EXPECT_GE (refused, 6);
}

TEST (StateCorpus, AcceptedBlocksLoadTheirParameterValues)
{
    for (const auto& file : corpusFiles())
    {
        if (! file.getFileName().startsWith ("accept-"))
            continue;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        KelzorAudioProcessor p;
        p.setStateInformation (bytes.getData(), (int) bytes.getSize());

        // The framework's own parser reads the block again to give the expected values.
        auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
        ASSERT_NE (xml, nullptr) << file.getFileName();
        int checked = 0;
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        {
            auto* target = p.apvts.getParameter (param->getStringAttribute ("id"));
            ASSERT_NE (target, nullptr) << file.getFileName();
            const float stored = (float) param->getDoubleAttribute ("value");
            // The tolerance grows with the value: a stored 2500 allows a difference of about 2.5,
            // a stored 0 allows 0.001.
            EXPECT_NEAR (target->convertFrom0to1 (target->getValue()), stored, 1.0e-3f * (1.0f + std::abs (stored)))
                << file.getFileName() << ": " << target->getParameterID();
            ++checked;
        }
        // An accepted file with no PARAM elements would check nothing, so it fails.
        EXPECT_GT (checked, 0) << file.getFileName();
    }
}

TEST (StateCorpus, OversizedAndVeryDeepBlocksAreSurvived)
{
    // Too large to commit to the corpus: built here.
    juce::MemoryBlock real;
    {
        KelzorAudioProcessor p;
        p.getStateInformation (real);
    }
    // The 8-byte header and the closing zero byte are stripped to get the XML text.
    const juce::String realText = juce::String::fromUTF8 (static_cast<const char*> (real.getData()) + 8, (int) real.getSize() - 9);

    // A 17 MiB attribute on the root pushes the text past the 16 MiB limit while the document
    // stays otherwise well formed.
    juce::String oversized = realText.replace ("<KELZOR ", "<KELZOR padding=\"" + juce::String::repeatedString ("x", 17 * 1024 * 1024) + "\" ");
    juce::String deep ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KELZOR>");
    deep << juce::String::repeatedString ("<a>", 200000) << juce::String::repeatedString ("</a>", 200000) << "</KELZOR>";

    for (const auto* text : { &oversized, &deep })
    {
        juce::MemoryOutputStream out;
        // The header is written by hand in the same layout getStateInformation produces.
        out.writeInt (0x21324356);
        out.writeInt ((int) text->getNumBytesAsUTF8());
        out << *text;
        out.writeByte (0);
        testsupport::StateExercise exercise;
        EXPECT_EQ (exercise.run (out.getData(), out.getDataSize()), "");
    }
}
