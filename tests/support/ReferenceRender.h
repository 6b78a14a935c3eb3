/*
 * Renders each scenario through a fresh KelzorAudioProcessor, with a synthetic bass line, scripted
 * MIDI and seeded automation, and folds the output and analysis into a ReferenceDigest.
 * writeReference and readReference move lists of named digests to and from a binary stream. Every
 * random source in a render is seeded from the scenario index. readReference must consume fields
 * in exactly the order writeReference emits them: magic, record count, then per record the name
 * and the three lists.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/KelzorAudioProcessor.h"
#include "support/BassSignal.h"

// A fixed set of renders through the whole processor, reduced to a digest that
// pins what the engine computes: per-segment RMS of both output channels, a
// decimated subset of the samples and the published analysis values at the end.
// The digests of a known-good build are kept in tests/reference; a change that
// is meant to leave the sound alone (a speed-up) must reproduce them.
namespace testsupport
{
// Filled by aggregate initialisation in referenceScenarios, so the field order here is the order
// of the values there; moving a field reassigns every scenario's values without a compile error.
struct ReferenceScenario
{
    std::string name;
    int mode;              // 0 LIVE, 1 SYNTH, 2 HYBRID
    int engine;            // 0..4
    int dnaType;
    int character;
    int cabType;
    double rate;
    int blockSize;         // announced to prepareToPlay
    bool irregularBlocks;  // blocks of varying length up to blockSize
    bool distinctChannels; // a second input channel that differs from the first
    bool modulesOn;
};

// Fifteen grid scenarios followed by five special cases, twenty in all; appending leaves the
// positions of earlier scenarios, and any seeds a caller derives from them, unchanged.
inline std::vector<ReferenceScenario> referenceScenarios()
{
    static const char* modeNames[] = { "LIVE", "SYNTH", "HYBRID" };
    static const char* engineNames[] = { "TEQUILA", "AI MENTOR", "JOKER", "FUTURE ADVISER", "N.I.N.A." };

    std::vector<ReferenceScenario> list;
    // Engine is the outer loop, so a grid scenario sits at position 3 * engine + mode; e.g. engine
    // 4, mode 2 gives dnaType 14 % 10 = 4, character 6 % 4 = 2 and cabType 6 % 6 = 0.
    for (int engine = 0; engine < 5; ++engine)
        for (int mode = 0; mode < 3; ++mode)
            list.push_back ({ std::string (modeNames[mode]) + ", " + engineNames[engine], mode, engine,
                              (3 * engine + mode) % 10, (engine + mode) % 4, (engine + mode) % 6, 48000.0, 64,
                              false, false, true });

    list.push_back ({ "HYBRID, N.I.N.A., distinct channels, 44.1 kHz, 512", 2, 4, 7, 3, 1, 44100.0, 512, false, true, true });
    list.push_back ({ "LIVE, FUTURE ADVISER, distinct channels, irregular blocks", 0, 3, 8, 0, 2, 48000.0, 64, true, true, true });
    list.push_back ({ "HYBRID, JOKER, distinct channels, 96 kHz, 128", 2, 2, 9, 2, 3, 96000.0, 128, false, true, true });
    list.push_back ({ "SYNTH, AI MENTOR, irregular blocks, 256", 1, 1, 5, 1, 4, 48000.0, 256, true, false, true });
    list.push_back ({ "HYBRID, TEQUILA, modules off", 2, 0, 0, 0, 0, 48000.0, 64, false, false, false });
    return list;
}

namespace reference_detail
{
// Xorshift step that advances the caller's state in place and returns it; a zero state stays zero.
inline std::uint32_t nextRandom (std::uint32_t& s) noexcept
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Takes a value in the parameter's own units and converts it through its range; an id the tree
// does not know is skipped silently.
inline void setPlain (KelzorAudioProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

inline void setNormalised (KelzorAudioProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (value);
}

// Parameters a player moves while the line plays (mode and the switches stay).
constexpr const char* automatedIds[] = { "texture", "weight", "motion", "chaos", "space", "blend", "grit", "soul",
                                         "power", "cutoff", "eqsub", "eqbody", "eqlowmid", "eqpresence", "eqair",
                                         "octaverMix", "driveMix", "filterMix", "chorusMix", "synthLayerMix",
                                         "spaceMix", "cabMix", "tracking", "gate", "attackkeep", "submix", "cabType",
                                         "octave", "dnaType", "character", "input", "output", "engine" };
} // namespace reference_detail

inline void appendAnalysis (const AnalysisValues& a, std::vector<float>& out)
{
    for (float v : { a.trackedPitchHz.load(), a.trackingStability.load(), a.inputLevelDb.load(),
                     a.noiseFloorDb.load(), a.dynamicRangeDb.load() })
        out.push_back (v);
    for (const auto& band : a.bandLevels)
        out.push_back (band.load());
}

struct ReferenceDigest
{
    // A trailing part shorter than a segment is dropped: 120000 samples give 468 segments, 936
    // values.
    static constexpr int segmentLength = 256;
    // A sample is kept when its absolute index is a multiple of this, so the choice does not
    // depend on block cutting; 120000 samples at 48 kHz keep 945 per channel.
    static constexpr int decimation = 127;
    static constexpr double seconds = 2.5;

    std::vector<float> segmentRms;  // channel 0 then channel 1 per segment
    std::vector<float> samples;     // channel 0 then channel 1 per kept sample
    std::vector<float> analysis;    // published values at the end
};

inline ReferenceDigest renderReference (const ReferenceScenario& s, int scenarioIndex)
{
    using namespace reference_detail;

    KelzorAudioProcessor p;
    // Everything is set before prepareToPlay and the first block, so the render starts in the
    // scenario's configuration.
    setPlain (p, "mode", (float) s.mode);
    setPlain (p, "engine", (float) s.engine);
    setPlain (p, "dnaType", (float) s.dnaType);
    setPlain (p, "character", (float) s.character);
    setPlain (p, "cabType", (float) s.cabType);
    for (auto* id : { "octaverOn", "driveOn", "filterOn", "chorusOn", "synthLayerOn", "spaceOn", "cabOn" })
        setPlain (p, id, s.modulesOn ? 1.0f : 0.0f);
    p.prepareToPlay (s.rate, s.blockSize);

    // At 48 kHz: 120000 samples, input silent before 4800 and from 100800 on, automation every
    // 14400, analysis every 4800.
    const int total = (int) std::lround (ReferenceDigest::seconds * s.rate);
    const int silentHead = (int) (0.1 * s.rate);
    const int silentTail = total - (int) (0.4 * s.rate);
    const int automationPeriod = (int) (0.3 * s.rate);
    const int analysisPeriod = (int) (0.1 * s.rate);
    const bool withSynth = s.mode != 0;

    // Both lines advance on every sample, silent or not, so their notes follow absolute time.
    BassSignal bass (s.rate, 0.5f, (std::uint32_t) (11 + scenarioIndex));
    BassSignal other (s.rate, 0.5f, (std::uint32_t) (911 + scenarioIndex));
    // One state drives both irregular block lengths and automation picks, so the number of blocks
    // drawn so far changes which automation values follow.
    std::uint32_t random = 0x9E3779B9u ^ (std::uint32_t) (scenarioIndex * 7919);

    ReferenceDigest digest;
    // Sums and fill count carry across blocks, so a segment can span a block boundary.
    double sums[2] = {};
    int segmentFill = 0;

    juce::AudioBuffer<float> buffer (2, s.blockSize);
    juce::MidiBuffer midi;
    int bassNote = -1;
    int nextAutomation = automationPeriod;
    const int chordA[] = { 40, 47, 52, 55 };
    // Four held notes plus these eight, plus a bass note if one sounds, are held at once between
    // 1.0 s and 1.9 s.
    const int chordB[] = { 36, 43, 48, 51, 58, 62, 65, 67 };

    for (int start = 0; start < total;)
    {
        int length = s.blockSize;
        // Lengths run from 1 to blockSize, never past the size announced to prepareToPlay; the
        // last block is cut to the samples left.
        if (s.irregularBlocks)
            length = 1 + (int) (nextRandom (random) % (std::uint32_t) s.blockSize);
        length = std::min (length, total - start);

        // Resizes without reallocating and without clearing; every sample of the new length is
        // written below.
        buffer.setSize (2, length, false, false, true);
        midi.clear();
        for (int j = 0; j < length; ++j)
        {
            const int t = start + j;
            const bool audible = t >= silentHead && t < silentTail;
            const float x = bass.next();
            const float y = other.next();
            const float left = audible ? x : 0.0f;
            const float right = audible ? (s.distinctChannels ? 0.3f * x + 0.7f * y : x) : 0.0f;
            buffer.setSample (0, j, left);
            buffer.setSample (1, j, right);

            // A new bass note ends the previous one at the same sample, then starts an octave
            // above the line with velocity 70 + note % 50, e.g. note 52 gets 72.
            if (withSynth && audible && bass.noteStartedAtLastSample())
            {
                if (bassNote >= 0)
                    midi.addEvent (juce::MidiMessage::noteOff (1, bassNote), j);
                bassNote = bass.midiNote() + 12;
                midi.addEvent (juce::MidiMessage::noteOn (1, bassNote, (juce::uint8) (70 + bassNote % 50)), j);
            }
        }

        if (withSynth)
        {
            // A held chord, a wide chord that overruns the twelve voices, a bend and releases.
            const int at = (int) (0.5 * s.rate), bigAt = (int) (1.0 * s.rate), bendAt = (int) (1.5 * s.rate),
                      releaseAt = (int) (1.9 * s.rate);
            // Event times are absolute, so each lands in exactly one block at its offset however
            // the render is cut; at 48 kHz: 24000, 48000, 72000 and 91200.
            auto inBlock = [&] (int t) { return t >= start && t < start + length; };
            if (inBlock (at))
                for (int n : chordA)
                    midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 90), at - start);
            if (inBlock (bigAt))
                for (int n : chordB)
                    midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 60), bigAt - start);
            if (inBlock (bendAt))
                midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), bendAt - start);
            if (inBlock (releaseAt))
            {
                for (int n : chordA)
                    midi.addEvent (juce::MidiMessage::noteOff (1, n), releaseAt - start);
                for (int n : chordB)
                    midi.addEvent (juce::MidiMessage::noteOff (1, n), releaseAt - start);
                midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192), releaseAt - start);
            }
        }

        // Checked once per block at its start, so a step lands on the first block boundary at or
        // past the mark; 64-sample blocks at 48 kHz hit 14400 exactly.
        if (start >= nextAutomation)
        {
            nextAutomation += automationPeriod;
            for (int k = 0; k < 2; ++k)
            {
                const auto pick = nextRandom (random) % (std::uint32_t) std::size (automatedIds);
                const float value = (float) (nextRandom (random) % 1001u) / 1000.0f;
                // The engine changes rarely: only at the second pick of every other period.
                if (std::string (automatedIds[pick]) == "engine" && k == 0)
                    continue;
                setNormalised (p, automatedIds[pick], value);
            }
        }

        p.processBlock (buffer, midi);

        // The published analysis, about ten times a second while the line plays.
        if ((start + length) / analysisPeriod != start / analysisPeriod)
            appendAnalysis (p.analysis, digest.analysis);

        for (int j = 0; j < length; ++j)
        {
            const int t = start + j;
            for (int c = 0; c < 2; ++c)
                sums[c] += (double) buffer.getSample (c, j) * buffer.getSample (c, j);
            if (++segmentFill == ReferenceDigest::segmentLength)
            {
                for (int c = 0; c < 2; ++c)
                {
                    digest.segmentRms.push_back ((float) std::sqrt (sums[c] / ReferenceDigest::segmentLength));
                    sums[c] = 0.0;
                }
                segmentFill = 0;
            }
            if (t % ReferenceDigest::decimation == 0)
                for (int c = 0; c < 2; ++c)
                    digest.samples.push_back (buffer.getSample (c, j));
        }
        start += length;
    }

    // Then every seventh spectrum bin from bin 0.
    appendAnalysis (p.analysis, digest.analysis);
    for (int bin = 0; bin < AnalysisValues::numSpectrumBins; bin += 7)
        digest.analysis.push_back (p.analysis.spectrumBins[(size_t) bin].load());
    return digest;
}

//==============================================================================
// The file: "KREF" then, per scenario, the name and the three float lists, each
// as a 32-bit little-endian count followed by that many little-endian floats.
struct ReferenceRecord
{
    std::string name;
    ReferenceDigest digest;
};

inline void writeReference (juce::OutputStream& out, const std::vector<ReferenceRecord>& records)
{
    // writeInt and writeFloat write 32-bit little-endian values; the record count follows the
    // magic, and a name is its byte length then its bytes, unterminated.
    out.write ("KREF", 4);
    out.writeInt ((int) records.size());
    auto writeList = [&out] (const std::vector<float>& list)
    {
        out.writeInt ((int) list.size());
        for (float v : list)
            out.writeFloat (v);
    };
    for (const auto& r : records)
    {
        out.writeInt ((int) r.name.size());
        out.write (r.name.data(), r.name.size());
        writeList (r.digest.segmentRms);
        writeList (r.digest.samples);
        writeList (r.digest.analysis);
    }
}

// Appends to records, keeping any read before a failure; more than 1000 records, names over 1000
// bytes or lists over a million floats are refused before allocation.
inline bool readReference (juce::InputStream& in, std::vector<ReferenceRecord>& records)
{
    char magic[4] {};
    if (in.read (magic, 4) != 4 || std::string (magic, 4) != "KREF")
        return false;
    const int count = in.readInt();
    if (count < 0 || count > 1000)
        return false;
    auto readList = [&in] (std::vector<float>& list)
    {
        const int n = in.readInt();
        if (n < 0 || n > 1000000)
            return false;
        list.resize ((size_t) n);
        for (auto& v : list)
            v = in.readFloat();
        return true;
    };
    for (int i = 0; i < count; ++i)
    {
        ReferenceRecord r;
        const int nameLength = in.readInt();
        if (nameLength < 0 || nameLength > 1000)
            return false;
        r.name.resize ((size_t) nameLength);
        if (in.read (r.name.data(), nameLength) != nameLength)
            return false;
        if (! readList (r.digest.segmentRms) || ! readList (r.digest.samples) || ! readList (r.digest.analysis))
            return false;
        records.push_back (std::move (r));
    }
    // Leftover bytes fail the read, as does a stream reporting its length as unknown (-1).
    return in.getPosition() == in.getTotalLength();
}
} // namespace testsupport
