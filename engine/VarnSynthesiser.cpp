#include "engine/VarnSynthesiser.h"

#include <algorithm>

juce::SynthesiserVoice* VarnSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                           int midiNoteNumber) const
{
    if (voices.size() > maxCandidates)
        return juce::Synthesiser::findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber);

    juce::SynthesiserVoice* low = nullptr; // lowest sounding note not in its release
    juce::SynthesiserVoice* top = nullptr; // highest sounding note not in its release
    int count = 0;
    const auto oldestFirst = [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b)
    {
        return a->wasStartedBefore (*b);
    };

    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (soundToPlay))
            continue;

        // Sorted after every insertion, as the framework does, so ties keep its order.
        candidates[(size_t) count++] = voice;
        std::sort (candidates.begin(), candidates.begin() + count, oldestFirst);

        if (! voice->isPlayingButReleased())
        {
            const int note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    if (top == low)
        top = nullptr;

    const auto first = candidates.begin(), last = candidates.begin() + count;
    for (auto it = first; it != last; ++it)
        if ((*it)->getCurrentlyPlayingNote() == midiNoteNumber)
            return *it;
    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top && (*it)->isPlayingButReleased())
            return *it;
    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top && ! (*it)->isKeyDown())
            return *it;
    for (auto it = first; it != last; ++it)
        if (*it != low && *it != top)
            return *it;

    return top != nullptr ? top : low;
}

void VarnSynthesiser::followPitchWheel (const juce::MidiBuffer& midi)
{
    for (const auto event : midi)
    {
        // Read from the raw bytes: a long message (a SysEx) made into a
        // juce::MidiMessage would be copied to the heap.
        if (event.numBytes != 3 || (event.data[0] & 0xf0) != 0xe0)
            continue;

        const juce::ScopedLock sl (lock);
        handleMidiEvent (juce::MidiMessage (event.data, event.numBytes, 0.0));
    }
}
