/*
 * Tests CabinetModule: the shape of its five built-in responses, convolution with the normalised
 * response and the dry/wet mix, skipping work at near-zero mix, mono and oversized blocks, setter
 * clamping, and loading, withdrawing and refusing custom WAV responses. A custom response is
 * loaded with loadCustomImpulse and only takes effect after adoptPendingCustomImpulse, which the
 * tests call before processing. The run helper feeds a copy of its input through the cabinet in
 * prepared-size blocks and returns the processed copy. ImpulseMailbox is tested last: it keeps
 * only the newest posted parcel, including while another thread takes from it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "SignalProbe.h"
#include "support/WaitFor.h"
#include "engine/CabinetModule.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 64;

// Two sine frequencies and a decay time per built-in type, used to rebuild the expected tail.
struct CabinetShapeRow { float f1, f2, decayMs; };
constexpr CabinetShapeRow shapes[5] = {
    { 92.0f, 1350.0f, 33.0f }, { 72.0f, 920.0f, 58.0f }, { 118.0f, 1850.0f, 25.0f },
    { 55.0f, 520.0f, 18.0f }, { 145.0f, 2600.0f, 14.0f },
};

// The impulse response the convolution plays for a response h: scaled to a
// root-sum-square of 0.125 (the framework's normalisation).
std::vector<float> normalised (const float* h, int length)
{
    // The sum is taken in double precision. For example, a sum of squares of 4 scales each sample
    // by 0.125/2 = 0.0625.
    double sum = 0.0;
    for (int i = 0; i < length; ++i)
        sum += (double) h[i] * h[i];
    std::vector<float> out (h, h + length);
    for (auto& x : out)
        x = (float) (x * 0.125 / std::sqrt (sum));
    return out;
}

// Runs the cabinet over `input` (channels x samples) in blocks of the prepared size.
juce::AudioBuffer<float> run (CabinetModule& cabinet, juce::AudioBuffer<float> input, int blockSize = block)
{
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        // The piece is a view on input's own channels at offset start, so processing writes into
        // input. The last piece is shorter when the length is not a multiple of blockSize.
        juce::AudioBuffer<float> piece (input.getArrayOfWritePointers(), input.getNumChannels(), start,
                                        juce::jmin (blockSize, input.getNumSamples() - start));
        cabinet.process (piece);
    }
    return input;
}

juce::AudioBuffer<float> click (int channels, int samples, int at = 0)
{
    juce::AudioBuffer<float> b (channels, samples);
    b.clear();
    // Places a unit impulse at `at` on every channel.
    for (int ch = 0; ch < channels; ++ch)
        b.setSample (ch, at, 1.0f);
    return b;
}

struct PreparedCabinet
{
    PreparedCabinet (int type, float mix)
    {
        // Prepared at 48 kHz, 64-sample blocks, two channels.
        cabinet.prepare ({ rate, block, 2 });
        cabinet.setType (type);
        cabinet.setMix (mix);
    }
    CabinetModule cabinet;
};

// Writes a float WAV file of the given channels.
void writeWav (const juce::File& file, const std::vector<std::vector<float>>& channels, double sampleRate)
{
    // Deleting first makes the writer start a fresh file rather than append to an old one.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) channels.size(), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    juce::AudioBuffer<float> b ((int) channels.size(), (int) channels[0].size());
    for (int ch = 0; ch < (int) channels.size(); ++ch)
        b.copyFrom (ch, 0, channels[(size_t) ch].data(), (int) channels[(size_t) ch].size());
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (b, 0, b.getNumSamples()));
}
} // namespace

TEST (CabinetModule, BuiltInResponsesAreAUnitSampleAndADecayingThreeSineTail)
{
    CabinetModule cabinet;
    cabinet.prepare ({ rate, block, 2 });
    for (int type = 0; type < 5; ++type)
    {
        const auto h = cabinet.buildCabinetImpulse (type);
        ASSERT_EQ (h.getNumChannels(), 1);
        ASSERT_EQ (h.getNumSamples(), 512);
        // The first sample is exactly 1; the sine tail starts from 0 at t = 0.
        EXPECT_EQ (h.getSample (0, 0), 1.0f);
        const auto& s = shapes[type];
        for (int i : { 1, 17, 200, 511 })
        {
            const double t = i / rate, tau = s.decayMs * 0.001, w = juce::MathConstants<double>::twoPi;
            const double expected = (0.19 * std::sin (w * s.f1 * t) + 0.055 * std::sin (w * s.f2 * t)
                                     - 0.028 * std::sin (w * 0.47 * s.f2 * t)) * std::exp (-t / tau);
            EXPECT_NEAR (h.getSample (0, i), expected, 2.0e-5) << type << " " << i;
        }
    }
    // Out-of-range types build the nearest valid response: -3 builds type 0 and 9 builds type 4.
    EXPECT_EQ (cabinet.buildCabinetImpulse (-3).getSample (0, 100), cabinet.buildCabinetImpulse (0).getSample (0, 100));
    EXPECT_EQ (cabinet.buildCabinetImpulse (9).getSample (0, 100), cabinet.buildCabinetImpulse (4).getSample (0, 100));
}

TEST (CabinetModule, ConvolvesWithTheNormalisedResponseOfItsTypeAndMixes)
{
    for (int type = 0; type < 5; ++type)
        for (float mix : { 1.0f, 0.35f })
        {
            PreparedCabinet rig (type, mix);
            const auto h = rig.cabinet.buildCabinetImpulse (type);
            const auto expectedWet = normalised (h.getReadPointer (0), 512);
            // The click at sample 100 puts the 512-sample wet response at samples 100..611.
            const auto out = run (rig.cabinet, click (2, 1024, 100));
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 1024; ++i)
                {
                    const float dry = i == 100 ? 1.0f : 0.0f;
                    const float wet = i >= 100 && i < 612 ? expectedWet[(size_t) (i - 100)] : 0.0f;
                    // Crossfade: with mix 0.35 the output is 0.65·dry + 0.35·wet, and at mix 1 it
                    // is the wet response alone.
                    ASSERT_NEAR (out.getSample (ch, i), dry + (wet - dry) * mix, 1.0e-5f) << type << " " << ch << " " << i;
                }
        }
}

TEST (CabinetModule, CustomTypeWithoutAFilePlaysCleanStudio)
{
    PreparedCabinet clean (4, 1.0f), custom (5, 1.0f);
    juce::Random random (5);
    juce::AudioBuffer<float> noise (2, 4096);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            noise.setSample (ch, i, random.nextFloat() - 0.5f);
    // run copies its input, so both cabinets receive the same noise.
    const auto a = run (clean.cabinet, noise), b = run (custom.cabinet, noise);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i));
}

// At or below 0.0001 nothing runs: the block is untouched and the convolution
// does not even hear it, so no tail of it comes out later.
TEST (CabinetModule, MixAtOrBelowThresholdSkipsTheConvolution)
{
    // Exactly at the threshold.
    PreparedCabinet rig (1, 0.0001f);
    const auto out = run (rig.cabinet, click (2, 256));
    EXPECT_EQ (out.getSample (0, 0), 1.0f);
    EXPECT_EQ (out.getMagnitude (1, 255), 0.0f);

    rig.cabinet.setMix (1.0f);
    // If the first click had reached the convolution, its 512-sample tail would show in samples
    // 0..254 of this run, before the new click at 255.
    const auto later = run (rig.cabinet, click (2, 256, 255));
    EXPECT_LT (later.getMagnitude (0, 255), 1.0e-6f); // only the transform's round-off
}

TEST (CabinetModule, MonoBlockConvolvesOnlyItsChannel)
{
    PreparedCabinet rig (0, 1.0f);
    const auto h = rig.cabinet.buildCabinetImpulse (0);
    const auto expected = normalised (h.getReadPointer (0), 512);
    // A one-channel buffer must come out as the normalised response with no access to a second
    // channel.
    const auto out = run (rig.cabinet, click (1, 512));
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (out.getSample (0, i), expected[(size_t) i], 1.0e-5f) << i;
}

// Longer blocks than prepared are convolved in prepared-size pieces.
TEST (CabinetModule, BlocksLongerThanPreparedAreProcessedInPieces)
{
    PreparedCabinet whole (2, 0.7f), pieces (2, 0.7f);
    juce::Random random (8);
    juce::AudioBuffer<float> noise (2, 1000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            noise.setSample (ch, i, random.nextFloat() - 0.5f);
    // 1000 samples are 15 blocks of 64 plus 40, so the piecewise run ends on a short block.
    const auto a = run (whole.cabinet, noise, 1000), b = run (pieces.cabinet, noise, block);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR (a.getSample (ch, i), b.getSample (ch, i), 1.0e-6f);
}

TEST (CabinetModule, SettersClamp)
{
    CabinetModule c;
    c.setType (9);
    // Type clamps to 0..5, and mix clamps to 0..1.
    EXPECT_EQ (c.type, 5);
    c.setType (-2);
    EXPECT_EQ (c.type, 0);
    c.setMix (1.5f);
    EXPECT_EQ (c.mix, 1.0f);
    c.setMix (std::numeric_limits<float>::quiet_NaN());
    // NaN mix becomes 0.
    EXPECT_EQ (c.mix, 0.0f);
}

TEST (CabinetModule, CustomFilePlaysItsOwnResponse)
{
    juce::TemporaryFile temp (".wav");
    std::vector<float> left (300, 0.0f), right (300, 0.0f);
    left[0] = 0.5f, left[120] = -0.4f, left[299] = 0.2f;
    right[0] = 0.3f, right[40] = 0.6f, right[299] = 0.1f;
    writeWav (temp.getFile(), { left, right }, rate);

    PreparedCabinet rig (5, 1.0f);
    ASSERT_TRUE (rig.cabinet.loadCustomImpulse (temp.getFile()));
    rig.cabinet.adoptPendingCustomImpulse();
    EXPECT_EQ (rig.cabinet.custom.getCurrentIRSize(), 300);

    // Both channels are scaled by one factor, taken from the louder channel.
    const double loud = std::max (0.25 + 0.16 + 0.04, 0.09 + 0.36 + 0.01);
    const auto out = run (rig.cabinet, click (2, 512));
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), left[(size_t) i] * 0.125 / std::sqrt (loud), 1.0e-5) << i;
        ASSERT_NEAR (out.getSample (1, i), right[(size_t) i] * 0.125 / std::sqrt (loud), 1.0e-5) << i;
    }

    // Back to a built-in type and to the custom one again, without reloading.
    rig.cabinet.setType (3);
    const auto dark = run (rig.cabinet, click (2, 512));
    // Sample 120 holds the left response's -0.4 tap, so a different response must change it.
    EXPECT_GT (std::abs (dark.getSample (0, 120) - out.getSample (0, 120)), 1.0e-3f);
    rig.cabinet.setType (5);
    const auto again = run (rig.cabinet, click (2, 512));
    // The adopted response is kept while a built-in type plays, so switching back needs no reload.
    EXPECT_NEAR (again.getSample (0, 120), out.getSample (0, 120), 1.0e-5f);
}

// A withdrawal travels like a response: after it, "CUSTOM WAV" plays "CLEAN STUDIO" exactly.
TEST (CabinetModule, AWithdrawnResponseLeavesCleanStudio)
{
    juce::TemporaryFile temp (".wav");
    std::vector<float> ir (300, 0.0f);
    ir[0] = 0.5f, ir[200] = 0.5f;
    writeWav (temp.getFile(), { ir }, rate);

    PreparedCabinet clean (4, 1.0f), rig (5, 1.0f);
    ASSERT_TRUE (rig.cabinet.loadCustomImpulse (temp.getFile()));
    rig.cabinet.adoptPendingCustomImpulse();
    ASSERT_TRUE (rig.cabinet.customLoaded.load());

    rig.cabinet.withdrawCustomImpulse();
    // Withdrawal is only applied as the cabinet processes, so customLoaded is read after the run.
    const auto a = run (clean.cabinet, click (2, 1024, 10)), b = run (rig.cabinet, click (2, 1024, 10));
    EXPECT_FALSE (rig.cabinet.customLoaded.load());
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << " " << i;

    // And a response offered after it is taken again.
    ASSERT_TRUE (rig.cabinet.loadCustomImpulse (temp.getFile()));
    rig.cabinet.adoptPendingCustomImpulse();
    EXPECT_TRUE (rig.cabinet.customLoaded.load());
}

// Only the first two seconds of a long file are used.
TEST (CabinetModule, CustomResponseIsCutAfterTwoSeconds)
{
    juce::TemporaryFile temp (".wav");
    constexpr double fileRate = 8000.0, runRate = 8000.0;
    // At 8 kHz the file lasts 3 s, with taps at 0, 1 s and 2.5 s.
    std::vector<float> ir ((size_t) (3.0 * fileRate), 0.0f);
    ir[0] = 1.0f;
    ir[(size_t) (1.0 * fileRate)] = 0.5f;
    ir[(size_t) (2.5 * fileRate)] = 0.5f;
    writeWav (temp.getFile(), { ir }, fileRate);

    CabinetModule cabinet;
    cabinet.prepare ({ runRate, 512, 2 });
    cabinet.setType (5);
    cabinet.setMix (1.0f);
    ASSERT_TRUE (cabinet.loadCustomImpulse (temp.getFile()));
    cabinet.adoptPendingCustomImpulse();
    // At most 16000 samples, two seconds at the run rate.
    EXPECT_LE (cabinet.custom.getCurrentIRSize(), (int) (2.0 * runRate));

    const auto out = run (cabinet, click (1, (int) (2.6 * runRate)), 512);
    EXPECT_GT (std::abs (out.getSample (0, (int) (1.0 * runRate))), 0.01f);
    // The 2.5 s tap would land in this 2.4–2.6 s window, so silence here shows the cut.
    EXPECT_LT (out.getMagnitude (0, (int) (2.4 * runRate), (int) (0.2 * runRate)), 1.0e-6f);
}

TEST (CabinetModule, RefusesWhatDoesNotDecodeToAudio)
{
    const auto dir = juce::File::createTempFile ("cabinet-refusals");
    ASSERT_TRUE (dir.createDirectory());

    const auto garbage = dir.getChildFile ("garbage.wav");
    juce::Random random (3);
    juce::MemoryBlock bytes (4096);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        static_cast<char*> (bytes.getData())[i] = (char) random.nextInt (256);
    ASSERT_TRUE (garbage.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto empty = dir.getChildFile ("empty.wav");
    ASSERT_TRUE (empty.create());

    const auto noSamples = dir.getChildFile ("nosamples.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (noSamples), rate, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
    }

    const auto pipe = dir.getChildFile ("pipe.wav");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    const auto huge = dir.getChildFile ("huge.wav");
    std::vector<float> one (16, 0.25f);
    writeWav (huge, { one }, rate);
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 64 * 1024 * 1024 + 1); // sparse

    const auto justBigEnough = dir.getChildFile ("justbigenough.wav");
    writeWav (justBigEnough, { one }, rate);
    std::filesystem::resize_file (justBigEnough.getFullPathName().toStdString(), 64 * 1024 * 1024);

    // Refused inputs: a missing file, a directory, random bytes, an empty file, a header with no
    // samples, a FIFO and a file one byte over 64 MiB. A fresh cabinet for each keeps earlier
    // results from leaking into the next.
    for (const auto& file : { dir.getChildFile ("missing.wav"), dir, garbage, empty, noSamples, pipe, huge })
    {
        PreparedCabinet rig (5, 1.0f);
        EXPECT_FALSE (rig.cabinet.loadCustomImpulse (file)) << file.getFileName();
        EXPECT_FALSE (rig.cabinet.customLoaded.load()) << file.getFileName();
    }

    PreparedCabinet rig (5, 1.0f);
    // A file of exactly 64 MiB is still accepted, which pins the size limit between the two.
    EXPECT_TRUE (rig.cabinet.loadCustomImpulse (justBigEnough));
    dir.deleteRecursively();
}

TEST (ImpulseMailbox, HandsOverTheNewestParcelAndFreesTheRest)
{
    ImpulseMailbox mailbox;
    // An empty mailbox yields nullptr.
    EXPECT_EQ (mailbox.take(), nullptr);

    for (double sr : { 1.0, 2.0, 3.0 })
    {
        auto parcel = std::make_unique<ImpulseMailbox::Parcel>();
        parcel->impulse.sampleRate = sr;
        mailbox.post (std::move (parcel));
    }
    auto* taken = mailbox.take();
    ASSERT_NE (taken, nullptr);
    // Three posts before one take: only the newest, rate 3.0, is handed over, and a second take
    // finds nothing.
    EXPECT_EQ (taken->impulse.sampleRate, 3.0);
    EXPECT_EQ (mailbox.take(), nullptr);
    // The taken parcel is handed back through retire rather than deleted here, and collect is then
    // called.
    mailbox.retire (taken);
    mailbox.collect();

    // A reader and a writer racing: every parcel is either taken or replaced, none leaks
    // (the leak detector and the sanitizers watch the rest).
    std::atomic<bool> done { false };
    std::atomic<int> takenCount { 0 };
    std::thread reader ([&]
    {
        // The reader takes and retires parcels until told to stop, racing the posts below.
        while (! done.load())
            if (auto* p = mailbox.take())
            {
                ++takenCount;
                mailbox.retire (p);
            }
    });
    // 2000 posts, yielding every hundredth so the reader gets scheduled. Untaken parcels are
    // replaced by later posts.
    for (int i = 0; i < 2000; ++i)
    {
        auto parcel = std::make_unique<ImpulseMailbox::Parcel>();
        parcel->impulse.buffer.setSize (1, 16);
        mailbox.post (std::move (parcel));
        if (i % 100 == 0)
            std::this_thread::yield();
    }
    // The reader takes at least one parcel once it gets to run.
    testsupport::waitUntil ([&] { return takenCount.load() > 0; });
    done = true;
    reader.join();
    EXPECT_GT (takenCount.load(), 0);
}
