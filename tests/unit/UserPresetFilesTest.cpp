/*
 * Tests the file side of saving presets. targetFor replaces the extension of the chosen file with
 * .kelzorpreset. needsOverwriteConfirmation asks only when something already sits at that target
 * and the target differs from the file the save dialog chose. UserPresetWriter::write puts the
 * bytes at the target and returns saved, nothingToSave or notWritten. Each case works in a fresh
 * temporary folder that TempFolder creates and deletes afterwards.
 */
#include <gtest/gtest.h>

#include "UserPresetTestSupport.h"
#include "ui/editor/UserPresetLocation.h"
#include "ui/editor/UserPresetWriter.h"

#include <sys/stat.h>

namespace
{
// The block holds only the characters, without the terminating zero.
juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

// Reads the whole file and returns its bytes as a string for comparison.
juce::String contentOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString();
}

struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    // getNonexistentChildFile picks a name not yet in use in the temporary directory; the
    // constructor creates the folder and the destructor removes it with everything inside.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("kestramon-presets", "");
};
} // namespace

TEST (UserPresetFiles, TargetCarriesThePresetExtension)
{
    const juce::File dir ("/somewhere/presets");
    // Only the last extension is replaced, so the dot in the middle of "slap.bass.txt" survives; a
    // trailing dot on its own counts as an empty extension.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "bass", "bass.kelzorpreset" },
        { "bass.txt", "bass.kelzorpreset" },
        { "bass.kelzorpreset", "bass.kelzorpreset" },
        { "slap.bass.txt", "slap.bass.kelzorpreset" },
        { "bass.", "bass.kelzorpreset" },
    };
    for (const auto& [chosen, target] : cases)
        EXPECT_EQ (UserPresetLocation::targetFor (dir.getChildFile (chosen)), dir.getChildFile (target)) << chosen;

    // A default-constructed file maps to a default-constructed file.
    EXPECT_EQ (UserPresetLocation::targetFor (juce::File()), juce::File());
}

TEST (UserPresetFiles, AsksBeforeReplacingOnlyAFileTheDialogDidNotWarnAbout)
{
    struct Case
    {
        const char* chosen;
        std::vector<const char*> existing;
        bool asks;
    };
    // The dialog warns only about the file it chose; confirmation is needed when the target
    // differs from that choice and something already exists at the target.
    const std::vector<Case> cases {
        { "bass", { "bass.kelzorpreset" }, true },            // the name gained the extension
        { "bass.txt", { "bass.kelzorpreset" }, true },        // the extension was swapped
        { "bass.txt", { "bass.txt", "bass.kelzorpreset" }, true },
        { "bass", {}, false },                                 // nothing to replace
        { "bass.txt", { "bass.txt" }, false },                 // only the chosen file, which the dialog warned about
        { "bass.kelzorpreset", { "bass.kelzorpreset" }, false }, // the dialog warned already
    };
    for (const auto& c : cases)
    {
        // A new folder for each case keeps the files of one case from affecting the next.
        TempFolder temp;
        for (auto* name : c.existing)
            ASSERT_TRUE (temp.folder.getChildFile (name).replaceWithText ("old"));
        EXPECT_EQ (UserPresetLocation::needsOverwriteConfirmation (temp.folder.getChildFile (c.chosen)), c.asks) << c.chosen;
    }

    // A folder in the target's place is something to replace as well.
    TempFolder temp;
    // A directory already at the target name also needs confirmation.
    ASSERT_TRUE (temp.folder.getChildFile ("bass.kelzorpreset").createDirectory());
    EXPECT_TRUE (UserPresetLocation::needsOverwriteConfirmation (temp.folder.getChildFile ("bass")));
    // An empty file never needs confirmation.
    EXPECT_FALSE (UserPresetLocation::needsOverwriteConfirmation (juce::File()));
}

TEST (UserPresetFiles, WritingReplacesAnExistingTargetWithoutAsking)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("bass.kelzorpreset");
    ASSERT_TRUE (target.replaceWithText ("old preset"));

    // The chosen bass.txt maps to bass.kelzorpreset, whose old content is replaced, and bass.txt
    // itself is never created.
    EXPECT_EQ (UserPresetWriter::write (bytesOf ("new preset"), temp.folder.getChildFile ("bass.txt")),
               UserPresetOutcome::saved);
    EXPECT_EQ (contentOf (target), "new preset");
    EXPECT_FALSE (temp.folder.getChildFile ("bass.txt").exists());

    // Writing straight to the target works the same way.
    EXPECT_EQ (UserPresetWriter::write (bytesOf ("newer"), target), UserPresetOutcome::saved);
    EXPECT_EQ (contentOf (target), "newer");
}

TEST (UserPresetFiles, EmptyBlockWritesNothing)
{
    TempFolder temp;
    const auto existing = temp.folder.getChildFile ("kept.kelzorpreset");
    ASSERT_TRUE (existing.replaceWithText ("kept"));

    // Over an existing file (which a zero-byte replacement would delete) and under a new name.
    EXPECT_EQ (UserPresetWriter::write ({}, existing), UserPresetOutcome::nothingToSave);
    // The existing file keeps its content.
    EXPECT_EQ (contentOf (existing), "kept");
    EXPECT_EQ (UserPresetWriter::write ({}, temp.folder.getChildFile ("fresh")), UserPresetOutcome::nothingToSave);
    EXPECT_FALSE (temp.folder.getChildFile ("fresh.kelzorpreset").exists());
    // Only the kept file remains in the folder, so a refused write leaves no other file behind.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (UserPresetFiles, WritingLeavesFoldersAndPipesInTheTargetsPlaceAlone)
{
    TempFolder temp;
    const auto folder = temp.folder.getChildFile ("folder.kelzorpreset");
    ASSERT_TRUE (folder.createDirectory());
    const auto pipe = temp.folder.getChildFile ("pipe.kelzorpreset");
    // mkfifo creates a named pipe with owner read and write permissions; it stands at a target
    // name, as the folder above does.
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    EXPECT_EQ (UserPresetWriter::write (bytesOf ("x"), temp.folder.getChildFile ("folder")), UserPresetOutcome::notWritten);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (UserPresetWriter::write (bytesOf ("x"), pipe), UserPresetOutcome::notWritten);
    // stat confirms the pipe is still a FIFO, so write did not replace it with a regular file.
    struct stat info {};
    ASSERT_EQ (::stat (pipe.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));

    // A folder that does not exist cannot be written into.
    EXPECT_EQ (UserPresetWriter::write (bytesOf ("x"), temp.folder.getChildFile ("missing").getChildFile ("bass")),
               UserPresetOutcome::notWritten);
    // A default-constructed file cannot be written either.
    EXPECT_EQ (UserPresetWriter::write (bytesOf ("x"), juce::File()), UserPresetOutcome::notWritten);
}
