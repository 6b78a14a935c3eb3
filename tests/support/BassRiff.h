#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "engine/KelzorAudioProcessor.h"

// The recorded bass riff shipped beside the project (mono, 48 kHz), for tests,
// pictures and measurements that want real playing rather than a test tone.
namespace bass_riff
{
inline juce::File file()
{
#ifdef KESTRAMON_BASS_RIFF
    return juce::File (KESTRAMON_BASS_RIFF);
#else
    return {};
#endif
}

// The whole riff as one channel; empty when the file cannot be read.
inline juce::AudioBuffer<float> load()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file()));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return {};
    juce::AudioBuffer<float> riff (1, (int) reader->lengthInSamples);
    reader->read (&riff, 0, riff.getNumSamples(), 0, true, false);
    return riff;
}

// Prepares the processor at 48 kHz and plays `seconds` of the riff from `startSeconds`
// into it (both input channels), in blocks of `blockSize`. Returns false when the
// riff could not be read.
inline bool play (KelzorAudioProcessor& processor, double startSeconds, double seconds, int blockSize = 512)
{
    static const juce::AudioBuffer<float> riff = load();
    if (riff.getNumSamples() == 0)
        return false;
    if (processor.getSampleRate() != 48000.0 || processor.getBlockSize() != blockSize)
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
    }
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const int start = juce::jlimit (0, riff.getNumSamples(), (int) (startSeconds * 48000.0));
    const int end = juce::jlimit (start, riff.getNumSamples(), start + (int) (seconds * 48000.0));
    for (int pos = start; pos < end; pos += blockSize)
    {
        const int n = juce::jmin (blockSize, end - pos);
        block.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, riff, 0, pos, n);
        midi.clear();
        processor.processBlock (block, midi);
    }
    return true;
}
} // namespace bass_riff
