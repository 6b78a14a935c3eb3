/*
 * Drives the editor's preset load and save paths against a temporary home folder and checks what
 * each leaves behind: the processor's state, the editor's lastPresetOutcome, the preset files on
 * disk and any alert on the desktop. Alerts are asynchronous, so a test pumps messages, finds the
 * AlertWindow among the desktop's components and ends its modal state with a button number, which
 * runs the editor's callback; 0 is Cancel and 1 is Replace. The fixture pins the language to
 * English and creates the user preset folder before each test.
 */
#include <gtest/gtest.h>

#include "ControlPanelTestSupport.h"
#include "UserPresetTestSupport.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/editor/UserPresetLocation.h"
#include "ui/theme/UiLanguage.h"

namespace
{
using control_panel_testing::pumpMessages;
using userpreset_testing::ScopedTemporaryHome;

// The alert the editor opened, if any (an asynchronous one sits on the desktop).
juce::AlertWindow* openAlert()
{
    // Scans from the last desktop index downwards and returns the first AlertWindow it meets, or
    // null when none is open.
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (i)))
            return alert;
    return nullptr;
}

void answerAlert (int button)
{
    // The alert appears through the message loop, so messages are pumped before looking for it and
    // again after answering, so that the answer's callback has run when this returns.
    pumpMessages (30);
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    alert->exitModalState (button);
    pumpMessages (30);
}

struct EditorPresetFixture : ::testing::Test
{
    ScopedTemporaryHome home;
    ScopedUiLanguage english { 0 };
    KelzorAudioProcessor processor;
    std::unique_ptr<KelzorAudioProcessorEditor> editor = std::make_unique<KelzorAudioProcessorEditor> (processor);
    juce::File folder = UserPresetLocation::createFolder();

    void TearDown() override
    {
        // The editor goes first, and messages are pumped while the temporary home and the English
        // language are still in place, so nothing pending outlives them.
        editor.reset();
        pumpMessages (30);
    }
};

TEST_F (EditorPresetFixture, LoadRestoresTheSoundAndKeepsTheEditorsLanguage)
{
    // A preset saved from a Portuguese session with JOKER.
    KelzorAudioProcessor other;
    // The normalised 0.5 reads back as the raw choice 2 in the check after loading.
    other.apvts.getParameter ("engine")->setValueNotifyingHost (0.5f);
    other.apvts.state.setProperty ("uiLanguage", "pt-BR", nullptr);
    const auto file = folder.getChildFile ("joker.kelzorpreset");
    juce::MemoryBlock block;
    other.getStateInformation (block);
    ASSERT_TRUE (file.replaceWithData (block.getData(), block.getSize()));

    editor->loadPresetFrom (file);
    EXPECT_EQ (editor->lastPresetOutcome, UserPresetOutcome::loaded);
    EXPECT_EQ ((int) processor.apvts.getRawParameterValue ("engine")->load(), 2);
    EXPECT_EQ (currentUiLanguage, 0) << "the open editor keeps its language";
    EXPECT_EQ (processor.apvts.state.getProperty ("uiLanguage").toString(), "pt-BR") << "the next editor uses it";
    EXPECT_EQ (openAlert(), nullptr) << "a good preset needs no word";
}

TEST_F (EditorPresetFixture, ARefusedFileChangesNothingAndSaysSo)
{
    const auto garbage = folder.getChildFile ("garbage.kelzorpreset");
    ASSERT_TRUE (garbage.replaceWithText ("not a preset"));
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    editor->loadPresetFrom (garbage);
    EXPECT_EQ (editor->lastPresetOutcome, UserPresetOutcome::notAPreset);
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (before, after);
    answerAlert (0);

    // A cancelled dialog does nothing at all.
    editor->lastPresetOutcome.reset();
    // An empty File is what a cancelled dialog yields; neither call sets an outcome.
    editor->loadPresetFrom (juce::File());
    editor->savePresetTo (juce::File());
    EXPECT_FALSE (editor->lastPresetOutcome.has_value());
}

TEST_F (EditorPresetFixture, SavingOverAFileTheDialogDidNotNameAsksFirst)
{
    const auto existing = folder.getChildFile ("bass.kelzorpreset");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    // "bass" becomes bass.kelzorpreset, which exists: nothing is written until the user agrees.
    editor->savePresetTo (folder.getChildFile ("bass"));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    answerAlert (0); // Cancel
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    // The .txt extension is replaced as well, so this names the same existing file and again asks
    // first.
    editor->savePresetTo (folder.getChildFile ("bass.txt"));
    answerAlert (1); // Replace
    EXPECT_EQ (editor->lastPresetOutcome, UserPresetOutcome::saved);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    juce::MemoryBlock written;
    existing.loadFileAsData (written);
    EXPECT_EQ (written, block);

    // A new name is written at once.
    editor->savePresetTo (folder.getChildFile ("fresh"));
    EXPECT_TRUE (folder.getChildFile ("fresh.kelzorpreset").existsAsFile());
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (EditorPresetFixture, AnAnswerAfterTheEditorClosedIsIgnored)
{
    const auto existing = folder.getChildFile ("bass.kelzorpreset");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    editor->savePresetTo (folder.getChildFile ("bass"));
    pumpMessages (30);
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    editor.reset();
    // The answer arrives after the editor is gone; the file still holding its text shows that the
    // callback wrote nothing.
    alert->exitModalState (1);
    pumpMessages (30);
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
}
} // namespace
