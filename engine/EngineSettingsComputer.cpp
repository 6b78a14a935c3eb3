/*
 * Builds each block's EngineSettings in a fixed order. It reads the choices and macros, judges
 * whether the tracked pitch is usable and advances the JOKER draw on a new note. It then fills the
 * module targets from the engine's formulas (NINA's also from live band levels), lets the DNA type
 * bend them, maps each module's switch and mix knob through mixLaw, and glides the seven amounts
 * and the blend toward those targets. The glide state and the draw persist in the computer between
 * calls, so compute must run once per block, in block order.
 */
#include "engine/EngineSettingsComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/PitchNote.h"

namespace
{
enum Engine { tequila = 0, aiMentor = 1, joker = 2, futureAdviser = 3, nina = 4 };

enum DnaType { tube = 0, tape, germanium, silicon, analog, digital, broken, crystal, neural, organic };

// Indexed by s.engine, which choiceIndex has already clamped to 0..4.
constexpr float engineGains[5] = { 0.937f, 1.486f, 0.203f, 0.948f, 0.972f };
// The cab module's target per engine, used as the seventh entry of the targets array.
constexpr float cabinetTargets[5] = { 0.7f, 0.54f, 0.78f, 0.62f, 0.46f };
// Indexed by the octave choice, clamped to 0..2.
constexpr float octaveRatios[3] = { 0.25f, 0.5f, 2.0f };

// Each mix knob's default is its breakpoint, so the default gives the engine's target.
constexpr float breakpoints[7] = { 0.42f, 0.52f, 0.38f, 0.34f, 0.34f, 0.25f, 0.58f };

float clamp01 (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }

// Whatever index the parameter yields is clamped into 0..last, so every table lookup below stays
// in range.
int choiceIndex (const std::atomic<float>* p, int last) noexcept
{
    return juce::jlimit (0, last, ParameterPointers::index (p));
}

// Only the NINA formulas read these values.
struct LiveInputs
{
    float lowBody;       // mean of the sub and body band levels, 0..1
    float presence;
    float stability;     // 0..1
    float profile;       // 1 with a learned profile, else 0.45
};

// Overwrites only the fields the chosen engine's case names; every other field keeps its
// EngineSettings default (TEQUILA leaves filterResonance at 0.35, for example). v is the JOKER
// draw in 0..1 and is read only by the JOKER case. For example, TEQUILA with W = 0.5 gives an
// octaver target of 0.1 + 0.09 = 0.19.
void applyEngineFormulas (EngineSettings& s, float v, const LiveInputs& live) noexcept
{
    const float T = s.texture, W = s.weight, M = s.motion, C = s.chaos, S = s.space;

    switch (s.engine)
    {
        case tequila:
            s.octaverAmount = 0.1f + 0.18f * W;
            s.driveAmount = 0.04f + 0.22f * T + 0.04f * C;
            s.driveBite = 0.12f * C;
            s.filterAmount = 0.04f + 0.18f * M;
            s.chorusAmount = 0.05f + 0.22f * M;
            s.synthLayerAmount = 0.015f + 0.035f * W;
            s.spaceAmount = 0.03f + 0.3f * S;
            s.driveGain = 1.0f + 1.4f * T;
            s.driveLowKeep = 0.96f;
            s.filterSweep = 0.24f;
            s.chorusRateHz = 0.18f + 0.45f * M;
            s.synthLayerSaw = 0.12f;
            s.synthLayerCutoffHz = 1450.0f + 1050.0f * T;
            s.spaceTimeMs = 72.0f + 120.0f * S;
            break;

        case aiMentor:
            s.octaverAmount = 0.06f + 0.14f * W;
            s.driveAmount = 0.07f * T + 0.06f * C;
            s.driveBite = 0.035f * C;
            s.filterAmount = 0.025f + 0.36f * M + 0.12f * C;
            s.chorusAmount = 0.02f + 0.3f * M + 0.08f * C;
            s.synthLayerAmount = 0.01f + 0.025f * W;
            s.spaceAmount = 0.015f + 0.48f * S;
            s.driveGain = 1.0f + 0.45f * T;
            s.driveLowKeep = 1.0f;
            s.filterSweep = 0.14f + 0.26f * M;
            s.filterResonance = 0.24f + 0.22f * C;
            s.chorusRateHz = 0.12f + 0.62f * M;
            s.chorusDepthMs = 2.2f + 3.6f * M;
            s.synthLayerSaw = 0.08f;
            s.synthLayerCutoffHz = 2100.0f + 1800.0f * T;
            s.spaceTimeMs = 48.0f + 165.0f * S;
            s.spaceFeedback = 0.12f + 0.34f * S;
            s.spaceWidth = 0.62f + 0.26f * S;
            break;

        case joker:
        {
            // Rescales the draw so that v at or below 0.18 gives 0 and the result reaches 1 near
            // the top. For example, v = 0.5 gives 0.32 x 1.22 = 0.3904.
            const float I = clamp01 ((v - 0.18f) * 1.22f);
            s.octaverAmount = (0.35f + 0.65f * I) * (0.08f + 0.34f * W);
            s.driveAmount = 0.22f + 0.52f * T;
            s.driveBite = 0.18f + (0.4f + 0.42f * v) * C;
            s.filterAmount = (0.42f + 0.58f * I) * (0.1f + 0.48f * M);
            s.chorusAmount = 0.06f + (0.24f + 0.3f * v) * M;
            // The synth layer gets its full amount only for draws above 0.43; lower draws keep 18
            // % of it.
            s.synthLayerAmount = (0.03f + 0.44f * C) * (v > 0.43f ? 1.0f : 0.18f);
            s.spaceAmount = 0.025f + (0.22f + 0.26f * v) * S;
            s.driveGain = 2.2f + 8.2f * T;
            s.driveLowKeep = 0.82f + 0.16f * W;
            s.filterBase = 0.12f + 0.42f * v;
            // The sweep turns positive (x 0.72) for draws above 0.5 and negative (x -0.38) at or
            // below.
            s.filterSweep = (0.35f + 0.65f * C) * (v > 0.5f ? 0.72f : -0.38f);
            s.filterResonance = 0.4f + 0.42f * C;
            s.chorusRateHz = 0.2f + 2.1f * M + 0.72f * v;
            s.chorusDepthMs = 2.5f + 7.5f * C;
            s.synthLayerSaw = 0.42f + 0.52f * v;
            s.synthLayerHarmonic = 0.18f + 0.7f * C;
            s.synthLayerCutoffHz = 900.0f + 4300.0f * T;
            // The draw picks one of three layer ratios: 2 above 0.78, 0.5 below 0.28, otherwise 1.
            s.synthLayerRatio = v > 0.78f ? 2.0f : (v < 0.28f ? 0.5f : 1.0f);
            s.spaceTimeMs = 55.0f + 260.0f * S;
            s.spaceFeedback = 0.18f + 0.38f * C;
            break;
        }

        case futureAdviser:
            s.octaverAmount = 0.14f + 0.34f * W;
            s.driveAmount = 0.025f + 0.16f * T;
            s.driveBite = 0.14f * C;
            s.filterAmount = 0.05f + 0.26f * M;
            s.chorusAmount = 0.08f + 0.34f * M + 0.1f * S;
            s.synthLayerAmount = 0.06f + 0.18f * W + 0.1f * T;
            s.spaceAmount = 0.04f + 0.46f * S;
            s.driveGain = 1.0f + 1.25f * T;
            s.driveLowKeep = 0.94f;
            s.filterSweep = 0.28f;
            s.filterResonance = 0.32f;
            s.chorusRateHz = 0.16f + 0.82f * M;
            s.chorusDepthMs = 3.0f + 5.0f * M;
            s.synthLayerSaw = 0.52f + 0.34f * T;
            s.synthLayerHarmonic = 0.16f + 0.36f * T + 0.18f * C;
            s.synthLayerCutoffHz = 1700.0f + 4200.0f * T;
            s.spaceTimeMs = 80.0f + 260.0f * S;
            s.spaceFeedback = 0.18f + 0.34f * S;
            s.spaceWidth = 0.82f + 0.18f * S;
            break;

        case nina:
        default:
        {
            const float L = live.lowBody, P = live.presence, Sp = live.stability, R = live.profile;
            // More low body lowers the octaver, and R = 0.45 (no learned profile) scales down both
            // it and the synth layer. For example, L = 1, W = 0.5, R = 1 gives 0.56 x 0.22 =
            // 0.1232.
            s.octaverAmount = (1.08f - 0.52f * L) * (0.08f + 0.28f * W) * R;
            s.driveAmount = (1.0f - 0.28f * P) * (0.02f + 0.18f * T);
            s.driveBite = 0.12f * C;
            s.filterAmount = (0.04f + 0.22f * M + 0.07f * C) * (0.58f + 0.42f * Sp);
            s.chorusAmount = 0.04f + 0.24f * M + 0.08f * S;
            s.synthLayerAmount = (0.45f + 0.55f * Sp) * (0.03f + 0.13f * W) * R;
            s.spaceAmount = 0.025f + 0.34f * S;
            s.driveGain = 1.0f + 1.15f * T;
            s.driveLowKeep = 0.98f;
            s.filterSweep = 0.22f + 0.28f * M;
            s.filterResonance = 0.26f;
            s.chorusRateHz = 0.12f + 0.62f * M;
            s.synthLayerSaw = 0.28f + 0.36f * T;
            s.synthLayerHarmonic = 0.1f + 0.28f * T;
            s.synthLayerCutoffHz = 1500.0f + 3300.0f * T;
            s.spaceTimeMs = 62.0f + 220.0f * S;
            s.spaceFeedback = 0.16f + 0.28f * S;
            break;
        }
    }
}

// Runs after the engine formulas, so it scales their values. The std::max calls set a floor
// without lowering a larger engine value.
void applyDna (EngineSettings& s, int dnaType) noexcept
{
    const float T = s.texture;

    switch (dnaType)
    {
        case tube:      s.synthLayerSaw *= 0.72f; s.driveBite *= 0.72f; s.driveGain *= 1.18f; break;
        case tape:      s.driveLowKeep = 1.0f; s.chorusAmount += 0.025f; s.driveGain *= 0.92f; break;
        case germanium: s.driveBite = std::max (s.driveBite, 0.18f + 0.3f * T); s.driveGain *= 1.22f; break;
        case silicon:   s.driveBite = std::max (s.driveBite, 0.26f + 0.4f * T); s.driveGain *= 1.48f; break;
        case analog:    s.chorusAmount += 0.035f; s.synthLayerSaw *= 0.82f; break;
        case digital:   s.synthLayerCutoffHz *= 1.35f; s.synthLayerSaw = std::max (s.synthLayerSaw, 0.78f); break;
        case broken:    s.filterResonance = std::max (s.filterResonance, 0.72f); s.driveBite = std::max (s.driveBite, 0.52f); break;
        case crystal:
            s.chorusAmount += 0.08f;
            s.spaceAmount += 0.08f;
            s.synthLayerHarmonic = std::max (s.synthLayerHarmonic, 0.52f);
            break;
        // Sets the saw to a fixed 0.48, whatever the engine chose.
        case neural:    s.driveLowKeep = 1.0f; s.synthLayerSaw = 0.48f; break;
        case organic:
        default:        s.spaceFeedback *= 0.82f; s.driveGain *= 0.86f; s.driveBite *= 0.45f; break;
    }
}
} // namespace

// With the amounts at 0, the next compute glides every module in from silence. Clearing
// jokerHadPitch lets the next usable pitch draw again, even on the same note as jokerLastNote.
void EngineSettingsComputer::reset() noexcept
{
    std::fill (std::begin (smoothedAmounts), std::end (smoothedAmounts), 0.0f);
    jokerHadPitch = false;
}

float EngineSettingsComputer::mixLaw (float onValue, float mixValue, float target, float breakpoint) noexcept
{
    if (onValue < 0.5f)
        return 0.0f;

    // In double precision the knob at its breakpoint gives the target exactly.
    const double m = juce::jlimit (0.0, 1.0, (double) mixValue);
    const double t = target, b = breakpoint;
    // The 0.001 floors keep a breakpoint of 0 or 1 from dividing by zero.
    const double amount = m <= b ? m * t / std::max (b, 0.001)
                                 : (m - b) * (1.0 - t) / std::max (1.0 - b, 0.001) + t;
    // The final clamp keeps the amount in 0..1 even when a target lies outside it.
    return (float) juce::jlimit (0.0, 1.0, amount);
}

float EngineSettingsComputer::mixLaw (const std::atomic<float>* onParameter, const std::atomic<float>* mixParameter,
                                      float target, float breakpoint) noexcept
{
    return mixLaw (onParameter->load(), mixParameter->load(), target, breakpoint);
}

// Draws only when JOKER is chosen, the pitch is usable and this is either a new note or the first
// usable pitch after a gap. In every other case jokerHadPitch just follows pitchValid, so a block
// without pitch re-arms the same note.
void EngineSettingsComputer::updateJokerDraw (int engine, bool pitchValid, int note) noexcept
{
    if (engine == joker && pitchValid && ! (jokerHadPitch && note == jokerLastNote))
    {
        jokerLastNote = note;
        jokerHadPitch = true;
        // A linear congruential step with the note added. Unsigned arithmetic wraps modulo 2^32,
        // and std::max makes a negative note add 0.
        jokerSeed = jokerSeed * 1664525u + (std::uint32_t) std::max (note, 0) + 1013904223u;
        // The top 24 bits divided by 2^24 - 1 give a value from 0 to 1 inclusive.
        jokerValue = (float) (jokerSeed >> 8) / 16777215.0f;
        return;
    }
    jokerHadPitch = pitchValid;
}

EngineSettings EngineSettingsComputer::compute (const ParameterPointers& params, const AnalysisValues& analysis,
                                                const PitchTracker& tracker, double sampleRate, int numSamples) noexcept
{
    // Starts from the defaults, which stand for every field an engine case leaves unset.
    EngineSettings s;                                                          // 1

    // The engine is clamped to 0..4 and the DNA type to 0..9.
    s.engine = choiceIndex (params.engine, 4);                                 // 2
    const int dnaType = choiceIndex (params.dnaType, 9);
    s.texture = params.texture->load();
    s.weight = params.weight->load();
    s.motion = params.motion->load();
    s.chaos = params.chaos->load();
    s.space = params.space->load();
    s.octaveRatio = octaveRatios[choiceIndex (params.octave, 2)];

    const float inputLevelDb = analysis.inputLevelDb.load();                  // 3
    const float stabilityPercent = analysis.trackingStability.load();
    const bool pitchValid = isTrackedPitchUsable (inputLevelDb, tracker.trackerSmoothedPitch, tracker.trackerStableFrames);
    // The note is worked out even when the pitch is unusable, but the draw only uses it together
    // with pitchValid.
    const int note = midiNoteForPitch (tracker.trackerSmoothedPitch);

    // Must come before the formulas, so that a new note's draw shapes this same block.
    updateJokerDraw (s.engine, pitchValid, note);                              // 4

    LiveInputs live {};                                                        // 5
    // The mean of bands 0 and 1, clamped. Presence on the next line is taken unclamped.
    live.lowBody = clamp01 ((analysis.bandLevels[0].load() + analysis.bandLevels[1].load()) / 2.0f);
    live.presence = analysis.bandLevels[3].load();
    // Stability arrives in percent: 75 becomes 0.75.
    live.stability = clamp01 (stabilityPercent / 100.0f);
    live.profile = analysis.learnedProfileReady.load() ? 1.0f : 0.45f;
    applyEngineFormulas (s, jokerValue, live);

    applyDna (s, dnaType);                                                     // 6

    s.engineGain = engineGains[s.engine];                                      // 7

    // The submix can raise the octaver target but never lower it. For example, submix 1 gives
    // 0.45, which beats a TEQUILA target of 0.19.
    const float octaverTarget = std::max (0.45f * params.submix->load(), s.octaverAmount); // 8
    const float targets[7] = { octaverTarget, s.driveAmount, s.filterAmount, s.chorusAmount,
                               s.synthLayerAmount, s.spaceAmount, cabinetTargets[s.engine] };
    float amounts[numAmounts];
    for (int i = 0; i < 7; ++i)
        amounts[i] = mixLaw (params.moduleOn[i], params.moduleMix[i], targets[i], breakpoints[i]);
    // The blend bypasses mixLaw and is glided straight from its parameter.
    amounts[blendIndex] = params.blend->load();

    // 9: an 18 ms glide per block, whatever the block length.
    const float k = (float) (1.0 - std::exp (-(double) numSamples / std::max (0.018 * sampleRate, 1.0)));
    for (int i = 0; i < numAmounts; ++i)
        smoothedAmounts[i] += (amounts[i] - smoothedAmounts[i]) * k;

    // The glided amounts replace the formula values, which served only as targets.
    s.octaverAmount = smoothedAmounts[0];
    s.driveAmount = smoothedAmounts[1];
    s.filterAmount = smoothedAmounts[2];
    s.chorusAmount = smoothedAmounts[3];
    s.synthLayerAmount = smoothedAmounts[4];
    s.spaceAmount = smoothedAmounts[5];
    s.cabAmount = smoothedAmounts[6];
    s.blend = smoothedAmounts[blendIndex];
    return s;
}
