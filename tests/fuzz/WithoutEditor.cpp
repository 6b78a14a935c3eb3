#include "engine/KelzorAudioProcessor.h"

// The fuzzer's build leaves the interface out; its processor opens no window.
juce::AudioProcessorEditor* KelzorAudioProcessor::createEditor()
{
    return nullptr;
}
