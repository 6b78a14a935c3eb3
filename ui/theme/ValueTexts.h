#pragma once

#include <juce_core/juce_core.h>

class KelzorAudioProcessor;

// True when the processor's input level is above -72 dBFS.
bool isSignalPresent (const KelzorAudioProcessor& processor);

// The word for a band level 0..1 in the interface language.
juce::String levelWordForBand (float level);

// Note name with octave (middle C is "C3"); "--" at or below 20 Hz and for a
// frequency that is not a finite number, empty above note 127.
juce::String noteNameForFrequency (float hz);

// A number with one decimal, rounded half away from zero, "0.0" for anything
// that rounds to zero (never "-0.0"), never in e-notation; non-finite gives "0.0".
// Every number shown on screen with one decimal goes through this.
juce::String formatOneDecimal (double value);

// An integer percentage: rounded to nearest with ties to even.
juce::String formatPercent (double fraction0to1);
