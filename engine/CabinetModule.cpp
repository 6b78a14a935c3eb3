/*
 * Plays one of five synthetic cabinet responses through CabinetConvolver, or a user response
 * through juce::dsp::Convolution, blended with the dry signal by mix. prepare builds, trims and
 * normalises every built-in response at the current rate, sizes the dry copy and prepares the
 * custom convolution. A custom response arrives as a parcel in mailbox, which process takes at its
 * start and hands to the convolution, with customLoaded recording the outcome. process splits each
 * buffer into slices no longer than the prepared block size, the size both the engines and dryCopy
 * were built for.
 */
#include "engine/CabinetModule.h"

#include "engine/SettingClamp.h"

namespace
{
struct CabinetShape
{
    float f1, f2, decayMs;
};

constexpr CabinetShape cabinetShapes[CabinetModule::numBuiltInTypes] = {
    { 92.0f, 1350.0f, 33.0f },  // MODERN 8x10
    { 72.0f, 920.0f, 58.0f },   // VINTAGE 1x15
    { 118.0f, 1850.0f, 25.0f }, // PUNCHY 4x10
    { 55.0f, 520.0f, 18.0f },   // DARK DI
    { 145.0f, 2600.0f, 14.0f }, // CLEAN STUDIO
};

constexpr int cleanStudio = 4;
} // namespace

juce::AudioBuffer<float> CabinetModule::buildCabinetImpulse (int cabinetType) const
{
    const auto& shape = cabinetShapes[juce::jlimit (0, numBuiltInTypes - 1, cabinetType)];
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    // Decay time is at least 1 ms; MODERN 8x10's 33 ms makes the ringing fall by a factor of e
    // every 0.033 s.
    const float tau = juce::jmax (shape.decayMs, 1.0f) * 0.001f;
    const float rate = (float) sampleRate;

    juce::AudioBuffer<float> h (1, impulseLength);
    auto* s = h.getWritePointer (0);
    // A unit first sample, then two resonances at f1 and f2 and a subtracted one at 0.47 × f2, all
    // under the same envelope.
    s[0] = 1.0f;
    for (int i = 1; i < impulseLength; ++i)
    {
        const float t = (float) i / rate;
        s[i] = (0.19f * std::sin (twoPi * shape.f1 * t) + 0.055f * std::sin (twoPi * shape.f2 * t)
                - 0.028f * std::sin (twoPi * 0.47f * shape.f2 * t))
               * std::exp (-t / tau);
    }
    return h;
}

void CabinetModule::loadBuiltIn (juce::dsp::Convolution& convolution, int builtInType)
{
    convolution.loadImpulseResponse (buildCabinetImpulse (builtInType), sampleRate,
                                     juce::dsp::Convolution::Stereo::no,
                                     juce::dsp::Convolution::Trim::yes,
                                     juce::dsp::Convolution::Normalise::yes);
}

std::vector<float> CabinetModule::trimmedAndNormalised (const juce::AudioBuffer<float>& impulse)
{
    const int numSamples = impulse.getNumSamples();
    const float* h = impulse.getReadPointer (0);
    const float threshold = juce::Decibels::decibelsToGain (-80.0f);

    int begin = 0;
    // The negated comparison makes a NaN sample count as below the -80 dB threshold (a gain of
    // 0.0001), so it is trimmed.
    while (begin < numSamples && ! (std::abs (h[begin]) >= threshold))
        ++begin;
    // When no sample reaches the threshold, a single zero sample is returned, which silences the
    // wet path.
    if (begin == numSamples)
        return { 0.0f };
    int end = numSamples;
    while (end > begin && ! (std::abs (h[end - 1]) >= threshold))
        --end;

    std::vector<float> result (h + begin, h + end);
    float energy = 0.0f;
    for (float v : result)
        energy = energy + v * v;
    if (energy >= 1.0e-8f)
    {
        // Scales the samples so their root sum of squares is 0.125, e.g. energy 4 gives factor
        // 0.0625; near-silent results are left unscaled.
        const float factor = 0.125f / std::sqrt (energy);
        for (auto& v : result)
            v *= factor;
    }
    return result;
}

void CabinetModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    mailbox.collect();

    // Rate and block size are floored at 1 so the synthesis divides by a nonzero rate and the
    // buffers are never zero-sized.
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    preparedSpec = spec;
    preparedSpec.sampleRate = sampleRate;
    preparedSpec.maximumBlockSize = juce::jmax (spec.maximumBlockSize, (juce::uint32) 1);
    const int channels = juce::jlimit (1, 2, (int) spec.numChannels);
    const int blockSize = (int) preparedSpec.maximumBlockSize;
    dryCopy.setSize (channels, blockSize);

    for (int t = 0; t < numBuiltInTypes; ++t)
    {
        const auto impulse = trimmedAndNormalised (buildCabinetImpulse (t));
        // All five are built here, so changing type in process needs no new allocation.
        builtIn[t].setImpulse (impulse.data(), (int) impulse.size(), blockSize);
    }

    // Until a file is accepted the custom convolution holds "CLEAN STUDIO", so
    // the first file fades in from what "CUSTOM WAV" played before. An accepted
    // file stays with the convolution, which re-renders it at the new rate.
    if (! customLoaded.load())
        loadBuiltIn (custom, cleanStudio);
    custom.prepare (preparedSpec);
}

void CabinetModule::reset()
{
    dryCopy.clear();
    for (auto& convolution : builtIn)
        convolution.reset();
    custom.reset();
}

void CabinetModule::setType (int v) noexcept { type = juce::jlimit (0, customType, v); }
void CabinetModule::setMix (float v) noexcept { mix = clampSetting (v, 0.0f, 1.0f); }

void CabinetModule::offerCustomImpulse (std::unique_ptr<ImpulseMailbox::Parcel> parcel)
{
    // Empty parcels mean withdrawal, so an empty response is not posted as an offer.
    if (parcel != nullptr && parcel->impulse.buffer.getNumSamples() > 0)
        mailbox.post (std::move (parcel));
}

void CabinetModule::withdrawCustomImpulse()
{
    // An empty parcel: it travels the same way as a response, so a withdrawal
    // and the offers around it reach the audio thread in the order they were made.
    mailbox.post (std::make_unique<ImpulseMailbox::Parcel>());
}

bool CabinetModule::loadCustomImpulse (const juce::File& file)
{
    auto parcel = std::make_unique<ImpulseMailbox::Parcel>();
    // On a failed decode nothing is posted and the previous response stays.
    if (! ImpulseResponseFile::decode (file, parcel->impulse))
        return false;

    offerCustomImpulse (std::move (parcel));
    return true;
}

bool CabinetModule::handOverPendingCustomImpulse() noexcept
{
    auto* parcel = mailbox.take();
    if (parcel == nullptr)
        return false;

    // A parcel without samples is the marker posted by withdrawCustomImpulse.
    const bool withdrawn = parcel->impulse.buffer.getNumSamples() == 0;
    if (! withdrawn)
    {
        // The convolution's buffer loader only moves the buffer (its loader thread
        // frees it later); the empty parcel goes back to be freed elsewhere.
        custom.loadImpulseResponse (std::move (parcel->impulse.buffer), parcel->impulse.sampleRate,
                                    juce::dsp::Convolution::Stereo::yes,
                                    juce::dsp::Convolution::Trim::yes,
                                    juce::dsp::Convolution::Normalise::yes);
    }
    // After a withdrawal, process falls back to the highest built-in index even when the custom
    // type is selected.
    customLoaded.store (! withdrawn);
    mailbox.retire (parcel);
    return ! withdrawn;
}

void CabinetModule::adoptPendingCustomImpulse()
{
    const bool handedOver = handOverPendingCustomImpulse();
    mailbox.collect();
    // Skipped after a withdrawal and when the prepared spec has no channels.
    if (handedOver && preparedSpec.numChannels > 0)
        custom.prepare (preparedSpec); // builds the pending response now
}

void CabinetModule::process (juce::AudioBuffer<float>& buffer)
{
    handOverPendingCustomImpulse();

    const int numSamples = juce::jmax (buffer.getNumSamples(), 0);
    const int n = juce::jmin (buffer.getNumChannels(), 2, dryCopy.getNumChannels());
    // At a mix of 0.0001 or less the buffer stays dry and the engines are not fed, so their
    // history is left from the last block they ran.
    if (numSamples == 0 || n <= 0 || mix <= 0.0001f)
        return;

    // The custom convolution is used only when selected, loaded and reporting a nonzero response
    // size; otherwise the type clamps to a built-in.
    const bool useCustom = type == customType && customLoaded.load() && custom.getCurrentIRSize() > 0;
    auto* convolver = useCustom ? nullptr : &builtIn[juce::jlimit (0, numBuiltInTypes - 1, type)];

    // The convolution and the dry copy hold at most the prepared block size.
    const int piece = dryCopy.getNumSamples();
    if (piece <= 0)
        return;
    // Example: 1000 samples with a prepared size of 512 run as slices of 512 and 488.
    for (int start = 0; start < numSamples; start += piece)
        processPiece (useCustom ? &custom : nullptr, convolver, buffer, n, start, juce::jmin (piece, numSamples - start));
}

void CabinetModule::processPiece (juce::dsp::Convolution* convolution, CabinetConvolver* convolver,
                                  juce::AudioBuffer<float>& buffer, int numChannels, int start, int length) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        dryCopy.copyFrom (ch, 0, buffer, ch, start, length);

    if (convolver != nullptr)
    {
        // The second pointer is null for mono; CabinetConvolver reads only numChannels pointers.
        float* channels[2] = { buffer.getWritePointer (0, start),
                               numChannels > 1 ? buffer.getWritePointer (1, start) : nullptr };
        convolver->process (channels, numChannels, length);
    }
    else if (convolution != nullptr)
    {
        // The block starts at sample start of each channel, so the convolution sees only this
        // slice.
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) numChannels,
                                            (size_t) start, (size_t) length);
        convolution->process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* out = buffer.getWritePointer (ch, start);
        const auto* dry = dryCopy.getReadPointer (ch);
        for (int i = 0; i < length; ++i)
            out[i] = dry[i] + (out[i] - dry[i]) * mix;
    }
}
