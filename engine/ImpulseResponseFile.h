#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// A user's impulse-response file decoded to audio, off the audio thread.
struct DecodedImpulse
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
};

namespace ImpulseResponseFile
{
// Files larger than this are refused before they are opened.
inline constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;

// Only the start of a long file is used: a song-length response would break
// real time and hold a large amount of memory.
inline constexpr double maxSeconds = 2.0;

// True for an absolute path naming a regular file (not a directory, pipe or
// device) of at most maxFileBytes.
bool isAcceptablePath (const juce::String& fullPath);

// Opens the file with the WAV, AIFF, FLAC or Ogg Vorbis reader and decodes at
// most its first maxSeconds into one or two channels. Returns false, leaving
// `result` untouched, for anything that does not decode to at least one sample.
bool decode (const juce::File& file, DecodedImpulse& result);
} // namespace ImpulseResponseFile
