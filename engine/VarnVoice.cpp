#include "engine/VarnVoice.h"
#include "engine/VarnSound.h"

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
    lowPass.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    lowPass.prepare ({ sampleRate, 512, 1 });
}

void VarnVoice::prepare (double newSampleRate, int samplesPerBlock)
{
    random.setSeed (seed);
    sampleRate = juce::jmax (newSampleRate, 1.0);
    envelope.setSampleRate (sampleRate);
    lowPass.prepare ({ sampleRate, (juce::uint32) juce::jmax (samplesPerBlock, 1), 1 });
    lowPass.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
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

void VarnVoice::startNote (int midiNoteNumber, float newVelocity, juce::SynthesiserSound*, int)
{
    frequency = noteFrequency (midiNoteNumber);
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

    for (int i = 0; i < numSamples; ++i)
    {
        const float sSub = std::sin ((float) subPhase);
        noise = 0.82f * noise + 0.18f * (2.0f * random.nextFloat() - 1.0f);
        const float sMain = std::sin ((float) mainPhase);
        const float ramp = (float) (mainPhase / pi - 1.0);

        float y = subLevel * sSub + 0.32f * sMain + sawLevel * ramp;
        switch (characterIndex)
        {
            case tequila:  y += 0.035f * noise; break;
            case aiMentor: y = 0.7f * y + 0.42f * sSub; break;
            case joker:    y += noise * chaosValue * 0.18f * std::sin ((float) (3.0 * mainPhase)); break;
            default:       y += 0.16f * std::sin ((float) (1.005 * mainPhase)); break;
        }

        const float d = std::tanh (y * drive);
        const float e = envelope.getNextSample();
        const float f = lowPass.processSample (0, d);
        const float out = outLevel * e * f * velocity;
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][startSample + i] += out;

        mainPhase = std::fmod (mainPhase + step, twoPi);
        subPhase = std::fmod (subPhase + step * 0.5, twoPi);

        if (! envelope.isActive())
        {
            clearCurrentNote();
            break;
        }
    }
}
