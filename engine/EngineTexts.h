#pragma once

#include <juce_core/juce_core.h>

#include "engine/AnalysisValues.h"

// The engine's display name and its one-line status caption. English only:
// they are shown unchanged in both interface languages.
class EngineTexts
{
public:
    // The raw `engine` value truncated toward zero and clamped to 0..4.
    static int selectedEngine (float rawEngineValue) noexcept;

    static juce::String engineName (int engine);

    // The caption reacts to the live bands, the input level, the current JOKER
    // gesture and whether a learned profile exists.
    static juce::String statusText (int engine, const AnalysisValues& analysis, int jokerVariant);
};
