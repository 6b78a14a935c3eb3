/*
 * Checks the user-facing texts for preset save and load outcomes and for the preset dialogs in
 * both interface languages. ScopedUiLanguage switches the language around each lookup: 0 gives
 * English and 1 Portuguese, as the tests use them. One test requires each outcome to have its own
 * non-empty text per language, another fixes which outcomes count as success, and a third pins the
 * exact dialog titles, buttons and replace question.
 */
#include <gtest/gtest.h>

#include <set>

#include "ui/editor/UserPresetTexts.h"
#include "ui/theme/UiLanguage.h"

namespace
{
// Each outcome is listed by hand, and an outcome missing from this list is checked by none of the
// tests below.
const std::vector<UserPresetOutcome> allOutcomes {
    UserPresetOutcome::saved, UserPresetOutcome::loaded, UserPresetOutcome::nothingToSave,
    UserPresetOutcome::notWritten, UserPresetOutcome::missing, UserPresetOutcome::notAFile,
    UserPresetOutcome::unreadable, UserPresetOutcome::empty, UserPresetOutcome::tooLarge,
    UserPresetOutcome::notAPreset,
};
} // namespace

TEST (UserPresetTexts, EveryOutcomeHasItsOwnTextInBothLanguages)
{
    std::set<juce::String> english, portuguese;
    for (auto outcome : allOutcomes)
    {
        juce::String en, pt;
        {
            // Each language scope closes before the next opens, so the two lookups for one outcome
            // never see each other's setting.
            ScopedUiLanguage language (0);
            en = UserPresetTexts::outcomeText (outcome);
        }
        {
            ScopedUiLanguage language (1);
            pt = UserPresetTexts::outcomeText (outcome);
        }
        EXPECT_TRUE (en.isNotEmpty());
        EXPECT_TRUE (pt.isNotEmpty());
        // The texts must differ between languages, so one language merely repeating the other's
        // text fails here.
        EXPECT_NE (en, pt);
        // English texts must be plain ASCII; only the Portuguese ones may hold accented letters.
        EXPECT_TRUE (juce::CharPointer_ASCII::isValidString (en.toRawUTF8(), std::numeric_limits<int>::max())) << en;
        english.insert (en);
        portuguese.insert (pt);
    }
    // The sets drop duplicates, so equal sizes mean no two outcomes share a text within one
    // language.
    EXPECT_EQ (english.size(), allOutcomes.size());
    EXPECT_EQ (portuguese.size(), allOutcomes.size());

    ScopedUiLanguage language (1);
    // Decoded from UTF-8: the accented letters are single characters.
    EXPECT_EQ (UserPresetTexts::outcomeText (UserPresetOutcome::missing),
               juce::String (juce::CharPointer_UTF8 ("O arquivo de preset n\xc3\xa3o existe.")));
}

TEST (UserPresetTexts, OnlySavedAndLoadedAreSuccesses)
{
    // Only saved and loaded report success; every other listed outcome fails, including
    // nothingToSave.
    for (auto outcome : allOutcomes)
        EXPECT_EQ (isSuccessful (outcome),
                   outcome == UserPresetOutcome::saved || outcome == UserPresetOutcome::loaded);
}

TEST (UserPresetTexts, DialogAndReplaceTexts)
{
    // The file need not exist; the exact English question shows that only its file name, in
    // quotes, appears, not the folder.
    const juce::File target ("/home/player/Documents/KESTRAMON Presets/bass.kelzorpreset");
    {
        ScopedUiLanguage language (0);
        EXPECT_EQ (UserPresetTexts::saveDialogTitle(), "Save KESTRAMON preset");
        EXPECT_EQ (UserPresetTexts::loadDialogTitle(), "Load KESTRAMON preset");
        EXPECT_EQ (UserPresetTexts::replaceQuestion (target), "A file named \"bass.kelzorpreset\" already exists. Replace it?");
        EXPECT_EQ (UserPresetTexts::replaceButton(), "Replace");
        EXPECT_EQ (UserPresetTexts::cancelButton(), "Cancel");
    }
    ScopedUiLanguage language (1);
    EXPECT_EQ (UserPresetTexts::saveDialogTitle(), "Salvar preset do KESTRAMON");
    EXPECT_EQ (UserPresetTexts::loadDialogTitle(), "Carregar preset do KESTRAMON");
    // In Portuguese only the quoted file name is pinned, leaving the rest of the sentence free.
    EXPECT_TRUE (UserPresetTexts::replaceQuestion (target).contains ("\"bass.kelzorpreset\""));
    EXPECT_EQ (UserPresetTexts::replaceButton(), "Substituir");
    EXPECT_EQ (UserPresetTexts::cancelButton(), "Cancelar");
}
