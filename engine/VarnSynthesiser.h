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
//
// It can also follow the pitch wheel through blocks that it does not render
// (the processor's LIVE mode), so that the first note struck afterwards starts
// at the wheel's current position rather than at one the wheel has left.
class VarnSynthesiser : public juce::Synthesiser
{
public:
    // Audio thread, in place of rendering a block: takes the block's pitch-wheel
    // positions as the framework's MIDI handling would and ignores every other
    // event. Allocates nothing, whatever the buffer holds.
    void followPitchWheel (const juce::MidiBuffer& midi);

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    static constexpr int maxCandidates = 64;
    mutable std::array<juce::SynthesiserVoice*, maxCandidates> candidates {};
};
