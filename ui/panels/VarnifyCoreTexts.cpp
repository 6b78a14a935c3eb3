/*
 * Builds every text shown by the adaptive core panel from plain values, with no state of its own.
 * Each fixed text has two wordings, and textForLanguage picks one from the interface language at
 * the call. The Readout enum's order drives both the label switch and the value switch, so a
 * readout index gives a matching label and value.
 */
#include "ui/panels/VarnifyCoreTexts.h"

#include <cmath>

#include "ui/theme/UiLanguage.h"
#include "ui/theme/ValueTexts.h"

juce::String VarnifyCoreTexts::title()
{
    return textForLanguage ("VARNIFY / ADAPTIVE NEURAL CORE", "VARNIFY / NÚCLEO NEURAL ADAPTATIVO");
}

juce::String VarnifyCoreTexts::statusText (bool learning, float learnProgress, bool varnifyEnabled, bool signalPresent)
{
    // Learning wins over every other state. The progress fraction is shown in percent, so 0.425
    // prints as 42.5 followed by "%".
    if (learning)
        return textForLanguage ("LEARNING / ", "APRENDENDO / ") + formatOneDecimal (learnProgress * 100.0f) + "%";
    if (! varnifyEnabled)
        return textForLanguage ("MANUAL / CLICK TO ANALYZE", "MANUAL / CLIQUE PARA ANALISAR");
    if (signalPresent)
        return textForLanguage ("ANALYZING / SIGNAL LOCKED", "ANALISANDO / SINAL BLOQUEADO");
    return textForLanguage ("WAITING FOR INPUT", "AGUARDANDO ENTRADA");
}

juce::String VarnifyCoreTexts::pitchText (bool signalPresent, float pitchHz)
{
    // noteNameForFrequency is only called when a signal is present.
    return textForLanguage ("PITCH  ", "ALTURA  ") + (signalPresent ? noteNameForFrequency (pitchHz) : juce::String ("--"));
}

juce::String VarnifyCoreTexts::fluxText (float flux)
{
    return textForLanguage ("FLUX  ", "FLUXO  ") + formatOneDecimal (flux * 100.0f) + "%";
}

juce::String VarnifyCoreTexts::engineCaption (const juce::String& engineName, const juce::String& engineStatus)
{
    return engineName + "  /  " + engineStatus;
}

juce::String VarnifyCoreTexts::readoutLabel (int readout)
{
    // The default branch covers stability and any other index, numReadouts included.
    switch (readout)
    {
        case energy: return textForLanguage ("ENERGY", "ENERGIA");
        case input: return textForLanguage ("INPUT", "ENTRADA");
        case dynamic: return textForLanguage ("DYNAMIC", "DINÂMICA");
        case lowFocus: return textForLanguage ("LOW FOCUS", "FOCO NOS GRAVES");
        default: return textForLanguage ("STABILITY", "ESTABILIDADE");
    }
}

juce::String VarnifyCoreTexts::wholePercent (float fraction)
{
    return formatPercent (fraction) + "%";
}

juce::String VarnifyCoreTexts::readoutValue (int readout, const Readings& r)
{
    // Without signal every readout is "--", before the index is looked at.
    if (! r.signalPresent)
        return "--";
    switch (readout)
    {
        case energy: return wholePercent (r.energy);
        case input: return formatOneDecimal (r.inputLevelDb) + " dB";
        case dynamic: return formatOneDecimal (r.dynamicRangeDb) + " dB";
        case lowFocus: return wholePercent (r.lowFocus);
        // Stability keeps one decimal (0.5 shows 50.0%), while energy and low focus show whole
        // percents.
        default: return formatOneDecimal (r.stability * 100.0f) + "%";
    }
}

juce::String VarnifyCoreTexts::flowLabel (int cell, const juce::String& engineName)
{
    switch (cell)
    {
        case 0: return textForLanguage ("YOU", "VOCÊ");
        case 1: return "VARNIFY";
        // The newline puts the engine name on a second line of the cell.
        case 2: return textForLanguage ("ENGINE\n", "MOTOR\n") + engineName;
        case 3: return "DNA";
        // The default branch covers cell 4 and any index outside 0..3.
        default: return textForLanguage ("FINAL SOUND", "SOM FINAL");
    }
}
