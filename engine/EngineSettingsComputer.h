#pragma once

#include <atomic>
#include <cstdint>

#include "engine/AnalysisValues.h"
#include "engine/EngineSettings.h"
#include "engine/ParameterPointers.h"
#include "engine/PitchTracker.h"

// Turns the engine choice, DNA type, macros, blend and module switches into the
// block's EngineSettings. Keeps the glided module amounts and the note-triggered
// random draw of the JOKER engine between blocks.
class EngineSettingsComputer
{
public:
    static constexpr int numAmounts = 8;       // seven module amounts, then the blend
    static constexpr int blendIndex = 7;

    // The amounts fade in again from 0 after a preparation; the draw's seed,
    // value and note are kept.
    void reset() noexcept;

    EngineSettings compute (const ParameterPointers& params, const AnalysisValues& analysis,
                            const PitchTracker& tracker, double sampleRate, int numSamples) noexcept;

    // The amount of one module: 0 while its switch is off; otherwise the mix knob
    // maps 0 .. breakpoint .. 1 piecewise linearly onto 0 .. target .. 1.
    static float mixLaw (const std::atomic<float>* onParameter, const std::atomic<float>* mixParameter,
                         float target, float breakpoint) noexcept;
    static float mixLaw (float onValue, float mixValue, float target, float breakpoint) noexcept;

    float smoothedAmounts[numAmounts] {};
    std::uint32_t jokerSeed = 0x7661726Eu;     // 'varn'
    float jokerValue = 0.5f;
    bool jokerHadPitch = false;
    int jokerLastNote = -1;

private:
    void updateJokerDraw (int engine, bool pitchValid, int note) noexcept;
};
