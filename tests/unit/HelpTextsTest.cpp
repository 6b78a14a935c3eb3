/*
 * Checks every help-text table in both UI languages against one shared list of tables, reading
 * each row under a ScopedUiLanguage so the current language is set for that read and restored
 * afterwards. Each text must have four lines (a title split by " / ", then three headed lines) and
 * use only the characters its language allows. Rows must differ from each other and between
 * languages, and rows past the end must repeat the last row. The tests also pin the number of
 * shown and stored texts, a few exact wordings, and agreement with the processor's choice names
 * and factory mix defaults.
 */
#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/UiLanguage.h"

#include <climits>
#include <cstring>
#include <functional>
#include <set>

namespace
{
// Decodes the literal as UTF-8, so accented expectations compare by code point and not by the
// bytes of the source encoding.
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// One help-text table: how many different rows it shows, its text for a row, and
// the text with its composed pieces (slot letter, module name, factory mix)
// blanked, which is what the table stores once for all its rows.
struct HelpTable
{
    // Used only in failure messages, with " en" or " pt" appended.
    const char* name;
    // Number of in-range rows; the tests always read rows 0 to rows - 1 and expect each to be a
    // different text.
    size_t rows;
    // Set when the builder takes an int, so the far-out-of-range probe uses INT_MAX; (size_t) -1
    // would arrive as -1 and land on the first row instead of the last.
    bool signedRow;
    // Takes a size_t row for every table, so a signed builder gets its row through a cast inside
    // its lambda.
    std::function<juce::String (size_t)> textOf;
    // Identity by default, for tables that store each row in full; the tables given their own
    // function below fold several shown rows into one stored text.
    std::function<juce::String (const juce::String&)> stored = [] (const juce::String& text) { return text; };
};

// The function-local static builds the list once, so every test walks the same 21 tables in the
// same order.
const std::vector<HelpTable>& helpTables()
{
    // SnapshotSlot's stored form swaps the single letter after "SNAPSHOT " for "?", so its four
    // titles A to D collapse into one stored text.
    static const std::vector<HelpTable> tables {
        { "Mode", 3, false, [] (size_t r) { return helpTextForMode (r); } },
        { "SnapshotPreset", 1, false, [] (size_t) { return helpTextForSnapshotPreset(); } },
        { "Tips", 1, false, [] (size_t) { return helpTextForTips(); } },
        { "LearnTone", 1, false, [] (size_t) { return helpTextForLearnTone(); } },
        { "Macro", 6, false, [] (size_t r) { return helpTextForMacro (r); } },
        { "Engine", 5, false, [] (size_t r) { return helpTextForEngine (r); } },
        { "SnapshotSlot", 4, false, [] (size_t r) { return helpTextForSnapshotSlot (r); },
          [] (const juce::String& text) { return text.replaceSection ((int) std::strlen ("SNAPSHOT "), 1, "?"); } },
        { "Capture", 1, false, [] (size_t) { return helpTextForCapture(); } },
        { "Advanced", 1, false, [] (size_t) { return helpTextForAdvanced(); } },
        { "Close", 1, false, [] (size_t) { return helpTextForClose(); } },
        { "DnaType", 10, true, [] (size_t r) { return helpTextForDnaType ((int) r); } },
        { "Module", 7, false, [] (size_t r) { return helpTextForModule (r); } },
        { "ModuleMix", 7, false, [] (size_t r) { return helpTextForModuleMix (r); },
          [] (const juce::String& text) {
              // Keeps " MIX / " and everything after it, then drops every digit. For example,
              // "CHORUS MIX / Participation…" loses "CHORUS", and a Portuguese "58%" becomes "%",
              // so all seven mix rows fold to one stored text.
              return text.fromFirstOccurrenceOf (" MIX / ", true, false).removeCharacters ("0123456789");
          } },
        { "Conditioning", 8, false, [] (size_t r) { return helpTextForConditioning (r); } },
        { "SubOctave", 1, false, [] (size_t) { return helpTextForSubOctave(); } },
        { "EqBand", 5, false, [] (size_t r) { return helpTextForEqBand (r); } },
        { "Overview", 1, false, [] (size_t) { return helpTextForOverview(); } },
        { "VarnifyCore", 1, false, [] (size_t) { return helpTextForVarnifyCore(); } },
        { "Tuner", 1, false, [] (size_t) { return helpTextForTuner(); } },
        { "TunerDisplay", 1, false, [] (size_t) { return helpTextForTunerDisplay(); } },
        { "AudioStatus", 1, false, [] (size_t) { return helpTextForAudioStatus(); } },
    };
    return tables;
}

// Splits on newline only, with no quote characters, so quotes inside a help text cannot join two
// lines.
juce::StringArray linesOf (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    return lines;
}

// JUCE's StringArray returns an empty string for an index out of range, so asking for a line the
// text lacks gives "" rather than failing.
juce::String lineOf (const juce::String& text, int line) { return linesOf (text)[line]; }

// Portuguese may use its accented letters and the en dash; anything else outside
// ASCII (a replacement character, bytes decoded one by one) is a broken text.
bool isPortugueseCharacter (juce::juce_wchar c)
{
    // Built once; holds the accented letters Portuguese may use plus the en dash U+2013.
    static const juce::String accented = utf8 ("ÁÀÂÃÇÉÊÍÓÔÕÚáàâãçéêíóôõú–");
    // Printable ASCII is 0x20 to 0x7e; anything else must be in the accented set.
    return (c >= 0x20 && c < 0x7f) || accented.containsChar (c);
}

bool isPlainAscii (const juce::String& text)
{
    // Newline is the one control character allowed; a tab, a carriage return or any code point at
    // or above 0x7f fails.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p != '\n' && (*p < 0x20 || *p >= 0x7f))
            return false;
    return true;
}

void expectHelpShape (const juce::String& text, bool portuguese, const std::string& where)
{
    // Tags every failure inside this helper with the table, language and row.
    SCOPED_TRACE (where);
    const auto lines = linesOf (text);
    // ASSERT returns only from this helper, so a malformed row still lets the calling test go on
    // to the next row.
    ASSERT_EQ (lines.size(), 4) << text;

    const auto& title = lines[0];
    // If " / " is missing, the part before it is the whole title and the part after it is empty,
    // so the second check fails.
    EXPECT_TRUE (title.upToFirstOccurrenceOf (" / ", false, false).isNotEmpty()) << title;
    EXPECT_TRUE (title.fromFirstOccurrenceOf (" / ", false, false).isNotEmpty()) << title;

    const juce::String headings[] = { portuguese ? utf8 ("O QUE É: ") : "WHAT IT IS: ",
                                      portuguese ? "NO SOM: " : "IN THE SOUND: ",
                                      portuguese ? "COMO USAR: " : "HOW TO USE: " };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (lines[i + 1].startsWith (headings[i])) << lines[i + 1];
        // Requires at least one character after each heading.
        EXPECT_GT (lines[i + 1].length(), headings[i].length()) << lines[i + 1];
    }

    if (portuguese)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            if (*p != '\n')
            {
                // Reports the bad code point in hex with the whole text.
                EXPECT_TRUE (isPortugueseCharacter (*p)) << "U+" << juce::String::toHexString ((int) *p) << " in " << text;
            }
        }
    }
    else
    {
        EXPECT_TRUE (isPlainAscii (text)) << text;
    }
}
} // namespace

TEST (HelpTexts, EveryTableInBothLanguagesHasTheHelpShapeAndClampsItsRows)
{
    for (const int language : { 0, 1 })
    {
        const ScopedUiLanguage scoped (language);
        const bool portuguese = language == 1;
        for (const auto& table : helpTables())
        {
            const std::string where = std::string (table.name) + (portuguese ? " pt" : " en");
            std::set<juce::String> distinct;
            for (size_t row = 0; row < table.rows; ++row)
            {
                const auto text = table.textOf (row);
                expectHelpShape (text, portuguese, where + " row " + std::to_string (row));
                distinct.insert (text);
            }
            // A table that shows the same text for two of its rows has fewer distinct texts than
            // rows and fails here.
            EXPECT_EQ (distinct.size(), table.rows) << where;

            const auto last = table.textOf (table.rows - 1);
            // Probes the first row past the end, 100, and the largest value the builder can take.
            // For DnaType (10 rows), rows 10, 100 and INT_MAX must all equal row 9.
            const size_t beyond[] = { table.rows, 100, table.signedRow ? (size_t) INT_MAX : (size_t) -1 };
            for (const auto row : beyond)
                EXPECT_EQ (table.textOf (row), last) << where << " row " << row;
        }
    }
}

TEST (HelpTexts, EveryTextDiffersBetweenTheLanguages)
{
    for (const auto& table : helpTables())
    {
        for (size_t row = 0; row < table.rows; ++row)
        {
            // Each inner scope restores the language before the next read, so the two reads cannot
            // influence each other.
            juce::String english, portuguese;
            {
                const ScopedUiLanguage scoped (0);
                english = table.textOf (row);
            }
            {
                const ScopedUiLanguage scoped (1);
                portuguese = table.textOf (row);
            }
            EXPECT_NE (english, portuguese) << table.name << " row " << row;
        }
    }
}

TEST (HelpTexts, TablesShowSixtySevenTextsFromFiftyEightStoredRowsPerLanguage)
{
    for (const int language : { 0, 1 })
    {
        const ScopedUiLanguage scoped (language);
        size_t shown = 0, stored = 0;
        for (const auto& table : helpTables())
        {
            std::set<juce::String> texts, storedTexts;
            // Three rows past the end are read too; since they repeat the last row, they add
            // nothing to either set.
            for (size_t row = 0; row < table.rows + 3; ++row)
            {
                texts.insert (table.textOf (row));
                // The stored form is taken from the shown text, not from the table's storage
                // itself.
                storedTexts.insert (table.stored (table.textOf (row)));
            }
            shown += texts.size();
            stored += storedTexts.size();
        }
        EXPECT_EQ (helpTables().size(), 21u);
        // The row counts sum to 67. SnapshotSlot folds 4 texts into 1 and ModuleMix folds 7 into
        // 1, which saves 3 + 6 = 9 and leaves 58 stored texts.
        EXPECT_EQ (shown, 67u) << "language " << language;
        EXPECT_EQ (stored, 58u) << "language " << language;
    }
}

TEST (HelpTexts, AnyLanguageOtherThanOneIsEnglish)
{
    for (const int language : { 2, -1, 100 })
    {
        for (const auto& table : helpTables())
        {
            for (size_t row = 0; row < table.rows; ++row)
            {
                juce::String english;
                {
                    const ScopedUiLanguage scoped (0);
                    english = table.textOf (row);
                }
                // Declared after the English read, so it stays in force only for the comparison
                // and ends with the loop body.
                const ScopedUiLanguage scoped (language);
                EXPECT_EQ (table.textOf (row), english) << table.name << " row " << row << " language " << language;
            }
        }
        const ScopedUiLanguage scoped (language);
        // textForLanguage takes its first argument for every language except 1.
        EXPECT_EQ (textForLanguage ("LEARNED", "APRENDIDO ✓"), "LEARNED");
    }
}

TEST (HelpTexts, TextForLanguageDecodesPortugueseAsUtf8)
{
    const ScopedUiLanguage scoped (1);
    const auto text = textForLanguage ("SLOTS A-D", "SLOTS A–D ÇÃO");
    // "SLOTS A–D ÇÃO" is 13 code points; reading the bytes one by one would give more, because the
    // dash takes three bytes and each accented capital takes two.
    EXPECT_EQ (text.length(), 13);
    // Positions 7 and 10 hold the en dash and Ç, which confirms multi-byte sequences decode to
    // single characters.
    EXPECT_EQ (text[7], (juce::juce_wchar) 0x2013);
    EXPECT_EQ (text[10], (juce::juce_wchar) 0xc7);
    EXPECT_EQ (text, juce::String (juce::CharPointer_UTF8 ("SLOTS A\xe2\x80\x93" "D \xc3\x87\xc3\x83O")));
}

TEST (HelpTexts, ScopedLanguageRestoresThePreviousLanguage)
{
    // Scoped languages must restore in nesting order, innermost first, back to whatever was
    // current before.
    const int before = currentUiLanguage;
    {
        const ScopedUiLanguage outer (1);
        {
            const ScopedUiLanguage inner (0);
            EXPECT_EQ (currentUiLanguage, 0);
        }
        EXPECT_EQ (currentUiLanguage, 1);
    }
    EXPECT_EQ (currentUiLanguage, before);
}

TEST (HelpTexts, BuildersJoinTitleAndHeadings)
{
    // The title and the three headed lines are joined with single newlines, with no trailing
    // newline.
    EXPECT_EQ (makeHelpTextEnglish ("T / r", "a", "b", "c"), "T / r\nWHAT IT IS: a\nIN THE SOUND: b\nHOW TO USE: c");
    EXPECT_EQ (makeHelpTextPortuguese (utf8 ("Ç / r"), "a", "b", utf8 ("é")),
               utf8 ("Ç / r\nO QUE É: a\nNO SOM: b\nCOMO USAR: é"));
}

TEST (HelpTexts, OutOfRangeRowsOfTheIndex)
{
    const ScopedUiLanguage scoped (0);
    // Mode has 3 rows, so 7 clamps to the last row; Macro 100 likewise clamps to its last row.
    EXPECT_EQ (lineOf (helpTextForMode (7), 0), "SYNTH / Neural instrument");
    EXPECT_EQ (lineOf (helpTextForMacro (100), 0), "MIX / Full personality");
    // Negative DnaType rows, INT_MIN included, go to the first material, while 12 goes past the
    // end to the last.
    EXPECT_EQ (lineOf (helpTextForDnaType (-3), 0), "DNA / TUBE");
    EXPECT_EQ (lineOf (helpTextForDnaType (INT_MIN), 0), "DNA / TUBE");
    EXPECT_EQ (lineOf (helpTextForDnaType (12), 0), "DNA / ORGANIC");
    EXPECT_EQ (lineOf (helpTextForDnaType (-1), 0), "DNA / TUBE");
    EXPECT_EQ (helpTextForDnaType (-1), helpTextForDnaType (0));

    // Slot and MIX rows past the end are the last slot and the last module, never
    // an index past their arrays.
    for (const size_t slot : { (size_t) 4, (size_t) 100, (size_t) -1 })
        EXPECT_EQ (lineOf (helpTextForSnapshotSlot (slot), 0), "SNAPSHOT D / Quick recall");
    for (const size_t row : { (size_t) 7, (size_t) 100, (size_t) -1 })
        EXPECT_EQ (lineOf (helpTextForModuleMix (row), 0), "CAB IR MIX / Participation");

    // Nested inside the English scope, it switches to Portuguese for the rest of the test.
    const ScopedUiLanguage portuguese (1);
    EXPECT_EQ (lineOf (helpTextForDnaType (-3), 0), "DNA / Tube");
    EXPECT_EQ (lineOf (helpTextForDnaType (12), 0), "DNA / Organic");
    // Row (size_t) -1 gives the last module, the cabinet, whose factory mix is 58%.
    EXPECT_EQ (lineOf (helpTextForModuleMix ((size_t) -1), 1),
               utf8 ("O QUE É: Dimensiona a quantidade proposta pelo Engine. O ponto de fábrica, 58%, mantém intacta a receita original."));
}

TEST (HelpTexts, ExactTextsInEnglish)
{
    const ScopedUiLanguage scoped (0);
    EXPECT_EQ (lineOf (helpTextForEngine (2), 0), "JOKER / Controlled chaos");
    EXPECT_EQ (lineOf (helpTextForEngine (2), 1),
               "WHAT IT IS: A note-reactive personality with musical BITE, DROP, SQUAWK and FRACTURE gestures.");
    EXPECT_EQ (helpTextForTips(),
               "TIPS / Contextual help\n"
               "WHAT IT IS: Turns all explanatory balloons on or off and saves that preference with the plugin state.\n"
               "IN THE SOUND: It never changes audio, DSP, presets or learning.\n"
               "HOW TO USE: Leave it ON while learning KESTRAMON; turn it OFF for a cleaner performance view.");
    EXPECT_EQ (lineOf (helpTextForSnapshotSlot (1), 0), "SNAPSHOT B / Quick recall");
    EXPECT_EQ (lineOf (helpTextForModule (6), 0), "CAB IR / Tracked module");
    EXPECT_EQ (lineOf (helpTextForModuleMix (3), 0), "CHORUS MIX / Participation");
    EXPECT_EQ (lineOf (helpTextForModuleMix (3), 1),
               "WHAT IT IS: Scales the amount proposed by the Engine. The factory point preserves the personality recipe.");
    // The EQ title carries the band's frequency after " / ".
    EXPECT_EQ (lineOf (helpTextForEqBand (3), 0), "EQ CLARITY / 1.2 kHz");
}

TEST (HelpTexts, ExactTextsInPortuguese)
{
    const ScopedUiLanguage scoped (1);
    EXPECT_EQ (lineOf (helpTextForMode (0), 0), "LIVE / Baixo real");
    EXPECT_EQ (lineOf (helpTextForMode (0), 1),
               utf8 ("O QUE É: A entrada física da sua interface é o instrumento principal. "
                     "O sintetizador MIDI interno não é acrescentado ao sinal."));
    EXPECT_EQ (lineOf (helpTextForModuleMix (5), 0), utf8 ("SPACE MIX / Participação"));
    EXPECT_EQ (lineOf (helpTextForModuleMix (5), 1),
               utf8 ("O QUE É: Dimensiona a quantidade proposta pelo Engine. O ponto de fábrica, 25%, mantém intacta a receita original."));
    EXPECT_EQ (helpTextForCapture(),
               utf8 ("CAPTURE / Salvar snapshot\n"
                     "O QUE É: Salva os parâmetros atuais no slot A–D selecionado, junto com os dados de medição da sessão.\n"
                     "NO SOM: Substitui a cena desse slot pela personalidade que você criou; o perfil permanente do LEARN TONE permanece separado.\n"
                     "COMO USAR: O primeiro clique arma a gravação por 2,5 segundos; o segundo confirma. Isso evita sobrescrever um som por acidente."));
    EXPECT_EQ (lineOf (helpTextForSnapshotSlot (2), 0), utf8 ("SNAPSHOT C / Recuperação rápida"));
    EXPECT_EQ (lineOf (helpTextForModule (1), 0), utf8 ("DRIVE / Saturação segura para graves"));
    EXPECT_EQ (lineOf (helpTextForMacro (4), 0), utf8 ("AMBIÊNCIA / Profundidade"));
    EXPECT_EQ (lineOf (helpTextForMacro (2), 2),
               utf8 ("NO SOM: Vai de um timbre estável a respirações, varreduras e largura em movimento. "
                     "Os graves permanecem mais protegidos que os agudos."));
    // The tuner title is translated in its reference note while the tuner name stays in English.
    EXPECT_EQ (lineOf (helpTextForTuner(), 0), utf8 ("CHROMATIC TUNER / Lá = 440 Hz"));
}

TEST (HelpTexts, TheEnDashAppearsInTheTwoPortugueseSlotRanges)
{
    // Counts rows in both languages; English is ASCII-only, so any hit must be Portuguese.
    int withDash = 0;
    for (const int language : { 0, 1 })
    {
        const ScopedUiLanguage scoped (language);
        for (const auto& table : helpTables())
            for (size_t row = 0; row < table.rows; ++row)
                withDash += table.textOf (row).containsChar ((juce::juce_wchar) 0x2013) ? 1 : 0;
    }
    // The two hits are the Portuguese SnapshotPreset and Capture texts, checked by name below.
    EXPECT_EQ (withDash, 2);

    const ScopedUiLanguage scoped (1);
    EXPECT_TRUE (helpTextForSnapshotPreset().contains (utf8 ("slots A–D")));
    EXPECT_TRUE (helpTextForCapture().contains (utf8 ("slot A–D")));
}

TEST (HelpTexts, NamesAndFactoryMixesAgreeWithTheParameters)
{
    KelzorAudioProcessor processor;
    auto choicesOf = [&] (const char* id) {
        // Reads the choice names the processor gives the parameter with this ID.
        return dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter (id))->choices;
    };

    const ScopedUiLanguage english (0);
    const auto engines = choicesOf ("engine");
    ASSERT_EQ (engines.size(), 5);
    for (int k = 0; k < engines.size(); ++k)
        EXPECT_EQ (lineOf (helpTextForEngine ((size_t) k), 0).upToFirstOccurrenceOf (" / ", false, false), engines[k]);

    const auto materials = choicesOf ("dnaType");
    ASSERT_EQ (materials.size(), 10);
    for (int k = 0; k < materials.size(); ++k)
        EXPECT_EQ (lineOf (helpTextForDnaType (k), 0), "DNA / " + materials[k]);

    // Listed in ModuleMix row order; index 3 is chorus and index 6 is the cabinet, matching the
    // rows pinned above.
    const char* mixIds[] = { "octaverMix", "driveMix", "filterMix", "chorusMix", "synthLayerMix", "spaceMix", "cabMix" };
    const ScopedUiLanguage portuguese (1);
    for (size_t k = 0; k < std::size (mixIds); ++k)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts.getParameter (mixIds[k]));
        ASSERT_NE (parameter, nullptr) << mixIds[k];
        // convertFrom0to1 maps the normalised default back to the parameter's own range; times 100
        // and rounded, this gives the percentage the Portuguese text must quote, such as 25 for
        // spaceMix.
        const int percent = juce::roundToInt (100.0f * parameter->convertFrom0to1 (parameter->getDefaultValue()));
        // The percentage is checked with its surrounding comma and "%," so that 5 cannot match
        // inside 58.
        EXPECT_TRUE (lineOf (helpTextForModuleMix (k), 1).contains (utf8 ("fábrica, ") + juce::String (percent) + "%,"))
            << mixIds[k] << " " << percent;
    }
}
