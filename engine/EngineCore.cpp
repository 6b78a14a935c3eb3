/*
 * Runs stereo or mono audio through one of five selectable effect engines, each built from a
 * low/high band split, shared level detectors and an engine-specific saturation or gain stage.
 * setContext clamps and stores the per-block parameters. process turns them into a BlockValues
 * set, checks for onset-driven JOKER triggers, and dispatches to a processSamples instantiation
 * chosen by engine, channel count and whether both channels are bitwise identical. processSamples
 * keeps the detector, filter, oscillator and delay-line state in members across calls.
 * applyStereoWidth is a separate mid/side pass. prepare sizes the delay line, recomputes the rate
 * coefficients for the sample rate and calls reset.
 */
#include "engine/EngineCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/DspHelpers.h"
#include "engine/ExactSin.h"
#include "engine/ExactTanh.h"
#include "engine/ModuleSteps.h"
#include "engine/PitchNote.h"

namespace
{
constexpr double twoPi = 2.0 * 3.14159265358979323846;
// Band-split cutoff in Hz for each engine, indexed by the engine index that setContext clamps to
// 0..4.
constexpr float splitHzByEngine[5] = { 155.0f, 118.0f, 145.0f, 178.0f, 138.0f };
// Decay time in seconds of the JOKER trigger envelope for each of the four variants, indexed by
// the current variant.
constexpr double jokerDecaySeconds[4] = { 0.22, 0.34, 0.17, 0.28 };

float clampf (float x, float lo, float hi) noexcept { return std::min (std::max (x, lo), hi); }

// sign(0) is 0, so silence never turns into a tone.
float signOf (float x) noexcept { return (float) ((x > 0.0f) - (x < 0.0f)); }

// Bitwise equality, so +0 and -0 (and NaN payloads) count as different.
bool sameBits (const float* a, const float* b, int count) noexcept
{
    // A count of zero compares no bytes and reports equal; a negative count would turn into a huge
    // size_t, so callers pass block lengths of zero or more.
    return std::memcmp (a, b, sizeof (float) * (size_t) count) == 0;
}

// (index mod length) for an index that is at most one length below zero.
int wrapIndex (int index, int length) noexcept { return index < 0 ? index + length : index; }
} // namespace

// Everything of a block that does not change from sample to sample.
struct EngineCore::BlockValues
{
    // Copies of texture, weight, motion, chaos and space from the context; C2 is chaos squared, so
    // chaos-driven terms grow slowly at low settings (C = 0.5 gives C2 = 0.25).
    float T, W, M, C, S, C2;
    // One-pole low-pass coefficient of the band split, taken from rate.split for the active
    // engine.
    float split;
    // bandSum is the weighted live-band energy; tilt maps high-minus-low balance to 0..1, with 0.5
    // meaning neutral.
    float bandSum, tilt;
    // Per-sample phase increment of the JOKER oscillator in radians.
    double oscStep;
    // delay is the high-band delay in samples, kept within 1..length-1; length is the delay buffer
    // size, or 0 when it has no channel.
    int delay, length;
    // True when the input sits more than 10 dB above the noise floor, which lets focus track
    // articulation outside onsets.
    bool focusFollowsArticulation;
    // Crest factor scaled so that 18 dB gives 1.
    float crestBase;

    // Engine-specific.
    float tequilaBand, tequilaK, tequilaOffset, tequilaPushScale, tequilaWet, tequilaCompScale,
          tequilaLowGain;
    // Presence filter coefficient, fall/rise smoothing of the gain, target level with its exponent
    // and clamp range, and the band gains of AI MENTOR; mentorT is texture centred on zero.
    float mentorPresence, mentorFall, mentorRise, mentorLevel, mentorExponent, mentorFloor, mentorCeiling,
          mentorLowGain, mentorHighGain, mentorPresenceGain, mentorHitGain, mentorT;
    // Saturation drive, fade-in start and length in samples, crossfade depth and amount, and
    // low-band gain for JOKER.
    float jokerK, jokerRampStart, jokerRampLength, jokerDepth, jokerAmount, jokerLowGain;
    // How many samples variant 3 holds one saturated value before taking a new one.
    int jokerHoldSamples;
    // Edge filter coefficient, low and high drive with their gains, and the mix shares of the
    // FUTURE ADVISER high-band sum, plus its wet amount and side-signal scale.
    float adviserBand, adviserK1, adviserLowGain, adviserK2, adviserHighGain, adviserHighShare,
          adviserDirectShare, adviserModulatedShare, adviserEdgeShare, adviserWet, adviserSideScale;
    // High filter coefficient, drive, learned-profile bias, chaos scale and wet amount of N.I.N.A.
    float ninaHigh, ninaK, ninaBias, ninaChaosScale, ninaWet, ninaProfileWet;
};

// Computes the coefficients from the member's initial sample rate, so they hold valid values even
// before prepare is called.
EngineCore::EngineCore() noexcept
{
    updateRateCoefficients();
}

// Converts all fixed times and cutoffs into per-sample coefficients for the current sample rate;
// tc takes milliseconds, op takes Hz.
void EngineCore::updateRateCoefficients() noexcept
{
    const double sr = sampleRate;
    auto tc = [sr] (double ms) { return timeConstantCoefficient (sr, ms); };
    auto op = [sr] (double hz) { return onePoleCoefficient (hz, sr); };

    rate.articulationAttack = tc (9.0);
    rate.articulationRelease = tc (210.0);
    rate.fastAttack = tc (1.4);
    rate.fastRelease = tc (32.0);
    rate.slowAttack = tc (24.0);
    rate.slowRelease = tc (190.0);
    rate.slow420 = tc (420.0);
    rate.slow2400 = tc (2400.0);
    // Stored as one minus the coefficient because it is applied as a step size (state += (v -
    // state) * k), while most tc results are used as the share of the old value that is kept.
    rate.tequilaSmoothing = 1.0f - tc (2.6);
    rate.mentorFall5 = tc (5.0);
    rate.mentorFall09 = tc (0.9);
    rate.mentorRise185 = tc (185.0);
    rate.mentorRise38 = tc (38.0);
    rate.articulationHighPass = op (180.0);
    rate.sideHighPass = op (250.0);
    rate.widthHighPass = op (220.0);
    rate.ninaResidualLowPass = op (105.0);
    for (int e = 0; e < 5; ++e)
        rate.split[e] = op (splitHzByEngine[e]);
    // Pole of a first-order DC blocker at 14 Hz: exp(-2π·14/sr), about 0.99817 at 48 kHz.
    rate.tequilaDcPole = (float) std::exp (-twoPi * 14.0 / sr);
    for (int v = 0; v < 4; ++v)
        rate.jokerDecay[v] = (float) std::exp (-1.0 / (jokerDecaySeconds[v] * sr));
    // A 0.63 Hz LFO step in radians per sample.
    rate.lfoStep = twoPi * 0.63 / sr;
    // Trigger lockout of 52 ms in samples, 2496 at 48 kHz.
    rate.jokerHoldoff = (int) std::nearbyint (0.052 * sr);
}

void EngineCore::prepare (double newSampleRate)
{
    // A floor of 1 Hz keeps every division by the sample rate finite.
    sampleRate = std::max (newSampleRate, 1.0);
    // 40 ms plus 8 samples, at least 64; 1928 samples at 48 kHz. The longest read, 2.4 × 7.5 ms =
    // 18 ms, fits well inside this, and reads are clamped to length - 2 as well.
    const int length = std::max ((int) std::nearbyint (0.04 * sampleRate) + 8, 64);
    // Reallocates only when the size changes, so repeated prepare calls at the same rate keep the
    // buffer.
    if (delayBuffer.getNumSamples() != length || delayBuffer.getNumChannels() != 1)
        delayBuffer.setSize (1, length);
    updateRateCoefficients();
    reset();
}

void EngineCore::reset() noexcept
{
    // Each listed member is a two-float array, either a per-channel state or two cascaded filter
    // stages, and all are cleared to zero.
    for (auto* pair : { splitLow, tequilaBand, tequilaSmooth, mentorPresence, adviserBand, ninaHigh, ninaResidual,
                        dcInput, dcOutput, jokerHeld, articulationLow, sideLow, widthLow })
        pair[0] = pair[1] = 0.0f;
    // Unity gain rather than zero, so AI MENTOR starts without a level dip.
    mentorGain[0] = mentorGain[1] = 1.0f;
    delayBuffer.clear();
    oscPhase = lfoPhase = 0.0;
    fastEnvelope = slowEnvelope = 0.0f;
    // A small nonzero floor gives a usable onset threshold from the first sample.
    noiseFloor = 0.00005f;
    longFocus = 0.3f;
    crestDrive = 0.0f;
    articulationEnvelope = levelEnvelope = 0.0f;
    triggerEnvelope = 0.0f;
    writeIndex = 0;
    // -1 matches no engine, so the next setContext counts as an engine change and re-arms JOKER if
    // it is selected.
    lastEngine = -1;
    lastNote = -1;
    variant = 0;
    samplesSinceTrigger = 0;
    holdoff = 0;
    holdCounter[0] = holdCounter[1] = 0;
    inOnset = false;
    armed = true;
    // A fixed seed makes the variant sequence repeat identically after each reset.
    variantSeed = 0x4A4F4B52u;
    jokerVariant.store (0, std::memory_order_relaxed);
    activityLevel.store (0.0f, std::memory_order_relaxed);
}

// Clamps every field into the range the processing code assumes; the engine index especially must
// stay within 0..4 because it indexes rate.split.
void EngineCore::setContext (const EngineContext& c) noexcept
{
    EngineContext k = c;
    k.engine = juce::jlimit (0, 4, c.engine);
    k.texture = clampf (c.texture, 0.0f, 1.0f);
    k.weight = clampf (c.weight, 0.0f, 1.0f);
    k.motion = clampf (c.motion, 0.0f, 1.0f);
    k.chaos = clampf (c.chaos, 0.0f, 1.0f);
    k.space = clampf (c.space, 0.0f, 1.0f);
    k.blend = clampf (c.blend, 0.0f, 1.0f);
    k.pitchHz = clampf (c.pitchHz, 0.0f, 4000.0f);
    k.confidence = clampf (c.confidence, 0.0f, 1.0f);
    for (int b = 0; b < EngineContext::numBands; ++b)
    {
        k.liveBands[b] = clampf (c.liveBands[b], 0.0f, 1.0f);
        k.learnedBands[b] = clampf (c.learnedBands[b], 0.0f, 1.0f);
    }
    k.crestDb = clampf (c.crestDb, 0.0f, 48.0f);
    k.noiseFloorDb = clampf (c.noiseFloorDb, -120.0f, 0.0f);
    k.inputLevelDb = clampf (c.inputLevelDb, -120.0f, 24.0f);
    k.stability = clampf (c.stability, 0.0f, 1.0f);

    // Entering JOKER restarts its fade-in ramp and publishes the current variant; staying on JOKER
    // across calls changes nothing here.
    if (k.engine != lastEngine && k.engine == joker)
    {
        samplesSinceTrigger = 0;
        triggerEnvelope = 0.0f;
        armed = true;
        jokerVariant.store (variant, std::memory_order_relaxed);
    }
    lastEngine = k.engine;
    context = k;
}

// Advances a 32-bit seed that wraps modulo 2^32, mixes in the note (a negative note counts as 0),
// and takes the top two bits as the new variant. A repeat is turned into a different variant by a
// step of 1 or 2: for example, variant 2 drawn again with seed bit 25 set gives (2 + 1 + 1) & 3 =
// 0. Two consecutive triggers therefore never share a variant.
void EngineCore::triggerJokerVariant (int note) noexcept
{
    variantSeed = variantSeed * 0x19660Du - (std::uint32_t) std::max (note, 0) * 0x7A143589u + 0xC25ABDD6u;
    int g = (int) ((variantSeed >> 28) & 3u);
    if (g == variant)
        g = (g + 1 + (int) ((variantSeed >> 25) & 1u)) & 3;
    variant = g;
    triggerEnvelope = 1.0f;
    samplesSinceTrigger = 0;
    // Starts the 52 ms lockout that blocks both block-start and in-loop triggers.
    holdoff = rate.jokerHoldoff;
    jokerVariant.store (g, std::memory_order_relaxed);
}

void EngineCore::process (juce::AudioBuffer<float>& buffer) noexcept
{
    // At most two channels are processed; any further channels pass through untouched.
    const int numSamples = std::max (buffer.getNumSamples(), 0);
    const int numChannels = std::min (buffer.getNumChannels(), 2);
    if (numSamples == 0 || numChannels <= 0)
        return;

    const double sr = sampleRate;
    auto op = [sr] (double hz) { return onePoleCoefficient (hz, sr); };
    const auto& c = context;

    // Zero-initialised, so fields of the engines that are not selected stay zero.
    BlockValues b {};
    b.T = c.texture; b.W = c.weight; b.M = c.motion; b.C = c.chaos; b.S = c.space;
    b.C2 = b.C * b.C;
    const float T = b.T, W = b.W, M = b.M, C = b.C, S = b.S, C2 = b.C2;
    b.split = rate.split[c.engine];

    // Delay of the high band: 2.7 to 7.5 ms.
    b.length = delayBuffer.getNumChannels() > 0 ? delayBuffer.getNumSamples() : 0;
    // With motion 0.5 and space 0.5 this gives 2.7 + 1.1 + 1.3 = 5.1 ms, about 245 samples at 48
    // kHz.
    int d = (int) std::nearbyint (sr * 0.001 * (2.7 + 2.2 * (double) M + 2.6 * (double) S));
    // A delay below one sample becomes 1, and the delay never exceeds length - 1. With an empty
    // buffer the result is 1, and the line pointer later stays null.
    b.delay = d >= 1 ? std::min (d, std::max (b.length - 1, 1)) : 1;

    // Spectral tilt of the live bands.
    const float* bands = c.liveBands;
    const float lowBody = 0.52f * bands[0] + 0.48f * bands[1];
    const float highSide = 0.62f * bands[3] + 0.38f * bands[4];
    b.bandSum = lowBody + highSide;
    // Example: both low bands at 0.2 and both high bands at 0.6 give lowBody 0.2, highSide 0.6 and
    // tilt 0.5 + 0.92 × 0.4 = 0.868. At near-silence (sum ≤ 0.04) tilt stays neutral.
    b.tilt = b.bandSum > 0.04f ? clampf (0.5f + 0.92f * (highSide - lowBody), 0.0f, 1.0f) : 0.5f;

    // A voiced input runs the oscillator at half the pitch, limited to 18–220 Hz: 110 Hz gives 55
    // Hz and 1000 Hz gives 220 Hz. Unvoiced input gives 42 + 76 × motion Hz.
    b.oscStep = c.pitchValid ? twoPi * (double) clampf (c.pitchHz / 2.0f, 18.0f, 220.0f) / sr
                             : twoPi * (42.0 + 76.0 * (double) M) / sr;
    b.focusFollowsArticulation = c.inputLevelDb > c.noiseFloorDb + 10.0f;
    b.crestBase = c.crestDb / 18.0f;

    switch (c.engine)
    {
        case tequila:
            b.tequilaBand = op (2100.0 + 1500.0 * (double) T);
            b.tequilaK = 3.6f + 7.4f * T + 1.6f * C2;
            b.tequilaOffset = 0.08f + 0.13f * W;
            b.tequilaPushScale = 4.8f + 10.0f * T + 18.0f * C2;
            // Capped at 0.98, so some of the dry signal always remains.
            b.tequilaWet = std::min (0.66f + 0.24f * T + 0.12f * C2, 0.98f);
            b.tequilaCompScale = 0.1f + 0.1f * T + 0.46f * C2;
            b.tequilaLowGain = 1.14f + 0.28f * W;
            break;
        case aiMentor:
        {
            b.mentorPresence = op (3200.0 + 2400.0 * (double) T);
            const float f5 = rate.mentorFall5, f09 = rate.mentorFall09, r185 = rate.mentorRise185, r38 = rate.mentorRise38;
            // Both coefficients blend linearly from the slow time constant at chaos 0 to the fast
            // one at chaos 1.
            b.mentorFall = f5 + (f09 - f5) * C;
            b.mentorRise = r185 + (r38 - r185) * C;
            // Target level for the slow envelope. Higher chaos lowers the target, steepens the
            // exponent and widens the allowed gain range.
            b.mentorLevel = (1.0f - 0.52f * C) * (0.034f + 0.024f * W);
            b.mentorExponent = 0.32f + 0.5f * C;
            b.mentorFloor = 0.62f - 0.44f * C;
            b.mentorCeiling = 1.28f + 1.45f * C;
            b.mentorT = T - 0.5f;
            b.mentorLowGain = 1.0f - 0.34f * b.mentorT;
            b.mentorHighGain = 1.0f + 1.05f * b.mentorT;
            b.mentorPresenceGain = 0.08f + 1.45f * T;
            b.mentorHitGain = 0.06f + 0.06f * W;
            break;
        }
        case joker:
            b.jokerK = 5.0f + 8.0f * T + 4.0f * C;
            // The fade-in starts 8–26 ms after a trigger (384 samples at 48 kHz with weight 0),
            // and its 12 ms length is kept at least one sample because it is a divisor.
            b.jokerRampStart = (float) ((8.0 + 18.0 * (double) W) * sr * 0.001);
            b.jokerRampLength = (float) std::max (0.012 * sr, 1.0);
            b.jokerDepth = 0.3f + 0.32f * T + 0.18f * C;
            b.jokerAmount = 0.22f + 0.62f * C;
            b.jokerLowGain = 1.0f + 0.13f * W;
            // Hold length from 2 samples (chaos 0) to 11 samples (chaos 1).
            b.jokerHoldSamples = (int) std::nearbyint (9.0f * C) + 2;
            break;
        case futureAdviser:
            b.adviserBand = op (1250.0 + 2100.0 * (double) T);
            b.adviserK1 = 1.2f + 2.0f * W;
            b.adviserLowGain = 1.0f + 0.24f * W;
            b.adviserK2 = 3.0f + 7.0f * T;
            b.adviserHighGain = 0.95f + 1.35f * T;
            // As chaos rises, the dry high share and the direct delay share move toward the
            // modulated delay share; at chaos 1 they are 0.48, 0.2 and 0.4.
            b.adviserHighShare = 0.78f - 0.3f * C2;
            b.adviserDirectShare = 0.3f - 0.1f * C2;
            b.adviserModulatedShare = 0.4f * C2;
            b.adviserEdgeShare = 0.18f + 0.36f * T;
            b.adviserWet = 0.68f + 0.22f * T;
            b.adviserSideScale = 0.19f + 0.3f * M + 0.52f * S + 0.26f * C;
            break;
        case nina:
        default:
        {
            b.ninaHigh = op (2200.0 + 1800.0 * (double) T);
            b.ninaK = 4.0f + 6.0f * T;
            const float* l = c.learnedBands;
            // With a learned profile, positive when the learned low bands outweigh the high ones;
            // limited to ±0.34 and zero until the profile is ready.
            b.ninaBias = c.profileReady ? clampf (0.42f * ((l[0] + l[1]) / 2.0f - (0.62f * l[3] + 0.38f * l[4])), -0.34f, 0.34f)
                                        : 0.0f;
            b.ninaChaosScale = 0.7f + 1.35f * C;
            // 0.86 with a learned profile, 0.8208 without.
            b.ninaWet = 0.72f + 0.14f * (c.profileReady ? 1.0f : 0.72f);
            break;
        }
    }

    // Block-start JOKER trigger on a newly tracked note.
    const int note = c.pitchValid && c.pitchHz > 20.0f ? midiNoteForPitch (c.pitchHz) : -1;
    // A new note triggers only when it differs from the last one and the lockout has run out.
    if (c.engine == joker && note >= 0 && note != lastNote && holdoff < 1)
    {
        triggerJokerVariant (note);
        lastNote = note;
    }
    // Forgets the last note only once pitch is lost outside an onset, so the same note played
    // again after a gap triggers again.
    if (note < 0 && ! inOnset)
        lastNote = -1;

    // The second pointer is null for mono buffers, and only instantiations with nc == 2 read it.
    float* channels[2] = { buffer.getWritePointer (0), numChannels > 1 ? buffer.getWritePointer (1) : nullptr };
    float peak = 0.0f;

    // The live path feeds both channels the same signal; FUTURE ADVISER's side
    // signal is the only part of the core that tells them apart.
    const bool twin = numChannels == 2 && c.engine != futureAdviser && sameBits (channels[0], channels[1], numSamples)
                      && channelStatesMatch();

// Three instantiations per engine: twin (one channel standing in for two equal ones), true stereo,
// and mono.
#define KESTRAMON_ENGINE_CASE(e)                                                                 \
    case e:                                                                                      \
        peak = twin ? processSamples<e, 1, true> (channels, numSamples, b, note)                 \
                    : (numChannels == 2 ? processSamples<e, 2, false> (channels, numSamples, b, note) \
                                        : processSamples<e, 1, false> (channels, numSamples, b, note)); \
        break;
    switch (c.engine)
    {
        KESTRAMON_ENGINE_CASE (tequila)
        KESTRAMON_ENGINE_CASE (aiMentor)
        KESTRAMON_ENGINE_CASE (joker)
        KESTRAMON_ENGINE_CASE (futureAdviser)
        default:
        KESTRAMON_ENGINE_CASE (nina)
    }
#undef KESTRAMON_ENGINE_CASE

    // Copies both the output and the filter state, so the next block finds channel 1 as if it had
    // been computed itself.
    if (twin)
    {
        juce::FloatVectorOperations::copy (channels[1], channels[0], numSamples);
        copyChannelStateToSecond();
    }

    // One-pole smoothing per block: an old level of 0.5 and a peak of 1 give 0.64.
    const float activity = 0.72f * activityLevel.load (std::memory_order_relaxed) + 0.28f * clampf (peak, 0.0f, 1.0f);
    activityLevel.store (activity, std::memory_order_relaxed);
}

// articulationLow, sideLow and widthLow are left out because their two entries are cascaded filter
// stages rather than per-channel states.
bool EngineCore::channelStatesMatch() const noexcept
{
    for (const float* pair : { splitLow, tequilaBand, tequilaSmooth, mentorPresence, adviserBand, ninaHigh, ninaResidual,
                               dcInput, dcOutput, mentorGain, jokerHeld })
        if (! sameBits (pair, pair + 1, 1))
            return false;
    return holdCounter[0] == holdCounter[1];
}

void EngineCore::copyChannelStateToSecond() noexcept
{
    for (float* pair : { splitLow, tequilaBand, tequilaSmooth, mentorPresence, adviserBand, ninaHigh, ninaResidual,
                         dcInput, dcOutput, mentorGain, jokerHeld })
        pair[1] = pair[0];
    holdCounter[1] = holdCounter[0];
}

// nc is the number of channels computed; twin means one channel is computed for an identical pair,
// so level sums count it twice. Returns the largest per-sample engine activity estimate of the
// block.
template <int engine, int nc, bool twin>
float EngineCore::processSamples (float* const* channels, int numSamples, const BlockValues& b, int note) noexcept
{
    const RateCoefficients r = rate;
    const float T = b.T, W = b.W, M = b.M, C = b.C, S = b.S, C2 = b.C2;
    const int L = b.length;
    const int d = b.delay;
    // A buffer shorter than two samples disables the delay, and direct and modulated then stay
    // zero.
    float* const line = L >= 2 ? delayBuffer.getWritePointer (0) : nullptr;
    juce::ignoreUnused (T, W, M, S);

    // The detector state lives in locals for the loop and is stored back after it.
    float fast = fastEnvelope, slow = slowEnvelope, floorLevel = noiseFloor;
    float artLow0 = articulationLow[0], artLow1 = articulationLow[1];
    float artEnv = articulationEnvelope, levelEnv = levelEnvelope;
    float focus = longFocus, crest = crestDrive;
    bool onsetNow = inOnset, armedNow = armed;
    int w = writeIndex;
    double osc = oscPhase, lfoP = lfoPhase;
    float peak = 0.0f;

    // Per chunk, first everything that does not depend on the detectors: the
    // band split, the LFO and the engine's saturation curves, whose tanh runs
    // four samples at a time; then the detectors and the engine sample by sample.
    constexpr int chunk = 64;
    // Fixed-size stack scratch; a block is processed in chunks of at most 64 samples, so any block
    // length fits.
    float splitLowOf[2][chunk], splitHighOf[2][chunk], lfoOf[chunk];
    float curveA[2][chunk], curveB[2][chunk], curveC[chunk], curveD[chunk];

    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += chunk)
    {
    const int chunkLength = std::min (chunk, numSamples - chunkStart);
    for (int ch = 0; ch < nc; ++ch)
    {
        const float* in = channels[ch] + chunkStart;
        // One-pole low-pass; high is input minus low, so the two bands add back up to the input.
        float state = splitLow[ch];
        for (int j = 0; j < chunkLength; ++j)
        {
            state += (in[j] - state) * b.split;
            splitLowOf[ch][j] = state;
            splitHighOf[ch][j] = in[j] - state;
        }
        splitLow[ch] = state;
    }
    {
        // 9: a slow, slightly irregular LFO.
        float slowSine[chunk];
        for (int j = 0; j < chunkLength; ++j)
        {
            // A second sine at 0.41 times the LFO phase, offset by 1.7 rad; mixing two sines at
            // this non-integer ratio makes the LFO irregular. Each sample's phase is captured
            // before wrapPhase moves it on.
            slowSine[j] = (float) (0.41 * lfoP + 1.7);
            lfoOf[j] = (float) lfoP;
            wrapPhase (lfoP, r.lfoStep);
        }
        exactSinBlock (slowSine, slowSine, chunkLength);
        exactSinBlock (lfoOf, lfoOf, chunkLength);
        for (int j = 0; j < chunkLength; ++j)
            lfoOf[j] = 0.38f * slowSine[j] + 0.62f * lfoOf[j];
    }
    if constexpr (engine == tequila)
    {
        for (int j = 0; j < chunkLength; ++j)
        {
            // The bias o moves with the LFO by an amount that grows with chaos squared, and never
            // drops below 0.3 of its base value. curveA, curveC and curveD hold tanh(k·x + o),
            // tanh(o) and tanh(0.16k + o).
            const float o = b.tequilaOffset * std::max (1.0f + 1.15f * C2 * lfoOf[j], 0.3f);
            curveC[j] = o;
            curveD[j] = 0.16f * b.tequilaK + o;
            for (int ch = 0; ch < nc; ++ch)
                curveA[ch][j] = b.tequilaK * channels[ch][chunkStart + j] + o;
        }
        exactTanhBlock (curveC, curveC, chunkLength);
        exactTanhBlock (curveD, curveD, chunkLength);
        for (int ch = 0; ch < nc; ++ch)
            exactTanhBlock (curveA[ch], curveA[ch], chunkLength);
    }
    else if constexpr (engine == joker)
    {
        for (int ch = 0; ch < nc; ++ch)
        {
            for (int j = 0; j < chunkLength; ++j)
                curveA[ch][j] = b.jokerK * splitHighOf[ch][j];
            exactTanhBlock (curveA[ch], curveA[ch], chunkLength);
            for (int j = 0; j < chunkLength; ++j)
            {
                // fz ≈ 1.65 × high for small signals and is limited to ±1.65/k; curveB then shapes
                // fz further with an odd curve.
                const float fz = curveA[ch][j] * 1.65f / b.jokerK;
                curveA[ch][j] = fz;
                curveB[ch][j] = 4.2f * (fz + 1.8f * fz * std::abs (fz));
            }
            exactTanhBlock (curveB[ch], curveB[ch], chunkLength);
        }
    }
    else if constexpr (engine == futureAdviser)
    {
        for (int ch = 0; ch < nc; ++ch)
        {
            for (int j = 0; j < chunkLength; ++j)
            {
                // Saturated low and high bands for FUTURE ADVISER; the per-sample step rescales
                // them by their drives.
                curveA[ch][j] = b.adviserK1 * splitLowOf[ch][j];
                curveB[ch][j] = b.adviserK2 * splitHighOf[ch][j];
            }
            exactTanhBlock (curveA[ch], curveA[ch], chunkLength);
            exactTanhBlock (curveB[ch], curveB[ch], chunkLength);
        }
    }
    else if constexpr (engine == nina)
    {
        for (int ch = 0; ch < nc; ++ch)
        {
            for (int j = 0; j < chunkLength; ++j)
                curveA[ch][j] = b.ninaK * splitLowOf[ch][j];
            exactTanhBlock (curveA[ch], curveA[ch], chunkLength);
        }
    }
    juce::ignoreUnused (curveA, curveB, curveC, curveD);

    for (int jc = 0; jc < chunkLength; ++jc)
    {
        const int j = chunkStart + jc;
        float x[2], low[2], high[2], y[2];
        x[0] = channels[0][j];
        if constexpr (nc == 2)
            x[1] = channels[1][j];

        // 1-3: envelopes of the mono sum.
        const float mono = nc == 2 ? (x[0] + x[1]) / 2.0f : (twin ? (x[0] + x[0]) / 2.0f : x[0]);
        const float a = std::abs (mono);
        // Two cascaded 180 Hz high-pass stages feed the articulation envelope; levelEnv tracks the
        // full level, and their ratio becomes the articulation measure.
        artLow0 += (mono - artLow0) * r.articulationHighPass;
        const float h1 = mono - artLow0;
        artLow1 += (h1 - artLow1) * r.articulationHighPass;
        const float h2 = std::abs (h1 - artLow1);
        artEnv = followEnvelope (h2, artEnv, r.articulationAttack, r.articulationRelease);
        levelEnv = followEnvelope (a, levelEnv, r.articulationAttack, r.articulationRelease);
        fast = followEnvelope (a, fast, r.fastAttack, r.fastRelease);
        slow = followEnvelope (a, slow, r.slowAttack, r.slowRelease);

        // 4-5: the noise floor follows only outside notes and dips.
        if (! onsetNow || a < 0.55f * slow)
            floorLevel = r.slow420 * floorLevel + (1.0f - r.slow420) * a;
        // The onset threshold is 5.5 times the floor, never below 0.00018; a floor of 0.0001 gives
        // 0.00055.
        const float threshold = std::max (5.5f * floorLevel, 0.00018f);
        const float rise = std::max (fast - slow, 0.0f);

        // 6: onsets.
        const bool wasInOnset = onsetNow, wasArmed = armedNow;
        // onset starts a note; retrigger detects a fresh jump inside a note, but only while armed.
        const bool onset = ! wasInOnset && fast > threshold;
        const bool retrigger = wasArmed && wasInOnset && rise > std::max (0.48f * slow, 0.9f * threshold);
        if (onset)
            onsetNow = true;
        // Release at 44 % of the threshold gives hysteresis against chatter. Clearing lastNote
        // lets the next block's note check trigger again.
        if (onsetNow && fast < 0.44f * threshold)
        {
            onsetNow = false;
            armedNow = true;
            lastNote = -1;
        }
        // The detector re-arms only once the fast/slow difference has settled back down.
        const bool rearm = rise < std::max (0.1f * slow, 0.35f * threshold);
        if (! wasArmed)
        {
            if (rearm)
                armedNow = true;
        }
        else if constexpr (engine == joker)
        {
            if ((onset || retrigger) && holdoff < 1)
            {
                triggerJokerVariant (note);
                // After a trigger, the detector stays armed only if the rise has already settled;
                // otherwise it must re-arm first.
                armedNow = rearm;
            }
        }

        // 7-8: band split.
        float sumLow = 0.0f, sumHigh = 0.0f;
        for (int ch = 0; ch < nc; ++ch)
        {
            low[ch] = splitLowOf[ch][jc];
            high[ch] = splitHighOf[ch][jc];
            sumLow += std::abs (low[ch]);
            sumHigh += std::abs (high[ch]);
        }
        if constexpr (twin)
        {
            // Doubling reproduces the two-channel sum that equal channels would give.
            sumLow += sumLow;
            sumHigh += sumHigh;
        }
        const float meanLow = sumLow / (float) (twin ? 2 : nc), meanHigh = sumHigh / (float) (twin ? 2 : nc);
        const float highShare = meanHigh / (meanLow + meanHigh + 0.000001f);
        // Rise relative to the slow envelope: fast 0.3 over slow 0.1 gives about 2.
        const float transient = rise / (slow + 0.00001f);

        const float lfo = lfoOf[jc];

        // 10-12: long-term articulation and crest drive.
        float articulation = clampf (1.55f * artEnv / (levelEnv + 0.00001f) + 0.08f * clampf (0.2f * transient, 0.0f, 1.0f),
                                     0.0f, 1.0f);
        if (b.bandSum > 0.04f)
            articulation = 0.45f * articulation + 0.55f * b.tilt;
        if (onsetNow || b.focusFollowsArticulation)
            focus += (articulation - focus) * (1.0f - r.slow2400);
        // crest drive eases toward the scaled crest factor plus a transient term, with a 420 ms
        // time constant.
        crest += (clampf (b.crestBase + 0.08f * transient, 0.0f, 1.0f) - crest) * (1.0f - r.slow420);

        // 13: the delayed high band.
        float direct = 0.0f, modulated = 0.0f;
        if (line != nullptr)
        {
            // Both reads happen before this sample is written, so a delay of d returns the value
            // written d samples ago.
            direct = line[wrapIndex (w - d, L)];
            // Modulated delay between about 0.7·d and 2.4·d, clamped to 1..L-2 so that both
            // interpolation taps stay inside the buffer. With d = 245 and lfo 0: md = 379.75,
            // whole = 379, f = 0.75.
            const float md = clampf ((1.55f + 0.85f * lfo) * (float) d, 1.0f, (float) (L - 2));
            const int whole = (int) md;
            const float f = md - (float) whole;
            const int i0 = wrapIndex (w - whole, L);
            const int i1 = wrapIndex (i0 - 1, L);
            modulated = (1.0f - f) * line[i0] + f * line[i1];
            // The line stores the mono average of the high band.
            line[w] = nc == 2 ? (high[0] + high[1]) / 2.0f : (twin ? (high[0] + high[0]) / 2.0f : high[0]);
            if (++w >= L)
                w = 0;
        }
        juce::ignoreUnused (direct, modulated, highShare);

        // 14: the engine.
        float candidate = 0.0f;
        if constexpr (engine == tequila)
        {
            const float tanhO = curveC[jc];
            // (tanh(kx + o) - tanh(o)) scaled by 0.16 / (tanh(0.16k + o) - tanh(o)) maps x = 0 to
            // 0 and x = 0.16 to 0.16, giving a biased, asymmetric saturation around those two
            // fixed points. The denominator is kept at least 0.018.
            const float denominator = std::max (curveD[jc] - tanhO, 0.018f);
            const float push = clampf (b.tequilaPushScale * slow, 0.0f, 1.0f);
            // More slow-envelope level means more push, which lowers the gain by up to the
            // compression scale; the gain never drops below 0.42.
            const float comp = std::max (1.0f - b.tequilaCompScale * push * (1.0f + 0.72f * C2 * lfo), 0.42f);
            const float bandGain = 0.82f - 0.23f * push;
            for (int ch = 0; ch < nc; ++ch)
            {
                const float v = (curveA[ch][jc] - tanhO) * 0.16f / denominator;
                tequilaSmooth[ch] += (v - tequilaSmooth[ch]) * r.tequilaSmoothing;
                tequilaBand[ch] += (0.8f * v + 0.2f * tequilaSmooth[ch] - tequilaBand[ch]) * b.tequilaBand;
                // Replaces the low band with its gained copy, adds the reshaped band, and mixes
                // toward that target by tequilaWet.
                y[ch] = x[ch] + (comp * (bandGain * (tequilaBand[ch] - low[ch]) + b.tequilaLowGain * low[ch]
                                         + 0.055f * tequilaSmooth[ch]) - x[ch]) * b.tequilaWet;
            }
            candidate = (0.62f + 0.38f * push + 0.22f * C2) * b.tequilaWet;
        }
        else if constexpr (engine == aiMentor)
        {
            float target = 1.0f;
            // A gain target is set only during a note and while the slow envelope is above 80 % of
            // the current level; otherwise it returns to unity. Example with chaos and weight 0
            // and slow = 0.2: (0.034 / 0.2)^0.32 ≈ 0.567, clamped up to 0.62.
            if (onsetNow && slow > 0.8f * a)
                target = clampf (std::pow (b.mentorLevel / std::max (slow, 0.0001f), b.mentorExponent),
                                 b.mentorFloor, b.mentorCeiling);
            const float hit = clampf (0.42f * transient, 0.0f, 1.0f);
            for (int ch = 0; ch < nc; ++ch)
            {
                // The coefficient is the share of the old gain kept: falling toward a lower target
                // uses mentorFall, rising uses mentorRise.
                const float cg = mentorGain[ch] > target ? b.mentorFall : b.mentorRise;
                mentorGain[ch] = (1.0f - cg) * target + cg * mentorGain[ch];
                const float g = mentorGain[ch];
                mentorPresence[ch] += (high[ch] - mentorPresence[ch]) * b.mentorPresence;
                // Content of the high band above the presence filter's cutoff.
                const float presence = high[ch] - mentorPresence[ch];
                y[ch] = x[ch] + 0.86f * (b.mentorLowGain * (1.0f + 0.72f * (g - 1.0f)) * low[ch]
                                         + (1.0f - 0.08f * hit) * g * b.mentorHighGain * high[ch]
                                         + b.mentorPresenceGain * presence + b.mentorHitGain * high[ch] * hit - x[ch]);
                candidate = std::max (candidate, 0.38f + 0.9f * std::abs (1.0f - g) + 0.16f * hit);
            }
        }
        else if constexpr (engine == joker)
        {
            // Zero until jokerRampStart samples after the trigger, then rising linearly to 1. With
            // weight 0 at 48 kHz it starts at 384 and reaches 1 at 960.
            const float ramp = clampf (((float) samplesSinceTrigger - b.jokerRampStart) / b.jokerRampLength, 0.0f, 1.0f);
            const float depth = b.jokerDepth * (0.18f + 0.82f * ramp);
            const float s = std::sin ((float) osc);
            const float amount = b.jokerAmount * ramp * (0.48f + 0.52f * triggerEnvelope);
            for (int ch = 0; ch < nc; ++ch)
            {
                const float fz = curveA[ch][jc];
                float g;
                // Variant 0 uses a harder second saturation, 1 modulates fz by the oscillator, 2
                // applies a signed square root, and 3 holds fz for jokerHoldSamples samples.
                switch (variant)
                {
                    case 0: g = 0.2f * curveB[ch][jc]; break;
                    case 1: g = (0.46f + 0.34f * s) * fz; break;
                    case 2: g = signOf (fz) * 0.24f * std::sqrt (std::abs (fz) + 0.00000001f) * (0.72f + 0.28f * s); break;
                    default:
                        if (holdCounter[ch] <= 0)
                        {
                            jokerHeld[ch] = fz;
                            holdCounter[ch] = b.jokerHoldSamples;
                        }
                        g = (0.58f + 0.42f * s) * jokerHeld[ch] + 0.2f * fz;
                        break;
                }
                // depth crossfades the high band toward its saturated copy, amount then crossfades
                // that toward the variant shape, and the low band is added back with its gain.
                const float base = high[ch] + (fz - high[ch]) * depth;
                y[ch] = b.jokerLowGain * low[ch] + base + (g - base) * amount;
            }
            candidate = depth + 0.6f * amount;
        }
        else if constexpr (engine == futureAdviser)
        {
            // Transients raise the wet sum by up to 40 %.
            const float lift = 1.0f + clampf (0.16f * transient, 0.0f, 0.4f);
            for (int ch = 0; ch < nc; ++ch)
            {
                // For small signals A ≈ low × gain. B is the part of K2·high that tanh removes,
                // divided by K2, so it is near zero for quiet input and grows with level: K2·high
                // = 1 gives (1 - 0.7616)/K2.
                const float A = curveA[ch][jc] / b.adviserK1 * b.adviserLowGain;
                adviserBand[ch] += (high[ch] - adviserBand[ch]) * b.adviserBand;
                const float kh = b.adviserK2 * high[ch];
                const float B = (kh - curveB[ch][jc]) / b.adviserK2 * b.adviserHighGain;
                const float sum = B + b.adviserHighShare * high[ch] + b.adviserDirectShare * direct
                                  + b.adviserModulatedShare * modulated + b.adviserEdgeShare * (high[ch] - adviserBand[ch]);
                y[ch] = x[ch] + (lift * sum + A - x[ch]) * b.adviserWet;
            }
            candidate = b.adviserWet * (0.72f + 0.28f * highShare);

            if constexpr (nc == 2)
            {
                // 15: a delayed, high-passed side signal widens the image.
                const float g = clampf (2.4f * highShare, 0.22f, 1.0f);
                const float hm = (high[0] + high[1]) / 2.0f;
                const float side = b.adviserSideScale * ((modulated - hm) * 0.85f * C + (direct - hm)) * g;
                sideLow[0] += (side - sideLow[0]) * r.sideHighPass;
                const float s1 = side - sideLow[0];
                sideLow[1] += (s1 - sideLow[1]) * r.sideHighPass;
                const float s2 = s1 - sideLow[1];
                y[0] += s2;
                y[1] -= s2;
            }
        }
        else // N.I.N.A.
        {
            // Low focus gives positive e, which adds residual and edge detail; high focus gives
            // negative e, which lifts the low band and cuts the high one. Example with focus 0.3,
            // no bias, chaos 0: (-0.09 × 9) × 0.7 = -0.567.
            const float e = clampf (((0.21f - focus) * 9.0f + b.ninaBias) * b.ninaChaosScale, -0.82f, 0.82f);
            const float pos = std::max (e, 0.0f), neg = std::max (-e, 0.0f);
            const float e2 = clampf (1.45f * e, -0.95f, 0.95f);
            const float lowGain = (0.22f + 0.24f * W) * neg + 0.9f + 0.22f * W;
            const float lowTilt = 1.0f - 0.2f * e2;
            const float highGain = 1.0f - (0.5f + 0.3f * T) * neg;
            const float highTilt = 1.0f + (0.42f + 0.3f * T) * e2;
            const float residualGain = 4.6f + 5.4f * T;
            const float edgeGain = 0.45f + 0.55f * T;
            const float gd = 1.0f + (0.7f + 0.8f * W) * crest;
            const float squash = std::min ((0.12f + 0.52f * C) * crest, 1.0f);
            for (int ch = 0; ch < nc; ++ch)
            {
                // What the low band loses to saturation, high-passed at 105 Hz before use.
                const float rr = low[ch] - curveA[ch][jc] / b.ninaK;
                ninaResidual[ch] += (rr - ninaResidual[ch]) * r.ninaResidualLowPass;
                const float rh = rr - ninaResidual[ch];
                ninaHigh[ch] += (high[ch] - ninaHigh[ch]) * b.ninaHigh;
                const float hh = high[ch] - ninaHigh[ch];
                const float s = lowGain * low[ch] * lowTilt + highGain * high[ch] * highTilt + residualGain * rh * pos
                                + edgeGain * hh * pos;
                // A crossfade by squash between s and a soft-clipped s; gd raises the clip drive
                // with crest.
                const float v = s + (exactTanh (gd * s) / gd - s) * squash;
                y[ch] = x[ch] + (v - x[ch]) * b.ninaWet;
            }
            candidate = (0.48f + 0.72f * std::abs (e) + 0.16f * crest) * b.ninaWet;
        }
        peak = std::max (peak, candidate);

        // 16: output.
        for (int ch = 0; ch < nc; ++ch)
        {
            float out = y[ch];
            if constexpr (engine == tequila)
            {
                // First-order DC blocker at 14 Hz, applied only to TEQUILA output.
                out = y[ch] - dcInput[ch] + r.tequilaDcPole * dcOutput[ch];
                dcInput[ch] = y[ch];
                dcOutput[ch] = out;
            }
            // Output is limited to ±2.
            channels[ch][j] = clampf (out, -2.0f, 2.0f);
        }

        // 17: JOKER timing. The count saturates so hours between onsets cannot overflow it.
        if constexpr (engine == joker)
        {
            if (samplesSinceTrigger < INT_MAX)
                ++samplesSinceTrigger;
            if (holdoff > 0)
                --holdoff;
            // Both hold counters count down even when only channel 0 is computed.
            for (int ch = 0; ch < 2; ++ch)
                if (holdCounter[ch] > 0)
                    --holdCounter[ch];
            // The trigger envelope decays at the rate of the current variant.
            triggerEnvelope *= r.jokerDecay[variant];
        }

        // 18 (the LFO phase moved on in the pre-pass)
        wrapPhase (osc, b.oscStep);
    }
    }

    // Stores the locals back so that the next block continues from the same state.
    fastEnvelope = fast; slowEnvelope = slow; noiseFloor = floorLevel;
    articulationLow[0] = artLow0; articulationLow[1] = artLow1;
    articulationEnvelope = artEnv; levelEnvelope = levelEnv;
    longFocus = focus; crestDrive = crest;
    inOnset = onsetNow; armed = armedNow;
    writeIndex = w;
    oscPhase = osc; lfoPhase = lfoP;
    return peak;
}

// Mid/side width stage run after process; JOKER and mono buffers pass unchanged. Each engine
// scales the side signal by its own gain, so a gain below 1 narrows the image: TEQUILA at motion
// and space 0 keeps 28 % of the side. Only FUTURE ADVISER high-passes the side at 220 Hz, but both
// stages are updated for every engine, so their state stays continuous across engine changes.
// Identical channels have zero side and come out unchanged.
void EngineCore::applyStereoWidth (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = std::max (buffer.getNumSamples(), 0);
    if (numSamples == 0 || buffer.getNumChannels() < 2 || context.engine == joker)
        return;

    const float M = context.motion, S = context.space;
    float sideGain;
    switch (context.engine)
    {
        case tequila:       sideGain = 0.28f + 0.22f * M + 0.2f * S; break;
        case aiMentor:      sideGain = 0.54f + 0.18f * S; break;
        case futureAdviser: sideGain = 1.18f + 0.32f * M + 0.45f * S; break;
        default:            sideGain = 0.78f + 0.18f * M + 0.18f * S; break;
    }
    const bool highPassSide = context.engine == futureAdviser;
    const float a = rate.widthHighPass;
    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);
    float low0 = widthLow[0], low1 = widthLow[1];

    for (int j = 0; j < numSamples; ++j)
    {
        const float side = (left[j] - right[j]) / 2.0f;
        const float mid = (left[j] + right[j]) / 2.0f;
        low0 += (side - low0) * a;
        const float h = side - low0;
        low1 += (h - low1) * a;
        const float s = highPassSide ? h - low1 : side;
        left[j] = mid + sideGain * s;
        right[j] = mid - sideGain * s;
    }
    widthLow[0] = low0;
    widthLow[1] = low1;
}
