#include "engine/VarnVoice.h"
#include "engine/VarnSound.h"

VarnVoice::VarnVoice (juce::AudioProcessorValueTreeState& state, int voiceIndex)
    : apvts (state), index (voiceIndex)
{
}

void VarnVoice::prepare (double, int) {}

bool VarnVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<VarnSound*> (sound) != nullptr;
}

void VarnVoice::startNote (int, float, juce::SynthesiserSound*, int) {}

void VarnVoice::stopNote (float, bool) { clearCurrentNote(); }

void VarnVoice::pitchWheelMoved (int) {}

void VarnVoice::controllerMoved (int, int) {}

void VarnVoice::renderNextBlock (juce::AudioBuffer<float>&, int, int) {}
