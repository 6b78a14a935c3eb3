/*
 * Lifts the standalone wrapper's input mute once and records that in the wrapper's own settings.
 * applyToStandaloneWrapper finds the wrapper and hands its settings and live mute value to
 * applyOnce.
 */
#include "ui/editor/StandaloneInputUnmute.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if JucePlugin_Build_Standalone
 #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#endif

bool StandaloneInputUnmute::applyOnce (juce::PropertySet& settings, juce::Value& muteInput)
{
    if (settings.getBoolValue (unmutedOnceKey, false))
        return false;

    // Clears both the running wrapper's mute and its stored setting.
    muteInput.setValue (false);
    settings.setValue (shouldMuteInputKey, false);
    settings.setValue (unmutedOnceKey, true);
    return true;
}

bool StandaloneInputUnmute::applyToStandaloneWrapper()
{
   #if JucePlugin_Build_Standalone
    // Plug-in formats built alongside the standalone still compile this code; the runtime check
    // keeps them out.
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        return false;

    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr || holder->settings == nullptr)
        return false;

    return applyOnce (*holder->settings, holder->getMuteInputValue());
   #else
    return false;
   #endif
}
