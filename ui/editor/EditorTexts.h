/*
 * Holds the editor's fixed words as compile-time tables of English and UTF-8 Portuguese pairs;
 * pick returns one of each pair by the current interface language. Scene names follow scene-slot
 * order. Each mode button carries the choice of the mode parameter it writes and whether it is
 * shown. Each macro ties a parameter ID to its knob label and accent colour. The last four texts
 * are English only, with no Portuguese pair.
 */
#pragma once

#include <array>

#include "ui/theme/UiLanguage.h"

// The editor's fixed texts in both languages, one row per line.
namespace EditorTexts
{
struct Bilingual
{
    const char* english;
    const char* portuguese;   // UTF-8
};

// The text in the interface language now current.
inline juce::String pick (const Bilingual& text) { return textForLanguage (text.english, text.portuguese); }

constexpr int numScenes = 10;
// Ten names in scene-slot order; the editor fills its scene box with the English names using item
// ID slot + 1.
inline constexpr std::array<Bilingual, numScenes> sceneNames { {
    { "STUDIO SESSION", "SESSÃO DE ESTÚDIO" },
    { "LIVE ARENA", "ARENA AO VIVO" },
    { "VINTAGE 74", "VINTAGE 74" },
    { "MODERN METAL", "METAL MODERNO" },
    { "DREAM AMBIENT", "AMBIENTE ONÍRICO" },
    { "PROGRESSIVE", "PROGRESSIVO" },
    { "CYBER BASS", "BAIXO CYBER" },
    { "FRETLESS EMOTION", "EMOÇÃO FRETLESS" },
    { "FINGER SOUL", "SOUL DOS DEDOS" },
    { "SLAP MASTER", "MESTRE DO SLAP" },
} };

struct ModeButton
{
    const char* english;
    const char* portuguese;
    int modeChoice;   // index of the choice of `mode` the button writes
    bool shown;
};
// Listed in on-screen order, which differs from the parameter's choice order (LIVE 0, SYNTH 1,
// HYBRID 2). The editor writes 0.5 × modeChoice, so HYBRID writes 1.0 and LIVE writes 0.0.
inline constexpr std::array<ModeButton, 3> modeButtons { {
    { "LIVE\nREAL BASS", "AO VIVO\nBAIXO REAL", 0, true },
    { "HYBRID\nBASS + NEURAL", "HÍBRIDO\nBAIXO + NEURAL", 2, true },
    { "SYNTH\nNEURAL INSTRUMENT", "SYNTH\nINSTRUMENTO NEURAL", 1, false },
} };

struct Macro
{
    const char* parameterId;
    const char* english;
    const char* portuguese;
    bool accentIsPink;
};
// Index order is the knobs' left-to-right order. Each parameterId must name a parameter in the
// processor's state, since the editor attaches one knob to it.
inline constexpr std::array<Macro, 6> macros { {
    { "texture", "TONE", "TIMBRE", false },
    { "weight", "LOW END", "GRAVES", false },
    { "motion", "MOVEMENT", "MOVIMENTO", false },
    { "chaos", "EDGE", "ATAQUE", true },
    { "space", "AMBIENCE", "AMBIÊNCIA", true },
    { "blend", "MIX", "MIX", false },
} };

inline constexpr Bilingual soundControlsTitle { "SOUND CONTROLS / PERSONALITY", "CONTROLES DE SOM / PERSONALIDADE" };
inline constexpr Bilingual languageTooltip { "UI LANGUAGE", "IDIOMA DA INTERFACE" };
inline constexpr Bilingual saveText { "SAVE", "SALVAR" };
inline constexpr Bilingual loadText { "LOAD", "CARREGAR" };
inline constexpr Bilingual saveTooltip { "SAVE USER PRESET", "SALVAR PRESET DO USUÁRIO" };
inline constexpr Bilingual loadTooltip { "LOAD USER PRESET", "CARREGAR PRESET DO USUÁRIO" };
inline constexpr Bilingual learnToneIdle { "LEARN TONE - 30s", "APRENDER TIMBRE - 30s" };
inline constexpr Bilingual learningPrefix { "LEARNING / ", "APRENDENDO / " };
inline constexpr const char* profileCaptured = "PROFILE CAPTURED";
inline constexpr const char* startLearn = "START LEARN / 30 SECONDS";
inline constexpr const char* tipsOn = "TIPS ON";
inline constexpr const char* tipsOff = "TIPS OFF";
} // namespace EditorTexts
