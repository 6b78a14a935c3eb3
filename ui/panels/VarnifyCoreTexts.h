#pragma once

#include <juce_core/juce_core.h>

// Every text of the adaptive-core panel, in the interface language current at
// the call (the engine name and caption come from the processor and are the same
// in both languages).
class VarnifyCoreTexts
{
public:
    static juce::String title();

    // The adaptive core's status line, first match wins: learning, switched off,
    // signal present, waiting.
    static juce::String statusText (bool learning, float learnProgress, bool varnifyEnabled, bool signalPresent);

    // "PITCH  " and the note, or "--" without signal.
    static juce::String pitchText (bool signalPresent, float pitchHz);

    // "FLUX  " and the spectral flux in percent with one decimal.
    static juce::String fluxText (float flux);

    // The engine's name and its status caption on one line.
    static juce::String engineCaption (const juce::String& engineName, const juce::String& engineStatus);

    // The five readouts around the core, in drawing order.
    enum Readout { energy = 0, input, dynamic, lowFocus, stability, numReadouts };

    static juce::String readoutLabel (int readout);

    // What one readout shows; "--" for every readout without signal.
    struct Readings
    {
        bool signalPresent = false;
        float energy = 0.0f, lowFocus = 0.0f, stability = 0.0f; // 0..1
        float inputLevelDb = 0.0f, dynamicRangeDb = 0.0f;
    };
    static juce::String readoutValue (int readout, const Readings& r);

    // An integer percentage of a fraction; the product is taken in single
    // precision and rounded to nearest with ties to even (0.575 shows 58).
    static juce::String wholePercent (float fraction);

    // The five cells of the signal-flow row.
    static constexpr int numFlowCells = 5;
    static juce::String flowLabel (int cell, const juce::String& engineName);
};
