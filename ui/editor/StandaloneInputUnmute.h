#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The standalone wrapper passes silence in place of the audio input until the
// user unmutes it. The program undoes that once per user (per settings file) and
// notes that it did, so a user who mutes the input again stays muted.
class StandaloneInputUnmute
{
public:
    static constexpr const char* shouldMuteInputKey = "shouldMuteInput";
    static constexpr const char* unmutedOnceKey = "kestramonInputUnmutedOnce";

    // When the settings do not hold "kestramonInputUnmutedOnce" as true: clears the
    // mute, stores "shouldMuteInput" = false and "kestramonInputUnmutedOnce" = true,
    // and returns true. Otherwise changes nothing and returns false.
    static bool applyOnce (juce::PropertySet& settings, juce::Value& muteInput);

    // In the standalone program: applyOnce on the wrapper's settings and input mute.
    // Anywhere else (the plug-in, tests), or without a wrapper or settings, nothing;
    // returns whether it unmuted. Message thread; the editor's
    // unmuteStandaloneInputOnce runs it once the editor is built.
    static bool applyToStandaloneWrapper();
};
