#pragma once

#include <juce_core/juce_core.h>

class KelzorAudioProcessor;

// True when the processor's input level is above -72 dBFS.
bool isSignalPresent (const KelzorAudioProcessor& processor);

// The word for a band level 0..1 in the interface language.
juce::String levelWordForBand (float level);

// Which of the four level words a band level gets: 0 SOFT, 1 BALANCED, 2 STRONG, 3 HOT.
// Displays compare this, not the text, to see whether the word changed.
int levelWordStepForBand (float level);

// Note name with octave (middle C is "C3"); "--" at or below 20 Hz and for a
// frequency that is not a finite number, empty above note 127.
juce::String noteNameForFrequency (float hz);

// The MIDI note number a frequency's name is made from (single precision, ties to
// even); -1 where the name is "--". Displays compare this to see whether the name changed.
int midiNoteForFrequency (float hz);

// A number with one decimal, rounded half away from zero, "0.0" for anything
// that rounds to zero (never "-0.0"), never in e-notation; non-finite gives "0.0".
// Every number shown on screen with one decimal goes through this.
juce::String formatOneDecimal (double value);

// An integer percentage of a fraction: the product with 100 in single precision,
// rounded to nearest with ties to even (0.575 gives 58), 0 for what is not a number.
int roundedPercent (float fraction) noexcept;
juce::String formatPercent (float fraction);
