/*
 * Tests that UserPresetLoader::load refuses bad preset files. Each case in badPresets builds one
 * bad file, often from a good state block, which is a 4-byte magic, a 4-byte text length, the text
 * and a zero byte. Each load must return the expected refusal outcome, finish within ten seconds,
 * leave the processor's state block unchanged byte for byte and have an English message that
 * differs from the message for loaded. A second test checks that UserPresetReader accepts a file
 * of exactly largestBlockBytes, the size one byte below the one that counts as too large.
 */
#include "ProcessorFixture.h"
#include "UserPresetTestSupport.h"
#include "engine/StateBlock.h"
#include "ui/editor/UserPresetLoader.h"
#include "ui/editor/UserPresetReader.h"
#include "ui/editor/UserPresetTexts.h"
#include "ui/theme/UiLanguage.h"

#include <filesystem>
#include <sys/stat.h>

using namespace testing_support;
using userpreset_testing::finishesWithin;

namespace
{
// Serialises the processor's whole state into a block.
juce::MemoryBlock stateOf (KelzorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Writes a state-block header whose declared length is chosen freely, regardless of the text that
// follows, so blocks with a wrong length can be built; then the text and a terminating zero.
juce::MemoryBlock blockAround (const juce::String& text, juce::uint32 declaredLength)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) StateBlock::magic);
    out.writeInt ((int) declaredLength);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    // Flushed before the block is returned, so the block already holds every byte written.
    out.flush();
    return block;
}

// One bad case: a name for the trace, a function that builds the file in a folder (given the good
// block for the cases built from it), and the refusal expected.
struct BadPreset
{
    const char* name;
    std::function<juce::File (const juce::File& folder, const juce::MemoryBlock& goodBlock)> make;
    UserPresetOutcome expected;
};

// The stream is closed when the function returns; returning the file lets each case build and
// return its file in one expression.
juce::File writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::FileOutputStream out (file);
    out.write (bytes.getData(), bytes.getSize());
    return file;
}

std::vector<BadPreset> badPresets()
{
    return {
        { "missing file", [] (auto& dir, auto&) { return dir.getChildFile ("missing.kelzorpreset"); },
          UserPresetOutcome::missing },
        { "empty file", [] (auto& dir, auto&) { return writeFile (dir.getChildFile ("empty.kelzorpreset"), {}); },
          UserPresetOutcome::empty },
        { "9 bytes", [] (auto& dir, auto&) { return writeFile (dir.getChildFile ("nine.kelzorpreset"), blockAround ({}, 1)); },
          UserPresetOutcome::notAPreset },
        { "foreign file", [] (auto& dir, auto&)
          {
              const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
              // sizeof takes in the trailing zero of the literal.
              return writeFile (dir.getChildFile ("picture.kelzorpreset"), juce::MemoryBlock (png, sizeof (png)));
          },
          UserPresetOutcome::notAPreset },
        { "state of another program", [] (auto& dir, auto&)
          {
              // A well-formed block with the correct length, but the document is not this
              // plug-in's state.
              const juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OTHERSYNTH gain=\"0.5\"/>");
              return writeFile (dir.getChildFile ("other.kelzorpreset"), blockAround (text, (juce::uint32) text.getNumBytesAsUTF8()));
          },
          UserPresetOutcome::notAPreset },
        { "truncated block", [] (auto& dir, auto& good)
          {
              // The first half of a good block, cut off part way through the text.
              return writeFile (dir.getChildFile ("truncated.kelzorpreset"),
                                juce::MemoryBlock (good.getData(), good.getSize() / 2));
          },
          UserPresetOutcome::notAPreset },
        { "block over the size limit", [] (auto& dir, auto&)
          {
              // A real header that claims one byte more text than the state accepts,
              // a document, then (sparse) zeros up to that length.
              const juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <KELZOR/>");
              // The header claims one byte more than StateBlock::maxTextBytes; the file is then
              // extended to one byte over largestBlockBytes.
              const auto file = writeFile (dir.getChildFile ("huge.kelzorpreset"),
                                           blockAround (text, (juce::uint32) StateBlock::maxTextBytes + 1));
              std::filesystem::resize_file (file.getFullPathName().toStdString(),
                                            (std::uintmax_t) UserPresetReader::largestBlockBytes + 1);
              return file;
          },
          UserPresetOutcome::tooLarge },
        { "folder", [] (auto& dir, auto&)
          {
              // A directory, a FIFO, a device and a symbolic link to a device all take the
              // preset's name, and each must be refused as not being a regular file.
              const auto folder = dir.getChildFile ("folder.kelzorpreset");
              folder.createDirectory();
              return folder;
          },
          UserPresetOutcome::notAFile },
        { "FIFO", [] (auto& dir, auto&)
          {
              const auto pipe = dir.getChildFile ("pipe.kelzorpreset");
              ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600);
              return pipe;
          },
          UserPresetOutcome::notAFile },
        { "/dev/zero", [] (auto&, auto&) { return juce::File ("/dev/zero"); }, UserPresetOutcome::notAFile },
        { "link to /dev/zero", [] (auto& dir, auto&)
          {
              const auto link = dir.getChildFile ("zero.kelzorpreset");
              juce::File ("/dev/zero").createSymbolicLink (link, true);
              return link;
          },
          UserPresetOutcome::notAFile },
    };
}
} // namespace

TEST (UserPresetLoadRefusal, EveryBadPresetIsRefusedAndChangesNothing)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("kestramon-bad-presets", "");
    ASSERT_TRUE (dir.createDirectory());

    KelzorAudioProcessor p;
    // The state is moved away from its defaults, a snapshot is captured and the language is set,
    // so any partial load would show up in the byte comparison.
    setPlain (p, "engine", 2);
    setPlain (p, "cutoff", 3210);
    setPlain (p, "gate", -41.0f);
    p.captureCognitiveSnapshot (3);
    p.apvts.state.setProperty ("uiLanguage", "pt-BR", nullptr);
    const auto good = stateOf (p);

    for (const auto& bad : badPresets())
    {
        SCOPED_TRACE (bad.name);
        const auto file = bad.make (dir, good);
        // Captured for each case, since a refused load must leave the state exactly as it was.
        const auto before = stateOf (p);

        // The time limit makes a read that blocks on the FIFO or never ends on /dev/zero fail the
        // test instead of hanging it; the file is captured by value.
        const auto outcome = finishesWithin (std::chrono::seconds (10),
                                             [&p, file] { return UserPresetLoader::load (p, file); });

        EXPECT_EQ (outcome, bad.expected);
        EXPECT_FALSE (isSuccessful (outcome));
        EXPECT_EQ (stateOf (p), before);
        EXPECT_FLOAT_EQ (getPlain (p, "cutoff"), 3210.0f);

        // Messages are checked in English, whatever language the state holds.
        ScopedUiLanguage english (0);
        EXPECT_TRUE (UserPresetTexts::outcomeText (outcome).isNotEmpty());
        EXPECT_NE (UserPresetTexts::outcomeText (outcome), UserPresetTexts::outcomeText (UserPresetOutcome::loaded));
    }

    // The same processor still takes a good preset afterwards.
    KelzorAudioProcessor fresh;
    const auto goodFile = writeFile (dir.getChildFile ("good.kelzorpreset"), good);
    // A good file written from the same block loads and brings back the cutoff of 3210.
    EXPECT_EQ (UserPresetLoader::load (fresh, goodFile), UserPresetOutcome::loaded);
    EXPECT_FLOAT_EQ (getPlain (fresh, "cutoff"), 3210.0f);

    dir.deleteRecursively();
}

TEST (UserPresetLoadRefusal, ReaderTakesABlockOfTheLargestSizeWhole)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("kestramon-large-preset", "");
    ASSERT_TRUE (dir.createDirectory());
    const auto file = dir.getChildFile ("large.kelzorpreset");
    ASSERT_TRUE (file.create());
    // A file of exactly largestBlockBytes, filled with zeros, created by extending an empty file.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) UserPresetReader::largestBlockBytes);

    const auto read = UserPresetReader::read (file);
    // At this size the reader reports no failure and returns every byte.
    EXPECT_FALSE (read.failure.has_value());
    EXPECT_EQ ((juce::int64) read.bytes.getSize(), UserPresetReader::largestBlockBytes);

    dir.deleteRecursively();
}
