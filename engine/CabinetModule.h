#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/CabinetConvolver.h"
#include "engine/ImpulseMailbox.h"

// Speaker-cabinet convolution: five synthesised responses and one from the
// user's file, mixed with a dry copy. Plain record held by value in the processor.
// The built-in responses run on CabinetConvolver, which computes exactly what
// the framework's convolution computes for them (to the bit) at a fraction of
// its cost, and needs no loader thread and no waiting while preparing. The
// user's file, decoded off the audio thread (CustomCabinetFiles), keeps the
// framework's convolution, which resamples it and cross-fades to it on its own
// loader thread.
class CabinetModule
{
public:
    static constexpr int numBuiltInTypes = 5;
    static constexpr int customType = 5;
    static constexpr int impulseLength = 512;

    // Message thread (or the thread that prepares): builds the built-in
    // responses and prepares the custom convolution.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    void setType (int v) noexcept;
    void setMix (float v) noexcept;

    // One built-in response (type clamped to 0..4) at the current sample rate.
    juce::AudioBuffer<float> buildCabinetImpulse (int type) const;

    // The response as it is convolved: trimmed of its silent ends (below -80 dB)
    // and normalised to 0.125 / sqrt(energy), as the framework's convolution
    // prepares a response handed to it trimmed and normalised.
    static std::vector<float> trimmedAndNormalised (const juce::AudioBuffer<float>& impulse);

    // Any thread but the audio thread: hands a decoded response to the audio
    // thread, which puts it in use at its next block. The newest offer wins.
    void offerCustomImpulse (std::unique_ptr<ImpulseMailbox::Parcel> parcel);

    // Any thread but the audio thread: from the audio thread's next block on,
    // "CUSTOM WAV" plays "CLEAN STUDIO" again, as without a file.
    void withdrawCustomImpulse();

    // Decodes the file on the calling thread (never the audio thread) and offers
    // it; false, changing nothing, for anything that does not decode to audio.
    bool loadCustomImpulse (const juce::File& file);

    // Only while no audio is processed (inside preparation): puts an offered
    // response in use at once instead of at the next blocks.
    void adoptPendingCustomImpulse();

    float mix = 0.0f;
    int type = 0;
    // A user's response is in use for "CUSTOM WAV"; set by the thread that puts it in use.
    std::atomic<bool> customLoaded { false };
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> dryCopy;
    CabinetConvolver builtIn[numBuiltInTypes];
    juce::dsp::Convolution custom;

private:
    void loadBuiltIn (juce::dsp::Convolution& convolution, int builtInType);
    bool handOverPendingCustomImpulse() noexcept;
    void processPiece (juce::dsp::Convolution* convolution, CabinetConvolver* convolver,
                       juce::AudioBuffer<float>& buffer, int numChannels, int start, int length) noexcept;

    ImpulseMailbox mailbox;
    juce::dsp::ProcessSpec preparedSpec { 44100.0, 0, 0 };
};
