#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The framework's synthesiser with an allocation-free voice stealing. The
// framework's own findVoiceToSteal empties its candidate list with Array::clear,
// which frees the list's storage, so every stolen voice allocates again on the
// audio thread. This one picks the same voice by the same rules (oldest note of
// the same pitch, then the oldest released, then the oldest without a key down,
// then the oldest unprotected, the lowest and highest held notes protected) from
// a list that lives in the object.
class VarnSynthesiser : public juce::Synthesiser
{
protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    static constexpr int maxCandidates = 64;
    mutable std::array<juce::SynthesiserVoice*, maxCandidates> candidates {};
};
