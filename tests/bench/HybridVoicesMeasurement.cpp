// Measures the heaviest steady case of the audio block: HYBRID at 48 kHz in
// 64-sample blocks, twelve held notes and every module on, for every engine;
// then the same with a two-second stereo custom cabinet response. Prints
// microseconds of CPU per second of audio; not a test.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <juce_events/juce_events.h>

#include "engine/KelzorAudioProcessor.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr int seconds = 10;

void set (KelzorAudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

juce::File writeLongResponse()
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("hybrid-measurement", ".wav");
    const int length = (int) (2.0 * sampleRate);
    juce::AudioBuffer<float> ir (2, length);
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            ir.setSample (c, i, (random.nextFloat() - 0.5f) * std::exp (-(float) i / 20000.0f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, 2, 32, {}, 0));
    writer->writeFromAudioSampleBuffer (ir, 0, length);
    return file;
}

double measure (int engine, const juce::File* customResponse)
{
    KelzorAudioProcessor p;
    set (p, "mode", 2.0f);
    set (p, "engine", (float) engine);
    for (auto* id : { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" })
        set (p, id, 1.0f);
    // A stored path, as a project brings it: preparation puts it in use.
    if (customResponse != nullptr)
    {
        p.apvts.state.setProperty ("cabCustomPath", customResponse->getFullPathName(), nullptr);
        set (p, "cabType", (float) CabinetModule::customType);
    }
    p.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int n = 0; n < 12; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 2 * n, (juce::uint8) 100), 0);

    using clock = std::chrono::steady_clock;
    clock::duration total {};
    const int blocks = seconds * (int) sampleRate / blockSize;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.3f * std::sin (2.0f * juce::MathConstants<float>::pi * 55.0f * (float) (b * blockSize + i) / (float) sampleRate));
        // Stands in for the pitch tracker so the pitch-following modules run.
        p.tracker.trackerSmoothedPitch = 55.0f;
        p.tracker.trackerStableFrames = 10;
        p.analysis.trackingStability.store (90.0f);
        p.analysis.inputLevelDb.store (-12.0f);

        const auto t0 = clock::now();
        p.processBlock (buffer, midi);
        total += clock::now() - t0;
        midi.clear();
    }
    return std::chrono::duration<double, std::micro> (total).count() / seconds;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto response = writeLongResponse();
    const char* names[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };
    std::printf ("HYBRID, 48 kHz, %d-sample blocks, 12 held notes, every module on; CPU microseconds per second of audio\n", blockSize);
    std::printf ("%-15s %16s %22s\n", "engine", "built-in cabinet", "2 s custom response");
    for (int e = 0; e < 5; ++e)
        std::printf ("%-15s %16.0f %22.0f\n", names[e], measure (e, nullptr), measure (e, &response));
    response.deleteFile();
    return 0;
}
