#pragma once

#include <juce_graphics/juce_graphics.h>

// What the chromatic tuner shows for one display state, input level and tracked
// pitch, in the interface language of the moment. Computing it is all the
// tuner's arithmetic; painting only places it.
struct TunerReading
{
    // The reading of a display that is on or off, whether the input carries a
    // signal and the tracked pitch (Hz, 0 = none). The pitch counts only while
    // the display is on and there is a signal; a pitch at or below 20 Hz (or
    // not a finite number) is no pitch.
    static TunerReading compute (bool displayOn, bool signalPresent, float trackedPitchHz);

    bool displayOn = true;
    bool pitchShown = false;     // a pitch above 20 Hz: note, frequency, cents and needle
    bool inTune = false;         // pitch shown and less than 5 cents from the nearest note
    float frequencyHz = 0.0f;    // the pitch used, 0 when none
    double cents = 0.0;          // -50..50 from the nearest equal-tempered note, 0 when none

    juce::String noteText;       // "OFF", "--" or the note name with its octave
    juce::String frequencyText;  // "DISPLAY", "NO SIGNAL" or the frequency in Hz
    juce::String statusText;     // "TRACKING REMAINS ACTIVE", "PLAY A NOTE" or the cents

    // Needle position across the scale: 0 at -50 cents, 1 at +50 cents.
    float needleFraction() const noexcept;

    juce::Colour noteColour() const;
    juce::Colour statusColour() const;
    juce::Colour needleColour() const;

    // True when both readings put the same texts and colours on screen (the
    // needle's pixel position is the caller's to compare).
    bool showsSameAs (const TunerReading& other) const;
};
