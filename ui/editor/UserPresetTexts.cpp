/*
 * Supplies every user-preset text in English or Portuguese, each chosen on every call through
 * textForLanguage, so a language change needs no cached strings. The outcome switch gives each
 * UserPresetOutcome value its own message and returns from every case.
 */
#include "ui/editor/UserPresetTexts.h"

#include "ui/theme/UiLanguage.h"

namespace UserPresetTexts
{
juce::String saveDialogTitle()
{
    return textForLanguage ("Save KESTRAMON preset", "Salvar preset do KESTRAMON");
}

juce::String loadDialogTitle()
{
    return textForLanguage ("Load KESTRAMON preset", "Carregar preset do KESTRAMON");
}

// Each case returns, so the switch has no fall-through between outcomes; adding an enum value
// needs a case here, or its outcome shows the empty text below.
juce::String outcomeText (UserPresetOutcome outcome)
{
    switch (outcome)
    {
        case UserPresetOutcome::saved:
            return textForLanguage ("Preset saved.", "Preset salvo.");
        case UserPresetOutcome::loaded:
            return textForLanguage ("Preset loaded.", "Preset carregado.");
        case UserPresetOutcome::nothingToSave:
            return textForLanguage ("There was no state to save; no file was written.",
                                    "Não havia estado para salvar; nenhum arquivo foi gravado.");
        case UserPresetOutcome::notWritten:
            return textForLanguage ("The preset could not be written there.",
                                    "Não foi possível gravar o preset nesse local.");
        case UserPresetOutcome::missing:
            return textForLanguage ("The preset file does not exist.",
                                    "O arquivo de preset não existe.");
        case UserPresetOutcome::notAFile:
            return textForLanguage ("The chosen item is not a regular file.",
                                    "O item escolhido não é um arquivo comum.");
        case UserPresetOutcome::unreadable:
            return textForLanguage ("The preset file could not be read.",
                                    "Não foi possível ler o arquivo de preset.");
        case UserPresetOutcome::empty:
            return textForLanguage ("The preset file is empty.",
                                    "O arquivo de preset está vazio.");
        case UserPresetOutcome::tooLarge:
            return textForLanguage ("The file is too large to be a KESTRAMON preset.",
                                    "O arquivo é grande demais para ser um preset do KESTRAMON.");
        case UserPresetOutcome::notAPreset:
            return textForLanguage ("This file is not a KESTRAMON preset.",
                                    "Este arquivo não é um preset do KESTRAMON.");
    }
    // Reached only for a value outside the enum, which then shows no message.
    return {};
}

juce::String replaceTitle()
{
    return textForLanguage ("Replace preset?", "Substituir preset?");
}

// The file name sits between two translated halves so the quotes and the question read right in
// either language; only the name is shown, not the folder (e.g. "bass.kelzorpreset" for a chosen
// "bass").
juce::String replaceQuestion (const juce::File& target)
{
    return textForLanguage ("A file named \"", "Já existe um arquivo chamado \"")
         + target.getFileName()
         + textForLanguage ("\" already exists. Replace it?", "\". Deseja substituí-lo?");
}

juce::String replaceButton()
{
    return textForLanguage ("Replace", "Substituir");
}

juce::String cancelButton()
{
    return textForLanguage ("Cancel", "Cancelar");
}
} // namespace UserPresetTexts
