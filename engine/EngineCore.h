#pragma once

#include <atomic>
#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/EngineSettings.h"

// Gives each engine its character: follows the bass, detects note onsets, splits
// every channel at an engine-specific frequency, keeps a short modulated delay of
// the high band and rebuilds each sample by the engine's own algorithm.
// A plain record held by value in the processor; audio thread only, except prepare.
class EngineCore
{
public:
    enum Engine { tequila = 0, aiMentor = 1, joker = 2, futureAdviser = 3, nina = 4 };

    EngineCore() noexcept;

    // Sizes the delay line (about 40 ms) for the rate and resets.
    void prepare (double newSampleRate);
    void reset() noexcept;

    // Takes the block's context, clamped; switching to JOKER restarts its ramp.
    void setContext (const EngineContext& newContext) noexcept;

    // Draws the next JOKER gesture, never the one in force.
    void triggerJokerVariant (int note) noexcept;

    // Rewrites up to two channels of the buffer in place.
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    // Mid/side width of the chain's end; JOKER keeps its image as it is.
    void applyStereoWidth (juce::AudioBuffer<float>& buffer) noexcept;

    //==============================================================================
    EngineContext context;
    float splitLow[2] {};
    float tequilaBand[2] {};
    float tequilaSmooth[2] {};
    float mentorPresence[2] {};
    float adviserBand[2] {};
    float ninaHigh[2] {};
    float ninaResidual[2] {};
    float dcInput[2] {};
    float dcOutput[2] {};
    float mentorGain[2] { 1.0f, 1.0f };
    float jokerHeld[2] {};
    juce::AudioBuffer<float> delayBuffer;
    double sampleRate = 44100.0;
    double oscPhase = 0.0;
    double lfoPhase = 0.0;
    float fastEnvelope = 0.0f;
    float slowEnvelope = 0.0f;
    float noiseFloor = 0.00005f;
    float longFocus = 0.3f;
    float crestDrive = 0.0f;
    float articulationLow[2] {};
    float articulationEnvelope = 0.0f;
    float levelEnvelope = 0.0f;
    float sideLow[2] {};
    float widthLow[2] {};
    float triggerEnvelope = 0.0f;
    int writeIndex = 0;
    int lastEngine = -1;
    int lastNote = -1;
    int variant = 0;
    int samplesSinceTrigger = 0;
    int holdoff = 0;
    int holdCounter[2] {};
    bool inOnset = false;
    bool armed = true;
    std::uint32_t variantSeed = 0x4A4F4B52u;   // 'JOKR'

    // Display values for the interface, read lock-free on the message thread.
    std::atomic<int> jokerVariant { 0 };
    std::atomic<float> activityLevel { 0.0f };

    // Coefficients that depend on the rate only, worked out once per preparation.
    struct RateCoefficients
    {
        float articulationAttack, articulationRelease;  // 9 / 210 ms
        float fastAttack, fastRelease;                  // 1.4 / 32 ms
        float slowAttack, slowRelease;                  // 24 / 190 ms
        float slow420, slow2400;                        // noise floor and crest, long focus
        float tequilaSmoothing;                         // 1 - tc(2.6 ms)
        float mentorFall5, mentorFall09, mentorRise185, mentorRise38;
        float articulationHighPass;                     // op(180)
        float sideHighPass;                             // op(250)
        float widthHighPass;                            // op(220)
        float ninaResidualLowPass;                      // op(105)
        float split[5];                                 // per engine
        float tequilaDcPole;                            // 14 Hz
        float jokerDecay[4];                            // per gesture
        double lfoStep;
        int jokerHoldoff;
    };
    RateCoefficients rate {};

private:
    struct BlockValues;
    // `twin`: channel 1 holds exactly channel 0 and every per-channel state pair
    // matches, so channel 0 is worked out alone (with the stereo path's very
    // arithmetic) and copied.
    template <int engine, int numChannels, bool twin>
    float processSamples (float* const* channels, int numSamples, const BlockValues& block, int note) noexcept;
    bool channelStatesMatch() const noexcept;
    void copyChannelStateToSecond() noexcept;
    void updateRateCoefficients() noexcept;
};
