#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Builds the 41 parameters in host order.
juce::AudioProcessorValueTreeState::ParameterLayout createKelzorParameterLayout();
