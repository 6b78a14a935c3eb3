#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Filled in with its own behaviour; held by value in the processor.
class DriveModule
{
public:
};
