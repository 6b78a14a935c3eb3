#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

#include "engine/KelzorAudioProcessor.h"
#include "support/WaitFor.h"

// The user's cabinet file is decoded on a loader thread: tests wait for the
// event itself (support/WaitFor.h).
namespace custom_cabinet
{
using testsupport::waitUntil;

inline bool waitForStatus (const KelzorAudioProcessor& p, CustomCabinetStatus status)
{
    return waitUntil ([&] { return p.getCustomCabinetStatus() == status; });
}

// Chooses a file as the DNA Lab does and waits until the processor says how it ended.
inline std::optional<CustomCabinetPick> choose (KelzorAudioProcessor& p, const juce::File& file)
{
    std::optional<CustomCabinetPick> outcome;
    p.loadCustomCabinet (file, [&outcome] (CustomCabinetPick o) { outcome = o; });
    waitUntil ([&] { return outcome.has_value(); }, true);
    return outcome;
}

// Writes a float WAV: a unit sample and a second one `echoMs` later.
inline juce::File writeEchoResponse (const juce::File& file, double echoMs, double fileRate = 48000.0, double seconds = 0.0)
{
    const int echoAt = (int) std::lround (echoMs * 0.001 * fileRate);
    const int length = juce::jmax (echoAt + 1, (int) (seconds * fileRate));
    juce::AudioBuffer<float> ir (1, length);
    ir.clear();
    ir.setSample (0, 0, 1.0f);
    ir.setSample (0, echoAt, 1.0f);
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), fileRate, 1, 32, {}, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (ir, 0, length);
    return file;
}

// A state block of `source` naming `path` as the user's cabinet file, with
// "CUSTOM WAV" selected: what a preset, an undo or a project brings.
inline juce::MemoryBlock stateNaming (KelzorAudioProcessor& source, const juce::String& path)
{
    auto* cabType = source.apvts.getParameter ("cabType");
    cabType->setValueNotifyingHost (cabType->convertTo0to1 ((float) CabinetModule::customType));
    source.apvts.state.setProperty ("cabCustomPath", path, nullptr);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}
} // namespace custom_cabinet
