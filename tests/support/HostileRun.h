#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/BassSignal.h"
#include "support/ParameterTools.h"

namespace testsupport
{
// Drives a processor the way a careless or broken host would: bursts of bad
// samples in the middle of a played bass line, odd rates and block sizes,
// automation of every parameter every block, and MIDI notes for the synthesiser.
//
// A second instance, the twin, gets the same parameters, block sizes and MIDI
// but never a bad sample. It is the reference for "recovered".
//
// What counts as a failure:
// - any output sample that is not finite, at any time, in either instance;
// - any sample above the bound: 512 times (+54 dB) the largest input peak so far,
//   which is `saneBound` = 64 for the bass line alone (it peaks at 0.125, -18 dBFS,
//   a usual DI level). The largest gain the gain staging can legitimately apply
//   is about +45 dB: input +18 dB, two overlapping EQ bands at +12 dB each about
//   +20 dB, output +6 dB, live-path level 1.1; the margin leaves room for the
//   modules' own make-up gain and the synthesiser on top. An unstable filter or
//   a feedback loop above unity grows exponentially and passes any such bound
//   within milliseconds, so the exact margin matters little. After the loud
//   burst (+-1000, +60 dBFS) the bound is 512 000;
// - after a burst that the input stage must neutralise (NaN, infinity,
//   denormals), once 100 ms of clean input have passed: the RMS level over the
//   next `checkMs` must lie within a factor of the twin's, at most 4 times it and
//   at least an eighth of it (plus a floor of 0.001 for near silence). The
//   difference between the two is only state: a latched NaN fails the finiteness
//   check, a latched full-scale or runaway state fails the upper factor, a state
//   latched into silence (a "repaired" filter memory stuck at zero, a gain rider
//   frozen at zero) fails the lower one. Delays, reverb-like space and cabinets
//   legitimately still carry a different tail, which is why levels are compared
//   and not samples. A loud burst is a legitimate (if absurd) signal whose tail
//   those modules may carry for seconds, so after it only finiteness and the
//   scaled bound apply.
enum class Burst { nan, infinity, denormal, sparseNan, loud };

inline const char* burstName (Burst b)
{
    switch (b)
    {
        case Burst::nan:       return "NaN";
        case Burst::infinity:  return "infinity";
        case Burst::denormal:  return "denormal";
        case Burst::sparseNan: return "sparse NaN";
        case Burst::loud:      return "+-1000";
    }
    return "?";
}

struct HostileCase
{
    double sampleRate = 48000.0;
    int announcedBlockSize = 512;
    int minBlockSize = 512;           // equal to max for a fixed size
    int maxBlockSize = 512;           // may exceed the announced size
    bool stereoInput = true;          // false: the processor has a mono input bus
    int bufferChannels = 2;           // 1: a host that hands over a single channel
    bool automate = true;
    int heldParameterIndex = -1;      // a parameter the automation leaves alone
    std::vector<int> alsoHeld;        // e.g. a host's bypass
    unsigned seed = 1;

    std::string describe() const
    {
        return std::to_string ((int) sampleRate) + " Hz, announced " + std::to_string (announcedBlockSize)
               + ", blocks " + std::to_string (minBlockSize) + ".." + std::to_string (maxBlockSize)
               + (stereoInput ? ", stereo in" : ", mono in") + ", " + std::to_string (bufferChannels)
               + " buffer channel(s), seed " + std::to_string (seed);
    }
};

struct HostileResult
{
    std::string failure; // empty when every check passed
    double processedSeconds = 0.0;
};

class HostileRun
{
public:
    static constexpr float saneBound = 64.0f;
    static constexpr float loudLevel = 1000.0f;
    static constexpr float bassPeak = 0.125f;
    static constexpr double leadMs = 40.0, burstMs = 30.0, graceMs = 100.0, checkMs = 60.0;

    HostileRun (juce::AudioProcessor& hostileInstance, juce::AudioProcessor& twinInstance, HostileCase c)
        : hostile (hostileInstance), twin (twinInstance), hc (std::move (c)),
          signal (hc.sampleRate, bassPeak, hc.seed), fuzzHostile (hc.seed * 7919u + 1u), fuzzTwin (hc.seed * 7919u + 1u),
          midiRng (hc.seed * 104729u + 3u), blockRng (hc.seed * 15485863u + 5u)
    {
        for (auto* f : { &fuzzHostile, &fuzzTwin })
        {
            if (hc.heldParameterIndex >= 0)
                f->holdIndex (hc.heldParameterIndex);
            for (int i : hc.alsoHeld)
                f->holdIndex (i);
        }
    }

    HostileResult run (const std::vector<Burst>& bursts)
    {
        const int maxBlock = juce::jmax (hc.maxBlockSize, hc.announcedBlockSize);
        buffers[0].setSize (hc.bufferChannels, maxBlock);
        buffers[1].setSize (hc.bufferChannels, maxBlock);
        for (auto* p : { &hostile, &twin })
        {
            p->setRateAndBufferSizeDetails (hc.sampleRate, hc.announcedBlockSize);
            p->prepareToPlay (hc.sampleRate, hc.announcedBlockSize);
        }
        if (hc.automate)
        {
            fuzzHostile.randomiseAll (hostile);
            fuzzTwin.randomiseAll (twin);
        }

        for (auto b : bursts)
        {
            if (! play (Phase::lead, b, leadMs)) break;
            if (! play (Phase::burst, b, burstMs)) break;
            if (! play (Phase::grace, b, graceMs)) break;
            hostileSquares = twinSquares = 0.0;
            checkedSamples = 0;
            if (! play (Phase::check, b, checkMs)) break;
            if (b != Burst::loud && ! levelsAgree (b))
                break;
        }

        for (auto* p : { &hostile, &twin })
            p->releaseResources();
        result.processedSeconds = (double) totalSamples / hc.sampleRate;
        return result;
    }

private:
    enum class Phase { lead, burst, grace, check };

    static const char* phaseName (Phase p)
    {
        switch (p)
        {
            case Phase::lead:  return "before the burst";
            case Phase::burst: return "during the burst";
            case Phase::grace: return "within 100 ms after the burst";
            case Phase::check: return "more than 100 ms after the burst";
        }
        return "?";
    }

    int nextBlockSize()
    {
        if (hc.minBlockSize >= hc.maxBlockSize)
            return hc.maxBlockSize;
        return std::uniform_int_distribution<int> (hc.minBlockSize, hc.maxBlockSize) (blockRng);
    }

    void makeMidi (int numSamples)
    {
        midi.clear();
        std::uniform_int_distribution<int> percent (0, 99);
        std::uniform_int_distribution<int> offset (0, juce::jmax (0, numSamples - 1));
        // Events are drawn per block with a chance that scales with its length, so the
        // note density in time does not depend on the block size.
        const double perSecond = 12.0;
        const double expected = perSecond * numSamples / hc.sampleRate;
        int count = (int) expected;
        if (std::uniform_real_distribution<double> (0.0, 1.0) (midiRng) < expected - count)
            ++count;
        for (int i = 0; i < count; ++i)
        {
            const int at = offset (midiRng);
            const int kind = percent (midiRng);
            const int note = 24 + percent (midiRng) % 40;
            if (kind < 45)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (1 + percent (midiRng))), at);
            else if (kind < 85)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), at);
            else if (kind < 92)
                midi.addEvent (juce::MidiMessage::pitchWheel (1, (percent (midiRng) * 16383) / 99), at);
            else if (kind < 97)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, percent (midiRng) % 128, percent (midiRng)), at);
            else
                midi.addEvent (juce::MidiMessage::allNotesOff (1), at);
        }
    }

    float badSample (Burst b, long index, float clean)
    {
        switch (b)
        {
            case Burst::nan:       return std::numeric_limits<float>::quiet_NaN();
            case Burst::infinity:  return (index & 1) ? std::numeric_limits<float>::infinity()
                                                      : -std::numeric_limits<float>::infinity();
            case Burst::denormal:  return (index & 1 ? 1.0f : -1.0f) * std::numeric_limits<float>::denorm_min() * (float) (1 + index % 1000);
            case Burst::sparseNan: return index % 37 == 0 ? std::numeric_limits<float>::quiet_NaN() : clean;
            case Burst::loud:      return ((index / 240) & 1) ? loudLevel : -loudLevel;
        }
        return clean;
    }

    bool play (Phase phase, Burst burst, double ms)
    {
        long remaining = juce::jmax (1L, (long) std::lround (hc.sampleRate * ms * 0.001));
        if (phase == Phase::burst && burst == Burst::loud)
            loudSeen = true;
        const float bound = loudSeen ? saneBound * loudLevel / bassPeak : saneBound;

        while (remaining > 0)
        {
            const int n = (int) juce::jmin ((long) nextBlockSize(), remaining);
            remaining -= n;

            if (hc.automate)
            {
                fuzzHostile.randomiseSome (hostile, 3);
                fuzzTwin.randomiseSome (twin, 3);
            }
            makeMidi (n);

            auto& h = buffers[0];
            auto& t = buffers[1];
            h.setSize (hc.bufferChannels, n, false, false, true);
            t.setSize (hc.bufferChannels, n, false, false, true);
            for (int j = 0; j < n; ++j)
            {
                const float clean = signal.next();
                const float second = 0.3f * clean;
                const long index = sampleIndex++;
                const bool bad = phase == Phase::burst;
                h.setSample (0, j, bad ? badSample (burst, index, clean) : clean);
                t.setSample (0, j, clean);
                if (hc.bufferChannels > 1)
                {
                    // With a mono input bus the second channel is the host's scratch
                    // space; it must never be taken for input.
                    const float scratch = hc.stereoInput ? second : std::numeric_limits<float>::quiet_NaN();
                    h.setSample (1, j, hc.stereoInput && bad ? badSample (burst, index + 11, second) : scratch);
                    t.setSample (1, j, scratch);
                }
            }

            juce::MidiBuffer midiH (midi), midiT (midi);
            hostile.processBlock (h, midiH);
            twin.processBlock (t, midiT);
            totalSamples += n;

            if (! checkBlock (h, bound, "", phase, burst) || ! checkBlock (t, saneBound, "twin (never given a bad sample): ", phase, burst))
                return false;

            if (phase == Phase::check)
            {
                hostileSquares += sumOfSquares (h);
                twinSquares += sumOfSquares (t);
                checkedSamples += n * h.getNumChannels();
            }
            ++blockIndex;
        }
        return true;
    }

    static double sumOfSquares (const juce::AudioBuffer<float>& b)
    {
        double sum = 0.0;
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int j = 0; j < b.getNumSamples(); ++j)
                sum += (double) b.getSample (c, j) * b.getSample (c, j);
        return sum;
    }

    bool checkBlock (const juce::AudioBuffer<float>& b, float bound, const char* who, Phase phase, Burst burst)
    {
        for (int c = 0; c < b.getNumChannels(); ++c)
        {
            const float* x = b.getReadPointer (c);
            for (int j = 0; j < b.getNumSamples(); ++j)
            {
                if (std::isfinite (x[j]) && std::abs (x[j]) <= bound)
                    continue;
                result.failure = std::string (who) + "output sample " + juce::String (x[j]).toStdString()
                                 + (std::isfinite (x[j]) ? " above the bound " + juce::String (bound).toStdString() : "")
                                 + " at channel " + std::to_string (c) + ", sample " + std::to_string (j)
                                 + " of block " + std::to_string (blockIndex) + " (" + std::to_string (b.getNumSamples())
                                 + " samples), " + phaseName (phase) + " of the " + burstName (burst) + " burst; " + hc.describe();
                return false;
            }
        }
        return true;
    }

    bool levelsAgree (Burst burst)
    {
        const double n = juce::jmax (1, checkedSamples);
        const double h = std::sqrt (hostileSquares / n), t = std::sqrt (twinSquares / n);
        const double floor = 0.001;
        if (h <= 4.0 * t + floor && h >= t / 8.0 - floor)
            return true;
        result.failure = "not recovered 100 ms after the " + std::string (burstName (burst)) + " burst: RMS "
                         + std::to_string (h) + " against " + std::to_string (t) + " of the twin that never saw it; "
                         + hc.describe();
        return false;
    }

    juce::AudioProcessor& hostile;
    juce::AudioProcessor& twin;
    HostileCase hc;
    BassSignal signal;
    AutomationFuzzer fuzzHostile, fuzzTwin;
    std::mt19937 midiRng, blockRng;
    juce::AudioBuffer<float> buffers[2];
    juce::MidiBuffer midi;
    HostileResult result;
    long sampleIndex = 0, totalSamples = 0, blockIndex = 0;
    bool loudSeen = false;
    double hostileSquares = 0.0, twinSquares = 0.0;
    int checkedSamples = 0;
};

// Every rate the matrix plays, and the block sizes that every rate gets.
inline const std::vector<double>& hostileRates()
{
    static const std::vector<double> rates { 8000, 11025, 22050, 44100, 48000, 88200, 96000, 176400, 192000 };
    return rates;
}

inline std::vector<Burst> allBursts()
{
    // The loud one last: after it the bound is scaled for the rest of the run.
    return { Burst::nan, Burst::infinity, Burst::denormal, Burst::sparseNan, Burst::loud };
}
} // namespace testsupport
