#pragma once

#include <cstddef>
#include <juce_core/juce_core.h>

// Help texts of every control, in the interface language at the time of the
// call. Row arguments out of range select the last row (a negative value handed
// to an unsigned row becomes a very large row); helpTextForDnaType clamps both ends.
juce::String helpTextForMode (size_t row);            // 0 LIVE, 1 HYBRID, other SYNTH
juce::String helpTextForSnapshotPreset();
juce::String helpTextForTips();
juce::String helpTextForLearnTone();
juce::String helpTextForMacro (size_t row);           // 0 TONE .. 5 MIX
juce::String helpTextForEngine (size_t row);          // 0 TEQUILA .. 4 N.I.N.A.
juce::String helpTextForSnapshotSlot (size_t slot);   // 0..3, slots A to D
juce::String helpTextForCapture();
juce::String helpTextForAdvanced();
juce::String helpTextForClose();
juce::String helpTextForDnaType (int row);            // 0 TUBE .. 9 ORGANIC
juce::String helpTextForModule (size_t row);          // 0 OCTAVER .. 6 CAB IR
juce::String helpTextForModuleMix (size_t row);       // the same seven modules
juce::String helpTextForConditioning (size_t row);    // 0 INPUT .. 7 OUTPUT
juce::String helpTextForSubOctave();
juce::String helpTextForEqBand (size_t row);          // 0 WEIGHT 55 Hz .. 4 AIR 4.5 kHz
juce::String helpTextForOverview();
juce::String helpTextForVarnifyCore();
juce::String helpTextForTuner();
juce::String helpTextForTunerDisplay();
juce::String helpTextForAudioStatus();
