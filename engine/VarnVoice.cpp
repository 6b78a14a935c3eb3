#include "engine/VarnVoice.h"
#include "engine/VarnSound.h"
#include "engine/ExactSin.h"
#include "engine/ExactTanh.h"

#include <limits>

namespace
{
std::atomic<float>* parameterValue (juce::AudioProcessorValueTreeState& state, const char* id)
{
    auto* p = state.getRawParameterValue (id);
    jassert (p != nullptr);
    return p;
}

enum Character { tequila = 0, aiMentor = 1, joker = 2, future = 3 };
} // namespace

VarnVoice::VarnVoice (juce::AudioProcessorValueTreeState& state, int voiceIndex)
    : parameters (state),
      seed ((juce::int64) voiceIndex * (juce::int64) 2654435761LL + (juce::int64) 0x5641524E),
      random (seed),
      character (parameterValue (state, "character")),
      grit (parameterValue (state, "grit")),
      soul (parameterValue (state, "soul")),
      chaos (parameterValue (state, "chaos")),
      power (parameterValue (state, "power")),
      cutoff (parameterValue (state, "cutoff"))
{
    envelope.setSampleRate (sampleRate);
    envelope.setParameters (envelopeParameters);
    lowPass.prepare (sampleRate);
}

void VarnVoice::prepare (double newSampleRate, int samplesPerBlock)
{
    random.setSeed (seed);
    sampleRate = juce::jmax (newSampleRate, 1.0);
    envelope.setSampleRate (sampleRate);
    juce::ignoreUnused (samplesPerBlock);
    lowPass.prepare (sampleRate);
}

bool VarnVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<VarnSound*> (sound) != nullptr;
}

double VarnVoice::noteFrequency (int midiNote) noexcept
{
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
}

int VarnVoice::bentNote (int midiNote, int pitchWheelValue) noexcept
{
    // The wheel spans +-2 semitones in whole steps. Rounding to the nearest
    // step keeps the centre dead zone symmetric: a wheel resting one step off
    // centre must not detune the note.
    return midiNote + (int) std::round (2.0 * (pitchWheelValue - 8192) / 8192.0);
}

void VarnVoice::startNote (int midiNoteNumber, float newVelocity, juce::SynthesiserSound*, int currentPitchWheelPosition)
{
    // A note struck while the wheel is held bent sounds bent from its start,
    // by the same rule as a wheel moved while the note plays.
    frequency = noteFrequency (bentNote (midiNoteNumber, currentPitchWheelPosition));
    envelopeParameters = { 0.004f, 0.16f, 0.72f, 0.18f };
    envelope.setParameters (envelopeParameters);
    envelope.noteOn();
    mainPhase = subPhase = 0.0;
    velocity = newVelocity;
}

void VarnVoice::stopNote (float, bool allowTailOff)
{
    envelope.noteOff();
    if (! allowTailOff)
    {
        envelope.reset();
        clearCurrentNote();
    }
}

void VarnVoice::pitchWheelMoved (int newPitchWheelValue)
{
    const int note = getCurrentlyPlayingNote();
    if (note >= 0)
        frequency = noteFrequency (bentNote (note, newPitchWheelValue));
}

void VarnVoice::controllerMoved (int, int) {}

void VarnVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (getCurrentlyPlayingNote() < 0)
        return;

    const int characterIndex = (int) character->load();
    const float gritValue = grit->load();
    const float soulValue = soul->load();
    const float chaosValue = chaos->load();
    const float powerValue = power->load();
    const float cutoffValue = cutoff->load();

    // The state-variable filter diverges at and above half the sample rate.
    const float cutoffHz = characterIndex == future ? cutoffValue * 1.5f : cutoffValue;
    lowPass.setCutoffFrequency (juce::jmin (cutoffHz, (float) (0.45 * sampleRate)));
    lowPass.setResonance (0.15f + 0.65f * chaosValue);

    const float subLevel = 0.25f + 0.22f * powerValue;
    const float sawLevel = 0.28f + 0.18f * soulValue;
    const float outLevel = 0.45f + 0.5f * powerValue;
    const float drive = (characterIndex == joker ? 8.0f : 4.0f) * gritValue + 1.0f;

    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr double pi = juce::MathConstants<double>::pi;
    const double step = twoPi * frequency / sampleRate;
    const int numChannels = outputBuffer.getNumChannels();
    float* const* channels = outputBuffer.getArrayOfWritePointers();

    // The framework's generator, stepped here without a call per sample: the
    // same 48-bit congruential sequence and the same float conversion.
    juce::int64 noiseSeed = random.getSeed();
    auto nextNoise = [&noiseSeed]
    {
        noiseSeed = (juce::int64) ((((juce::uint64) noiseSeed) * 0x5deece66dLL + 11) & 0xffffffffffffLL);
        const float r = (float) (juce::uint32) (int) (noiseSeed >> 16) / ((float) std::numeric_limits<juce::uint32>::max() + 1.0f);
        return r == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : r;
    };

    // fmod (phase + increment, 2 pi) without the library call: below 4 pi the
    // remainder is a single exact subtraction, so the result is the same.
    auto wrap = [] (double phase, double increment)
    {
        const double p = phase + increment;
        if (p < twoPi)
            return p;
        return p < 2.0 * twoPi ? p - twoPi : std::fmod (p, twoPi);
    };

    // In chunks: the oscillator phases, their sines four at a time, the noise
    // and the mix, then the saturation four samples at a time, then envelope
    // and filter sample by sample.
    constexpr int chunk = 64;
    float subArg[chunk], mainArg[chunk], extraArg[chunk], ramp[chunk], shaped[chunk];
    const bool extraSine = characterIndex != tequila && characterIndex != aiMentor;
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int length = juce::jmin (chunk, numSamples - start);
        const double mainAtStart = mainPhase, subAtStart = subPhase;
        const float noiseAtStart = noise;
        const juce::int64 seedAtStart = noiseSeed;

        for (int i = 0; i < length; ++i)
        {
            subArg[i] = (float) subPhase;
            mainArg[i] = (float) mainPhase;
            ramp[i] = (float) (mainPhase / pi - 1.0);
            extraArg[i] = characterIndex == joker ? (float) (3.0 * mainPhase) : (float) (1.005 * mainPhase);
            mainPhase = wrap (mainPhase, step);
            subPhase = wrap (subPhase, step * 0.5);
        }
        exactSinBlock (subArg, subArg, length);
        exactSinBlock (mainArg, mainArg, length);
        if (extraSine)
            exactSinBlock (extraArg, extraArg, length);

        for (int i = 0; i < length; ++i)
        {
            const float sSub = subArg[i];
            noise = 0.82f * noise + 0.18f * (2.0f * nextNoise() - 1.0f);
            const float sMain = mainArg[i];

            float y = subLevel * sSub + 0.32f * sMain + sawLevel * ramp[i];
            switch (characterIndex)
            {
                case tequila:  y += 0.035f * noise; break;
                case aiMentor: y = 0.7f * y + 0.42f * sSub; break;
                case joker:    y += noise * chaosValue * 0.18f * extraArg[i]; break;
                default:       y += 0.16f * extraArg[i]; break;
            }
            shaped[i] = y * drive;
        }
        exactTanhBlock (shaped, shaped, length);

        for (int i = 0; i < length; ++i)
        {
            const float e = envelope.getNextSample();
            const float f = lowPass.processSample (shaped[i]);
            const float out = outLevel * e * f * velocity;
            for (int ch = 0; ch < numChannels; ++ch)
                channels[ch][startSample + start + i] += out;

            if (! envelope.isActive())
            {
                // The oscillators and the noise stop with the note: step them
                // again up to and including this sample only.
                mainPhase = mainAtStart;
                subPhase = subAtStart;
                noise = noiseAtStart;
                noiseSeed = seedAtStart;
                for (int k = 0; k <= i; ++k)
                {
                    noise = 0.82f * noise + 0.18f * (2.0f * nextNoise() - 1.0f);
                    mainPhase = wrap (mainPhase, step);
                    subPhase = wrap (subPhase, step * 0.5);
                }
                random.setSeed (noiseSeed);
                clearCurrentNote();
                return;
            }
        }
    }
    random.setSeed (noiseSeed);
}
