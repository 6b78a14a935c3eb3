#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One of the twelve synthesiser voices.
class VarnVoice : public juce::SynthesiserVoice
{
public:
    VarnVoice (juce::AudioProcessorValueTreeState& state, int voiceIndex);

    void prepare (double sampleRate, int samplesPerBlock);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;

private:
    juce::AudioProcessorValueTreeState& apvts;
    int index;
};
