#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/ImpulseMailbox.h"

// Speaker-cabinet convolution: five synthesised responses and one from the
// user's file, mixed with a dry copy. Plain record held by value in the processor.
class CabinetModule
{
public:
    static constexpr int numBuiltInTypes = 5;
    static constexpr int customType = 5;
    static constexpr int impulseLength = 512;

    // Message thread (or the thread that prepares): blocks until the built-in
    // responses are in use, about a second at worst.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    void setType (int v) noexcept;
    void setMix (float v) noexcept;

    // One built-in response (type clamped to 0..4) at the current sample rate.
    juce::AudioBuffer<float> buildCabinetImpulse (int type) const;

    // Message thread. Decodes the file here and hands it to the audio thread;
    // false, changing nothing, for anything that does not decode to audio.
    bool loadCustomImpulse (const juce::File& file);

    // Only while no audio is processed (inside preparation): puts a response
    // handed over by loadCustomImpulse in use at once instead of at the next blocks.
    void adoptPendingCustomImpulse();

    float mix = 0.0f;
    int type = 0;
    std::atomic<bool> customLoaded { false };
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> dryCopy;
    juce::dsp::Convolution builtIn[numBuiltInTypes];
    juce::dsp::Convolution custom;

private:
    void loadBuiltIn (juce::dsp::Convolution& convolution, int builtInType);
    bool handOverPendingCustomImpulse() noexcept;
    void processPiece (juce::dsp::Convolution& convolution, juce::AudioBuffer<float>& buffer,
                       int numChannels, int start, int length) noexcept;

    ImpulseMailbox mailbox;
    juce::dsp::ProcessSpec preparedSpec { 44100.0, 0, 0 };
};
