#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ChainTestSupport.h"
#include "HostEditRecorder.h"

namespace
{
using chaintest::sampleRate;
using chaintest::setParameter;

// LIVE, unity gains, only the cabinet on at full mix and the blend at 1.
void cabinetOnly (KelzorAudioProcessor& p, int type)
{
    chaintest::setPlainLiveChain (p, 0);
    chaintest::setModules (p, { chaintest::cabinetModule }, 1.0f);
    setParameter (p, "cabType", (float) type);
}

std::vector<float> noise (int numSamples, int seed)
{
    juce::Random random (seed);
    std::vector<float> x ((size_t) numSamples);
    for (auto& s : x)
        s = 0.4f * (random.nextFloat() - 0.5f);
    return x;
}

// Energy in octave bands from 40 Hz to 10 kHz, in dB.
std::vector<double> octaveBandsDb (const std::vector<float>& x, int first, int count)
{
    std::vector<double> bands;
    for (double lowHz = 40.0; lowHz < 10000.0; lowHz *= 2.0)
    {
        double energy = 0.0;
        for (double hz = lowHz; hz < 2.0 * lowHz; hz *= 1.06)
            energy += std::pow (chaintest::magnitudeAt (x, first, count, hz), 2.0);
        bands.push_back (10.0 * std::log10 (energy + 1.0e-20));
    }
    return bands;
}

// Writes a float WAV: a unit sample and a second one `echoMs` later.
juce::File writeEchoResponse (const juce::File& file, double echoMs, double fileRate = sampleRate, double seconds = 0.0)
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

std::vector<float> clickTrain (int numSamples, int period)
{
    std::vector<float> x ((size_t) numSamples, 0.0f);
    for (int i = period / 2; i < numSamples; i += period)
        x[(size_t) i] = 0.5f;
    return x;
}

// Energy of a click's response 29 to 40 ms after it: only a response with the
// 30 ms echo reaches there.
double echoEnergy (const std::vector<float>& left, const std::vector<float>& right, int click)
{
    double e = 0.0;
    for (int i = click + (int) (0.029 * sampleRate); i < click + (int) (0.040 * sampleRate) && i < (int) left.size(); ++i)
        e += (double) left[(size_t) i] * left[(size_t) i] + (double) right[(size_t) i] * right[(size_t) i];
    return e;
}

// The host's view, plus the notifications that non-parameter state changed.
struct HostListener : HostEditRecorder
{
    using HostEditRecorder::HostEditRecorder;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        nonParameterChanges += details.nonParameterStateChanged ? 1 : 0;
    }
    int nonParameterChanges = 0;
};
} // namespace

TEST (CabinetInProcessor, EachBuiltInCabinetShapesNoiseDifferently)
{
    const int total = (int) (1.2 * sampleRate), first = (int) (0.2 * sampleRate), count = total - first;
    const auto input = noise (total, 11);

    KelzorAudioProcessor dryProcessor;
    chaintest::setPlainLiveChain (dryProcessor, 0);
    chaintest::setModules (dryProcessor, {}, 1.0f);
    dryProcessor.prepareToPlay (sampleRate, chaintest::blockSize);
    const auto plain = octaveBandsDb (chaintest::render (dryProcessor, { input, input })[0], first, count);

    std::vector<std::vector<double>> shapes;
    for (int type = 0; type < 5; ++type)
    {
        KelzorAudioProcessor p;
        cabinetOnly (p, type);
        p.prepareToPlay (sampleRate, chaintest::blockSize);
        const auto bands = octaveBandsDb (chaintest::render (p, { input, input })[0], first, count);
        std::vector<double> shape;
        for (size_t b = 0; b < bands.size(); ++b)
            shape.push_back (bands[b] - plain[b]);
        shapes.push_back (shape);
    }

    const auto largestDifference = [] (const std::vector<double>& a, const std::vector<double>& b)
    {
        double d = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            d = std::max (d, std::abs (a[i] - b[i]));
        return d;
    };
    const std::vector<double> flat (plain.size(), 0.0);
    for (int a = 0; a < 5; ++a)
    {
        // A cabinet is more than a level change: its shape is not flat.
        const double mean = std::accumulate (shapes[(size_t) a].begin(), shapes[(size_t) a].end(), 0.0) / (double) plain.size();
        std::vector<double> levelled;
        for (double s : shapes[(size_t) a])
            levelled.push_back (s - mean);
        EXPECT_GT (largestDifference (levelled, flat), 3.0) << a;
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT (largestDifference (shapes[(size_t) a], shapes[(size_t) b]), 1.0) << a << " vs " << b;
    }
}

TEST (CabinetInProcessor, CustomWithoutAFileSoundsLikeCleanStudio)
{
    const auto input = noise ((int) (0.5 * sampleRate), 12);
    KelzorAudioProcessor clean, custom;
    cabinetOnly (clean, 4);
    cabinetOnly (custom, 5);
    clean.prepareToPlay (sampleRate, chaintest::blockSize);
    custom.prepareToPlay (sampleRate, chaintest::blockSize);
    const auto a = chaintest::render (clean, { input, input });
    const auto b = chaintest::render (custom, { input, input });
    EXPECT_EQ (a, b);
}

TEST (CabinetInProcessor, LoadingACustomFileStoresItsPathSelectsItAndTellsTheHost)
{
    juce::TemporaryFile temp (".wav");
    writeEchoResponse (temp.getFile(), 30.0);

    KelzorAudioProcessor p;
    HostListener host (p);

    ASSERT_TRUE (p.loadCustomCabinet (temp.getFile()));
    EXPECT_EQ (p.apvts.state.getProperty ("cabCustomPath").toString(), temp.getFile().getFullPathName());
    EXPECT_EQ (ParameterPointers::index (p.apvts.getRawParameterValue ("cabType")), 5);
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, { "cabType" }));
    EXPECT_EQ (host.nonParameterChanges, 1);
}

TEST (CabinetInProcessor, AFileThatDoesNotDecodeChangesNothing)
{
    const auto dir = juce::File::createTempFile ("cabinet-bad");
    ASSERT_TRUE (dir.createDirectory());
    const auto garbage = dir.getChildFile ("garbage.wav");
    ASSERT_TRUE (garbage.replaceWithText ("RIFF? not really a wave file"));
    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { garbage, pipe, dir, dir.getChildFile ("missing.wav") })
    {
        KelzorAudioProcessor p;
        setParameter (p, "cabType", 2.0f);
        HostListener host (p);
        EXPECT_FALSE (p.loadCustomCabinet (file)) << file.getFileName();
        EXPECT_FALSE (p.apvts.state.hasProperty ("cabCustomPath"));
        EXPECT_EQ (ParameterPointers::index (p.apvts.getRawParameterValue ("cabType")), 2);
        EXPECT_TRUE (host.edits.empty());
        EXPECT_EQ (host.nonParameterChanges, 0);
    }
    dir.deleteRecursively();
}

// Audio runs on its own thread in real time while the message thread loads a
// bad file and then a good one; the good one must be heard within 100 ms.
TEST (CabinetInProcessor, CustomFileIsHeardWithinAHundredMillisecondsWhileAudioRuns)
{
    juce::TemporaryFile good (".wav"), bad (".wav");
    writeEchoResponse (good.getFile(), 30.0);
    ASSERT_TRUE (bad.getFile().replaceWithText ("not audio at all"));

    KelzorAudioProcessor p;
    cabinetOnly (p, 4);
    constexpr int block = 64;
    p.prepareToPlay (sampleRate, block);

    const int period = (int) (0.05 * sampleRate);
    const int total = (int) (1.0 * sampleRate);
    const auto input = clickTrain (total, period);
    std::vector<float> left ((size_t) total), right ((size_t) total);
    std::atomic<int> rendered { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        const auto start = std::chrono::steady_clock::now();
        for (int at = 0; at < total; at += block)
        {
            std::this_thread::sleep_until (start + std::chrono::microseconds ((juce::int64) (at * 1.0e6 / sampleRate)));
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input.data() + at, block);
            p.processBlock (buffer, midi);
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + block, left.begin() + at);
            std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + block, right.begin() + at);
            rendered.store (at + block);
        }
    });

    while (rendered.load() < (int) (0.3 * sampleRate))
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_FALSE (p.loadCustomCabinet (bad.getFile()));
    EXPECT_TRUE (p.loadCustomCabinet (good.getFile()));
    const int loadedAt = rendered.load();
    audio.join();

    // Full level: the clicks well after the load.
    double full = 0.0;
    int fullCount = 0;
    for (int c = period / 2; c + period < total; c += period)
        if (c > loadedAt + (int) (0.3 * sampleRate))
            full += echoEnergy (left, right, c), ++fullCount;
    ASSERT_GT (fullCount, 0);
    full /= fullCount;
    ASSERT_GT (full, 1.0e-4);

    for (int c = period / 2; c + period < total; c += period)
    {
        const double e = echoEnergy (left, right, c);
        if (c + (int) (0.040 * sampleRate) < loadedAt)
        {
            EXPECT_LT (e, 0.1 * full) << "click at " << c << ", loaded at " << loadedAt;
        }
        if (c + (int) (0.029 * sampleRate) >= loadedAt + (int) (0.1 * sampleRate))
        {
            EXPECT_GT (e, 0.5 * full) << "click at " << c << ", loaded at " << loadedAt;
        }
    }
}

// A project or preset brings its path back; preparation reloads it (cut to two
// seconds) and plays it from the first block. Paths that fail the file checks are skipped.
TEST (CabinetInProcessor, PreparationReloadsTheStoredPath)
{
    juce::TemporaryFile temp (".wav");
    writeEchoResponse (temp.getFile(), 30.0, 44100.0, 3.0);

    KelzorAudioProcessor p;
    cabinetOnly (p, 5);
    p.apvts.state.setProperty ("cabCustomPath", temp.getFile().getFullPathName(), nullptr);
    p.prepareToPlay (sampleRate, 256);
    EXPECT_TRUE (p.cabinet.customLoaded.load());
    EXPECT_GT (p.cabinet.custom.getCurrentIRSize(), 1400);
    EXPECT_LE (p.cabinet.custom.getCurrentIRSize(), (int) (2.0 * sampleRate));

    const auto out = chaintest::render (p, { clickTrain (24000, 12000), clickTrain (24000, 12000) }, 256);
    EXPECT_GT (echoEnergy (out[0], out[1], 18000), 1.0e-6);

    const auto dir = juce::File::createTempFile ("cabinet-stored");
    ASSERT_TRUE (dir.createDirectory());
    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    for (const juce::String& stored : { pipe.getFullPathName(), dir.getFullPathName(), juce::String ("relative/echo.wav"),
                                        dir.getChildFile ("gone.wav").getFullPathName() })
    {
        KelzorAudioProcessor q;
        q.apvts.state.setProperty ("cabCustomPath", stored, nullptr);
        q.prepareToPlay (sampleRate, 256);
        EXPECT_FALSE (q.cabinet.customLoaded.load()) << stored;
    }
    dir.deleteRecursively();
}
