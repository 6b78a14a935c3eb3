#include "benchmark/CustomCabinetLatency.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/KelzorAudioProcessor.h"
#include "support/ParameterTools.h"

// A state naming a file arrives while audio runs (a preset loaded, an undo, a
// project reloaded): the file is decoded on the loader thread, the audio thread
// swaps it in, and the framework's convolution builds it and cross-fades to it.
// Three processors hear the same noise in real-time-paced 64-sample blocks at
// 48 kHz: the one under test, one that keeps "CLEAN STUDIO" and one that plays
// the file from the start. The response counts as audible from the first block
// in which the file's sound makes up more than half of the processor's output
// (the convolution starts the new response without history and cross-fades to
// it over 50 ms).
// Printed per change: how long setStateInformation held the message thread, the
// time until the engine reported the file in use, and the time until it was audible.
namespace
{
using Clock = std::chrono::steady_clock;
constexpr double rate = 48000.0;
constexpr int block = 64;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

void setPlain (KelzorAudioProcessor& p, const char* id, float value)
{
    if (auto* parameter = p.apvts.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Only the cabinet, at full mix, in LIVE mode with unity gains.
void cabinetOnly (KelzorAudioProcessor& p, int type)
{
    testsupport::setAllSwitches (p, false);
    for (auto* id : { "mode", "input", "output", "grit" })
        setPlain (p, id, 0.0f);
    setPlain (p, "blend", 1.0f);
    setPlain (p, "cabOn", 1.0f);
    setPlain (p, "cabMix", 1.0f);
    setPlain (p, "cabType", (float) type);
}

juce::File writeRoomResponse (const juce::File& file)
{
    // Half a second of decaying noise: a response no built-in cabinet resembles.
    juce::AudioBuffer<float> ir (2, (int) (0.5 * rate));
    juce::Random random (5);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < ir.getNumSamples(); ++i)
            ir.setSample (c, i, (random.nextFloat() - 0.5f) * std::exp (-(float) i / 4000.0f));
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (ir, 0, ir.getNumSamples());
    return file;
}

// The block under test as oldShare x old + fileShare x file (least squares);
// returns fileShare: 0 while the old response plays, 1 once the file plays as it
// does from the start (its own history included).
double fileShare (const juce::AudioBuffer<float>& underTest, const juce::AudioBuffer<float>& old, const juce::AudioBuffer<float>& file)
{
    double oo = 0.0, ff = 0.0, of = 0.0, uo = 0.0, uf = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
        {
            const double u = underTest.getSample (ch, i), o = old.getSample (ch, i), f = file.getSample (ch, i);
            oo += o * o, ff += f * f, of += o * f, uo += u * o, uf += u * f;
        }
    const double det = oo * ff - of * of;
    return std::abs (det) < 1.0e-18 ? 0.0 : (uf * oo - uo * of) / det;
}

struct Change
{
    double setStateMs = -1.0, inUseMs = -1.0, audibleMs = -1.0, audibleAudioMs = -1.0;
};

Change measureOnce (const juce::MemoryBlock& state, const juce::String& path)
{
    KelzorAudioProcessor underTest, old, target;
    cabinetOnly (underTest, 4);
    cabinetOnly (old, 4);
    cabinetOnly (target, CabinetModule::customType);
    target.apvts.state.setProperty ("cabCustomPath", path, nullptr);
    for (auto* p : { &underTest, &old, &target })
        p->prepareToPlay (rate, block);

    std::atomic<bool> changed { false }, stop { false };
    std::atomic<int> samplesAfterChange { -1 };
    Clock::time_point changeTime;
    std::atomic<double> audibleMs { -1.0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> a (2, block), b (2, block), c (2, block);
        juce::MidiBuffer midi;
        juce::Random random (9);
        int after = 0;
        const auto start = Clock::now();
        for (int at = 0; ! stop.load() && at < (int) (30.0 * rate); at += block)
        {
            std::this_thread::sleep_until (start + std::chrono::microseconds ((juce::int64) (at * 1.0e6 / rate)));
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    a.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
            b.makeCopyOf (a, true);
            c.makeCopyOf (a, true);
            underTest.processBlock (a, midi);
            old.processBlock (b, midi);
            target.processBlock (c, midi);
            if (! changed.load())
                continue;
            after += block;
            if (fileShare (a, b, c) > 0.5 && samplesAfterChange.load() < 0)
            {
                audibleMs = millisecondsSince (changeTime);
                samplesAfterChange = after;
                stop = true;
            }
        }
    });

    std::this_thread::sleep_for (std::chrono::milliseconds (200));   // the instance is running
    Change result;
    changeTime = Clock::now();
    changed = true;
    underTest.setStateInformation (state.getData(), (int) state.getSize());
    result.setStateMs = millisecondsSince (changeTime);
    while (underTest.getCustomCabinetStatus() != CustomCabinetStatus::loaded && millisecondsSince (changeTime) < 10000.0)
        std::this_thread::sleep_for (std::chrono::microseconds (100));
    if (underTest.getCustomCabinetStatus() == CustomCabinetStatus::loaded)
        result.inUseMs = millisecondsSince (changeTime);
    audio.join();
    result.audibleMs = audibleMs.load();
    if (samplesAfterChange.load() >= 0)
        result.audibleAudioMs = 1000.0 * samplesAfterChange.load() / rate;
    return result;
}

void printRow (const char* what, std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    if (values.empty() || values.front() < 0.0)
    {
        std::printf ("| %-44s | %9s | %9s | %9s |\n", what, "-", "-", "-");
        return;
    }
    std::printf ("| %-44s | %9.2f | %9.2f | %9.2f |\n", what, values.front(), values[values.size() / 2], values.back());
}
} // namespace

void measureCustomCabinetLatency (int rounds)
{
    const auto file = writeRoomResponse (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                             .getNonexistentChildFile ("kestramon-latency", ".wav"));
    KelzorAudioProcessor source;
    cabinetOnly (source, CabinetModule::customType);
    source.apvts.state.setProperty ("cabCustomPath", file.getFullPathName(), nullptr);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    std::vector<double> setState, inUse, audible, audibleAudio;
    for (int r = 0; r < rounds; ++r)
    {
        const auto c = measureOnce (state, file.getFullPathName());
        setState.push_back (c.setStateMs);
        inUse.push_back (c.inUseMs);
        audible.push_back (c.audibleMs);
        audibleAudio.push_back (c.audibleAudioMs);
    }
    file.deleteFile();

    std::printf ("\nA state naming a user's cabinet file (0.5 s stereo, 48 kHz) set while audio runs (48 kHz, 64-sample blocks), %d changes\n\n", rounds);
    std::printf ("| %-44s | %9s | %9s | %9s |\n", "ms after setStateInformation began", "min", "median", "max");
    std::printf ("|%s|%s|%s|%s|\n", std::string (46, '-').c_str(), std::string (11, '-').c_str(), std::string (11, '-').c_str(),
                 std::string (11, '-').c_str());
    printRow ("setStateInformation returned", setState);
    printRow ("file decoded and handed to the audio thread", inUse);
    printRow ("response audible (wall clock)", audible);
    printRow ("response audible (audio time)", audibleAudio);
    std::fflush (stdout);
}
