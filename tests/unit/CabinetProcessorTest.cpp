#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ChainTestSupport.h"
#include "HostEditRecorder.h"
#include "support/CustomCabinetWaits.h"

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

juce::File writeEchoResponse (const juce::File& file, double echoMs, double fileRate = sampleRate, double seconds = 0.0)
{
    return custom_cabinet::writeEchoResponse (file, echoMs, fileRate, seconds);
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
constexpr double echoFrom = 0.029, echoTo = 0.040;
double echoEnergy (const float* left, const float* right, int size, int click)
{
    double e = 0.0;
    for (int i = click + (int) (echoFrom * sampleRate); i < click + (int) (echoTo * sampleRate) && i < size; ++i)
        e += (double) left[i] * left[i] + (double) right[i] * right[i];
    return e;
}

double echoEnergy (const std::vector<float>& left, const std::vector<float>& right, int click)
{
    return echoEnergy (left.data(), right.data(), (int) left.size(), click);
}

// A processor playing a click train (one click every 50 ms) on a thread of its
// own, paced like a device at 64-sample blocks, until stopped or out of room.
// The message thread meanwhile changes what the cabinet plays.
class RunningClicks
{
public:
    static constexpr int block = 64;
    static constexpr double heard = 1.0e-4;   // echo energy of a click through the 30 ms echo: about 4e-3

    explicit RunningClicks (KelzorAudioProcessor& p, double maxSeconds = 60.0)
        : processor (p), capacity ((int) (maxSeconds * sampleRate) / block * block),
          input (clickTrain (capacity, period)), left ((size_t) capacity), right ((size_t) capacity)
    {
        audio = std::thread ([this] { run(); });
    }

    ~RunningClicks() { stop(); }

    void stop()
    {
        running = false;
        if (audio.joinable())
            audio.join();
    }

    int rendered() const { return renderedSamples.load(); }

    bool waitForRendered (int samples)
    {
        return custom_cabinet::waitUntil ([&] { return rendered() >= samples; });
    }

    // Waits for the first click at or after `from` whose echo is heard, then
    // for `more` samples after it; returns that click, or -1 when none came.
    int waitForEcho (int from, int more)
    {
        int click = -1;
        custom_cabinet::waitUntil ([&]
        {
            click = firstEchoFrom (from);
            return click >= 0;
        });
        if (click >= 0)
            waitForRendered (click + more);
        return click;
    }

    // After stop: the clicks whose echo windows were played completely.
    std::vector<int> clicks() const
    {
        std::vector<int> result;
        for (int c = period / 2; c + (int) (echoTo * sampleRate) < rendered(); c += period)
            result.push_back (c);
        return result;
    }

    double echoAt (int click) const { return echoEnergy (left.data(), right.data(), rendered(), click); }

    static constexpr int period = (int) (0.05 * sampleRate);

private:
    int firstEchoFrom (int from) const
    {
        const int done = rendered();
        for (int c = period / 2; c + (int) (echoTo * sampleRate) < done; c += period)
            if (c >= from && echoEnergy (left.data(), right.data(), done, c) > heard)
                return c;
        return -1;
    }

    void run()
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        const auto start = std::chrono::steady_clock::now();
        for (int at = 0; running.load() && at + block <= capacity; at += block)
        {
            std::this_thread::sleep_until (start + std::chrono::microseconds ((juce::int64) (at * 1.0e6 / sampleRate)));
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input.data() + at, block);
            processor.processBlock (buffer, midi);
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + block, left.begin() + at);
            std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + block, right.begin() + at);
            renderedSamples.store (at + block);
        }
    }

    KelzorAudioProcessor& processor;
    const int capacity;
    const std::vector<float> input;
    std::vector<float> left, right;
    std::atomic<int> renderedSamples { 0 };
    std::atomic<bool> running { true };
    std::thread audio;
};

// Plays clicks through the processor on this thread until a click's 30 ms echo
// is heard, then 0.3 s more; empty when it is not heard within the bound.
std::vector<std::vector<float>> playUntilEchoHeard (KelzorAudioProcessor& p)
{
    const auto clicks = clickTrain (RunningClicks::period, RunningClicks::period);
    std::vector<std::vector<float>> out (2);
    juce::AudioBuffer<float> buffer (2, RunningClicks::block);
    juce::MidiBuffer midi;
    int heardAt = -1;
    const auto play = [&]
    {
        const int at = (int) out[0].size();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < RunningClicks::block; ++i)
                buffer.setSample (ch, i, clicks[(size_t) ((at + i) % RunningClicks::period)]);
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            out[(size_t) ch].insert (out[(size_t) ch].end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + RunningClicks::block);
    };
    const bool heard = custom_cabinet::waitUntil ([&]
    {
        play();
        const int end = (int) out[0].size() - (int) (echoTo * sampleRate);
        if (end > RunningClicks::period)
        {
            const int click = end - (end - RunningClicks::period / 2) % RunningClicks::period;
            if (echoEnergy (out[0], out[1], click) > RunningClicks::heard)
                heardAt = click;
        }
        return heardAt >= 0;
    });
    if (! heard)
        return {};
    while ((int) out[0].size() < heardAt + (int) (0.3 * sampleRate))
        play();
    return out;
}

// What a running cabinet played around a change made at `changedAt`: no echo
// in the clicks that ended before it, the echo at full level in every click from
// shortly (the convolution's cross-fade) after the first one heard.
void expectEchoOnlyAfter (const RunningClicks& run, int changedAt, int firstHeard)
{
    const int settled = firstHeard + (int) (0.1 * sampleRate);
    double full = 0.0;
    int fullCount = 0;
    for (int c : run.clicks())
        if (c >= settled)
            full += run.echoAt (c), ++fullCount;
    ASSERT_GT (fullCount, 0);
    full /= fullCount;
    ASSERT_GT (full, RunningClicks::heard);

    for (int c : run.clicks())
    {
        if (c + (int) (echoTo * sampleRate) < changedAt)
        {
            EXPECT_LT (run.echoAt (c), 0.1 * full) << "click at " << c << ", changed at " << changedAt;
        }
        if (c >= settled)
        {
            EXPECT_GT (run.echoAt (c), 0.5 * full) << "click at " << c << ", first heard at " << firstHeard;
        }
    }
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

    // The file is decoded in the background: nothing changes before it is.
    std::optional<CustomCabinetPick> outcome;
    p.loadCustomCabinet (temp.getFile(), [&] (CustomCabinetPick o) { outcome = o; });
    EXPECT_FALSE (p.apvts.state.hasProperty ("cabCustomPath"));
    EXPECT_TRUE (host.edits.empty());

    ASSERT_TRUE (custom_cabinet::waitUntil ([&] { return outcome.has_value(); }, true));
    EXPECT_EQ (*outcome, CustomCabinetPick::loaded);
    EXPECT_EQ (p.apvts.state.getProperty ("cabCustomPath").toString(), temp.getFile().getFullPathName());
    EXPECT_EQ (ParameterPointers::index (p.apvts.getRawParameterValue ("cabType")), 5);
    EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (p, { "cabType" }));
    EXPECT_EQ (host.nonParameterChanges, 1);
    EXPECT_EQ (p.getCustomCabinetStatus(), CustomCabinetStatus::loaded);
}

TEST (CabinetInProcessor, AFileThatDoesNotDecodeChangesNothing)
{
    const auto dir = juce::File::createTempFile ("cabinet-bad");
    ASSERT_TRUE (dir.createDirectory());
    const auto garbage = dir.getChildFile ("garbage.wav");
    ASSERT_TRUE (garbage.replaceWithText ("RIFF? not really a wave file"));
    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { garbage, pipe, dir, dir.getChildFile ("missing.wav"), juce::File() })
    {
        KelzorAudioProcessor p;
        setParameter (p, "cabType", 2.0f);
        HostListener host (p);
        EXPECT_EQ (custom_cabinet::choose (p, file), CustomCabinetPick::refused) << file.getFileName();
        EXPECT_FALSE (p.apvts.state.hasProperty ("cabCustomPath"));
        EXPECT_EQ (ParameterPointers::index (p.apvts.getRawParameterValue ("cabType")), 2);
        EXPECT_TRUE (host.edits.empty());
        EXPECT_EQ (host.nonParameterChanges, 0);
        EXPECT_EQ (p.getCustomCabinetStatus(), CustomCabinetStatus::none);
    }
    dir.deleteRecursively();
}

// Audio runs on its own thread in real time while the message thread chooses a
// bad file and then a good one: the bad one changes nothing, the good one is heard
// once it has decoded, and stays.
TEST (CabinetInProcessor, CustomFileIsHeardOnceDecodedWhileAudioRuns)
{
    juce::TemporaryFile good (".wav"), bad (".wav");
    writeEchoResponse (good.getFile(), 30.0);
    ASSERT_TRUE (bad.getFile().replaceWithText ("not audio at all"));

    KelzorAudioProcessor p;
    cabinetOnly (p, 4);
    p.prepareToPlay (sampleRate, RunningClicks::block);

    RunningClicks run (p);
    ASSERT_TRUE (run.waitForRendered ((int) (0.3 * sampleRate)));
    EXPECT_EQ (custom_cabinet::choose (p, bad.getFile()), CustomCabinetPick::refused);
    const int chosenAt = run.rendered();
    EXPECT_EQ (custom_cabinet::choose (p, good.getFile()), CustomCabinetPick::loaded);
    const int firstHeard = run.waitForEcho (chosenAt, (int) (0.4 * sampleRate));
    run.stop();

    ASSERT_GE (firstHeard, 0) << "the chosen file was never heard";
    expectEchoOnlyAfter (run, chosenAt, firstHeard);
}

// A preset, an undo or a project reloaded while audio runs: the file the state
// names is heard without a new preparation.
TEST (CabinetInProcessor, AStateSetWhileAudioRunsBringsItsFileWithoutPreparation)
{
    juce::TemporaryFile good (".wav");
    writeEchoResponse (good.getFile(), 30.0);
    KelzorAudioProcessor source;
    cabinetOnly (source, 5);
    const auto state = custom_cabinet::stateNaming (source, good.getFile().getFullPathName());

    KelzorAudioProcessor p;
    cabinetOnly (p, 4);
    p.prepareToPlay (sampleRate, RunningClicks::block);

    RunningClicks run (p);
    ASSERT_TRUE (run.waitForRendered ((int) (0.3 * sampleRate)));
    const int setAt = run.rendered();
    p.setStateInformation (state.getData(), (int) state.getSize());
    const int firstHeard = run.waitForEcho (setAt, (int) (0.4 * sampleRate));
    run.stop();

    ASSERT_GE (firstHeard, 0) << "the stored file was never heard";
    expectEchoOnlyAfter (run, setAt, firstHeard);
    EXPECT_EQ (p.getCustomCabinetStatus(), CustomCabinetStatus::loaded);
}

// Several states in quick succession: the last one's file is what stays.
TEST (CabinetInProcessor, TheNewestStateWins)
{
    juce::TemporaryFile early (".wav"), late (".wav");
    writeEchoResponse (early.getFile(), 12.0);
    writeEchoResponse (late.getFile(), 30.0);
    KelzorAudioProcessor source;
    cabinetOnly (source, 5);
    const auto earlyState = custom_cabinet::stateNaming (source, early.getFile().getFullPathName());
    const auto lateState = custom_cabinet::stateNaming (source, late.getFile().getFullPathName());

    KelzorAudioProcessor p;
    p.prepareToPlay (sampleRate, chaintest::blockSize);
    for (int i = 0; i < 5; ++i)
    {
        p.setStateInformation (earlyState.getData(), (int) earlyState.getSize());
        p.setStateInformation (lateState.getData(), (int) lateState.getSize());
    }
    ASSERT_TRUE (custom_cabinet::waitForStatus (p, CustomCabinetStatus::loaded));

    // The convolution builds the response on its own thread: play until it is heard.
    const auto out = playUntilEchoHeard (p);
    ASSERT_FALSE (out.empty()) << "the newest state's file was never heard";
    const int end = (int) out[0].size() - (int) (echoTo * sampleRate);
    const int click = end - (end - RunningClicks::period / 2) % RunningClicks::period;
    EXPECT_GT (echoEnergy (out[0], out[1], click), RunningClicks::heard);
    double earlyEcho = 0.0;
    for (int i = click + (int) (0.011 * sampleRate); i < click + (int) (0.020 * sampleRate); ++i)
        earlyEcho += (double) out[0][(size_t) i] * out[0][(size_t) i];
    EXPECT_LT (earlyEcho, 1.0e-6);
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
    EXPECT_EQ (p.getCustomCabinetStatus(), CustomCabinetStatus::loaded);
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
        EXPECT_EQ (q.getCustomCabinetStatus(), CustomCabinetStatus::failed) << stored;
    }
    dir.deleteRecursively();
}

// A state naming a file that cannot be loaded: the cabinet falls back to its
// built-in response rather than keeping the previous file, and says so.
TEST (CabinetInProcessor, AStateNamingAFileThatCannotLoadPlaysTheBuiltInResponseAndSaysSo)
{
    const auto dir = juce::File::createTempFile ("cabinet-stored-bad");
    ASSERT_TRUE (dir.createDirectory());
    const auto good = writeEchoResponse (dir.getChildFile ("good.wav"), 30.0);
    const auto empty = dir.getChildFile ("empty.wav");
    ASSERT_TRUE (empty.create());
    const auto text = dir.getChildFile ("text.wav");
    ASSERT_TRUE (text.replaceWithText ("RIFF, but only in name"));
    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    std::vector<std::pair<const char*, juce::String>> cases = {
        { "missing", dir.getChildFile ("gone.wav").getFullPathName() }, { "folder", dir.getFullPathName() },
        { "fifo", pipe.getFullPathName() }, { "empty", empty.getFullPathName() },
        { "not audio", text.getFullPathName() }, { "relative", "relative/good.wav" },
    };
    // A root user reads any file, so an unreadable one exists only for others.
    const auto locked = writeEchoResponse (dir.getChildFile ("locked.wav"), 30.0);
    if (geteuid() != 0 && chmod (locked.getFullPathName().toRawUTF8(), 0) == 0)
        cases.push_back ({ "unreadable", locked.getFullPathName() });

    KelzorAudioProcessor source;
    cabinetOnly (source, 5);
    const auto goodState = custom_cabinet::stateNaming (source, good.getFullPathName());

    KelzorAudioProcessor p;
    cabinetOnly (p, 4);
    p.prepareToPlay (sampleRate, RunningClicks::block);
    for (const auto& [name, path] : cases)
    {
        SCOPED_TRACE (name);
        p.setStateInformation (goodState.getData(), (int) goodState.getSize());
        ASSERT_TRUE (custom_cabinet::waitForStatus (p, CustomCabinetStatus::loaded));
        ASSERT_FALSE (playUntilEchoHeard (p).empty());

        const auto badState = custom_cabinet::stateNaming (source, path);
        p.setStateInformation (badState.getData(), (int) badState.getSize());
        ASSERT_TRUE (custom_cabinet::waitForStatus (p, CustomCabinetStatus::failed));
        EXPECT_EQ (ParameterPointers::index (p.apvts.getRawParameterValue ("cabType")), 5);

        // From the next block on: CLEAN STUDIO's short response, no echo.
        const auto out = chaintest::render (p, { clickTrain (RunningClicks::period * 4, RunningClicks::period),
                                                 clickTrain (RunningClicks::period * 4, RunningClicks::period) },
                                            RunningClicks::block);
        const int click = RunningClicks::period * 3 + RunningClicks::period / 2;
        EXPECT_LT (echoEnergy (out[0], out[1], click), 1.0e-9);
        double body = 0.0;
        for (int i = click + 1; i < click + (int) (0.008 * sampleRate); ++i)
            body += (double) out[0][(size_t) i] * out[0][(size_t) i];
        EXPECT_GT (body, 1.0e-6);
    }

    // A state naming no file at all: nothing to load, nothing reported.
    KelzorAudioProcessor plain;
    juce::MemoryBlock noFile;
    plain.getStateInformation (noFile);
    p.setStateInformation (goodState.getData(), (int) goodState.getSize());
    ASSERT_TRUE (custom_cabinet::waitForStatus (p, CustomCabinetStatus::loaded));
    p.setStateInformation (noFile.getData(), (int) noFile.getSize());
    EXPECT_EQ (p.getCustomCabinetStatus(), CustomCabinetStatus::none);
    dir.deleteRecursively();
}
