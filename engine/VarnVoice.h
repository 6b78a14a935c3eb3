#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/TptLowPass.h"

// One of the twelve synthesiser voices: a sub sine, the note's sine and a saw,
// shaped per character, saturated, low-passed and enveloped.
class VarnVoice : public juce::SynthesiserVoice
{
public:
    VarnVoice (juce::AudioProcessorValueTreeState& state, int voiceIndex);

    void prepare (double newSampleRate, int samplesPerBlock);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    // The frequency of a MIDI note, and of a note bent by a pitch-wheel value.
    static double noteFrequency (int midiNote) noexcept;
    static int bentNote (int midiNote, int pitchWheelValue) noexcept;

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::ADSR envelope;
    juce::ADSR::Parameters envelopeParameters;
    TptLowPass lowPass;
    juce::int64 seed;
    juce::Random random;
    double mainPhase = 0.0;
    double subPhase = 0.0;
    double frequency = 55.0;
    double sampleRate = 44100.0;
    float velocity = 0.0f;
    float noise = 0.0f;

    // Looked up once here: the lookup by ID is a map search.
    std::atomic<float>* character;
    std::atomic<float>* grit;
    std::atomic<float>* soul;
    std::atomic<float>* chaos;
    std::atomic<float>* power;
    std::atomic<float>* cutoff;
};
