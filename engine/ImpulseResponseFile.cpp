#include "engine/ImpulseResponseFile.h"

#include <filesystem>

namespace
{
std::filesystem::path nativePath (const juce::String& fullPath)
{
   #if JUCE_WINDOWS
    return std::filesystem::path (fullPath.toWideCharPointer());
   #else
    return std::filesystem::path (fullPath.toStdString());
   #endif
}

// A header may claim any rate: past this the length cap is taken at this rate,
// so a forged header cannot ask for an unbounded buffer.
constexpr double maxReadRate = 384000.0;
} // namespace

bool ImpulseResponseFile::isAcceptablePath (const juce::String& fullPath)
{
    if (fullPath.isEmpty() || ! juce::File::isAbsolutePath (fullPath))
        return false;

    std::error_code error;
    const auto path = nativePath (fullPath);
    // Pipes and devices would block or never end when read.
    if (! std::filesystem::is_regular_file (std::filesystem::status (path, error)) || error)
        return false;

    const auto bytes = std::filesystem::file_size (path, error);
    return ! error && bytes <= (std::uintmax_t) maxFileBytes;
}

bool ImpulseResponseFile::decode (const juce::File& file, DecodedImpulse& result)
{
    if (! isAcceptablePath (file.getFullPathName()))
        return false;

    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
   #if JUCE_USE_FLAC
    formats.registerFormat (new juce::FlacAudioFormat(), false);
   #endif
   #if JUCE_USE_OGGVORBIS
    formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
   #endif

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples < 1
        || ! std::isfinite (reader->sampleRate) || reader->sampleRate <= 0.0)
        return false;

    const auto maxFrames = (juce::int64) (maxSeconds * juce::jmin (reader->sampleRate, maxReadRate));
    const int frames = (int) juce::jlimit ((juce::int64) 1, juce::jmax ((juce::int64) 1, maxFrames), reader->lengthInSamples);
    const int channels = juce::jmin ((int) reader->numChannels, 2);

    juce::AudioBuffer<float> decoded (channels, frames);
    decoded.clear();
    if (! reader->read (&decoded, 0, frames, 0, true, channels > 1))
        return false;

    // A float file may carry NaN or infinity, which would poison the convolution.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* s = decoded.getWritePointer (ch);
        for (int i = 0; i < frames; ++i)
            if (! std::isfinite (s[i]))
                s[i] = 0.0f;
    }

    result.buffer = std::move (decoded);
    result.sampleRate = reader->sampleRate;
    return true;
}
