#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>

// Filled in with its own behaviour; held by value in the processor.
class EngineCore
{
public:
    // The current JOKER gesture (0 to 3), written on the audio thread and read
    // by the interface's status caption.
    std::atomic<int> jokerVariant { 0 };
};
