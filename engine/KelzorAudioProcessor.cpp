/*
 * Runs a bass processor that blends the live input with a twelve-voice synthesiser and passes the
 * result through effect modules, an equaliser and output gain. prepareToPlay sizes every stage and
 * buffer. processBlock splits oversize blocks into prepared-size chunks. Each chunk copies input
 * into workBuffer, picks the live channel, feeds the analyser and pitch tracker, then renders the
 * live path and/or the synthesiser into the host buffer according to the mode. The analysis values
 * the audio thread writes also drive the engine settings and the message-thread snapshot getters.
 * Saved state is the value tree plus the learned profile.
 */
#include "engine/KelzorAudioProcessor.h"

#include "engine/AdaptiveCore.h"
#include "engine/CognitiveSnapshots.h"
#include "engine/EngineContextBuilder.h"
#include "engine/EngineTexts.h"
#include "engine/ParameterLayout.h"
#include "engine/ParameterWriter.h"
#include "engine/SceneApplier.h"
#include "engine/StateBlock.h"
#include "engine/StateDocument.h"
#include "engine/VarnSound.h"
#include "engine/VarnVoice.h"

namespace
{
// Voices the constructor adds, each given its index and the parameter tree.
constexpr int numVoices = 12;
// Floor for workBuffer and dryBuffer length, so hosts announcing tiny blocks still leave room.
// processBlock refuses any block longer than workBuffer.
constexpr int minimumWorkBufferSamples = 8192;

// Anything at or below -100 dB maps to a gain of zero, so the bottom of a dB parameter mutes.
float gainFromDecibels (float dB) noexcept { return juce::Decibels::decibelsToGain (dB, -100.0f); }
} // namespace

// Declares a stereo input and stereo output. isBusesLayoutSupported also accepts a mono input.
KelzorAudioProcessor::KelzorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Bass Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "KELZOR", createParameterLayout())
{
    synth.addSound (new VarnSound());
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new VarnVoice (apvts, i));
}

KelzorAudioProcessor::~KelzorAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout KelzorAudioProcessor::createParameterLayout()
{
    return createKelzorParameterLayout();
}

//==============================================================================
const juce::String KelzorAudioProcessor::getName() const { return "KESTRAMON"; }
void KelzorAudioProcessor::releaseResources() {}
double KelzorAudioProcessor::getTailLengthSeconds() const { return 0.5; }
bool KelzorAudioProcessor::acceptsMidi() const { return true; }
bool KelzorAudioProcessor::producesMidi() const { return false; }
bool KelzorAudioProcessor::hasEditor() const { return true; }
// A single fixed program: the program calls below do nothing.
int KelzorAudioProcessor::getNumPrograms() { return 1; }
int KelzorAudioProcessor::getCurrentProgram() { return 0; }
void KelzorAudioProcessor::setCurrentProgram (int) {}
const juce::String KelzorAudioProcessor::getProgramName (int) { return {}; }
void KelzorAudioProcessor::changeProgramName (int, const juce::String&) {}

// Output must be stereo. Input may be stereo or mono, and copyInputToWorkBuffer zeroes the missing
// second channel.
bool KelzorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::stereo() || in == juce::AudioChannelSet::mono());
}

//==============================================================================
void KelzorAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Clamped copies go to the modules and the live path. The synthesiser, tracker and analyser
    // receive the raw rate, and the cabinet receives the raw rate with the clamped block size.
    const double r = juce::jmax (sampleRate, 1.0);
    const int blockSize = juce::jmax (samplesPerBlock, 1);

    // Must be set before updateEqCoefficients at the end of preparation, which reads it.
    currentSampleRate = sampleRate;                                    // 1
    inputChooser.reset();
    prepareSynthVoices (sampleRate, samplesPerBlock);                  // 2
    prepareModules (r, blockSize);                                     // 3
    prepareCabinet (sampleRate, blockSize);                            // 4
    reloadCustomCabinet();                                             // 5
    // Two channels regardless of bus layout, at least 8192 samples. Old content is not kept, extra
    // space is cleared, and shrinking does not reallocate.
    workBuffer.setSize (2, juce::jmax (samplesPerBlock, minimumWorkBufferSamples), false, true, true); // 6
    dryBuffer.setSize (2, juce::jmax (samplesPerBlock, minimumWorkBufferSamples), false, true, true);
    resetEngineSettings();                                             // 7
    tracker.reset (analysis, sampleRate);                              // 8
    eq.reset();                                                        // 9
    updateEqCoefficients();

    livePath.prepare (r);
    analyser.prepare (sampleRate);
    // processBlock compares each incoming block with this to decide whether to split it.
    preparedBlockSize = blockSize;
    // Reserves 4096 bytes of event storage, so copying a chunk's events rarely allocates on the
    // audio thread.
    chunkMidi.ensureSize (4096);
}

void KelzorAudioProcessor::prepareSynthVoices (double sampleRate, int samplesPerBlock)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
    // Voices that are not VarnVoice are skipped. The constructor adds only VarnVoice ones.
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<VarnVoice*> (synth.getVoice (i)))
            voice->prepare (sampleRate, samplesPerBlock);
}

void KelzorAudioProcessor::prepareModules (double sampleRate, int maximumBlockSize)
{
    // Two channels, matching workBuffer and the stereo output. The engine core receives only the
    // rate.
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlockSize, 2 };
    engineCore.prepare (sampleRate);
    octaver.prepare (spec);
    drive.prepare (spec);
    filter.prepare (spec);
    chorus.prepare (spec);
    synthLayer.prepare (spec);
    space.prepare (spec);
}

void KelzorAudioProcessor::prepareCabinet (double sampleRate, int samplesPerBlock)
{
    cabinet.prepare ({ sampleRate, (juce::uint32) samplesPerBlock, 2 });
}

void KelzorAudioProcessor::reloadCustomCabinet()
{
    // Preparation may block its thread: a file that decodes within this bound
    // plays from the first block, a slower one follows as soon as it is ready.
    constexpr int longestWaitMs = 5000;
    customCabinetFiles.reloadForPreparation (storedCustomCabinetPath(), longestWaitMs);
}

juce::String KelzorAudioProcessor::storedCustomCabinetPath() const
{
    return apvts.state.getProperty ("cabCustomPath").toString();
}

void KelzorAudioProcessor::loadCustomCabinet (const juce::File& file, std::function<void (CustomCabinetPick)> finished)
{
    // Returns at once. acceptCustomCabinet runs later, through the callback given to
    // customCabinetFiles, only after the file decodes.
    customCabinetFiles.choose (file, std::move (finished));
}

void KelzorAudioProcessor::acceptCustomCabinet (const juce::File& file)
{
    // The path goes first, then the type parameter through a host gesture, then a non-parameter
    // change notice, because the path itself is not a parameter.
    apvts.state.setProperty ("cabCustomPath", file.getFullPathName(), nullptr);
    setParameterNotifyingHost ("cabType", (float) CabinetModule::customType);
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

void KelzorAudioProcessor::resetEngineSettings()
{
    engineSettingsComputer.reset();
}

//==============================================================================
void KelzorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Flushes denormals to zero for this block, avoiding slow arithmetic in decaying filter tails.
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // Only the first two host channels go through the input and effect stages.
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    // A block longer than workBuffer is dropped whole and leaves the host buffer unchanged, since
    // the work and dry buffers could not hold it.
    if (numSamples <= 0 || numChannels <= 0 || numSamples > workBuffer.getNumSamples())
        return;

    if (numSamples <= preparedBlockSize)
    {
        processChunk (buffer, midiMessages, numChannels, numSamples);
        return;
    }

    // A host may send more samples than it announced: no stage is prepared for
    // that, so the block is processed in announced-size pieces with its MIDI split alongside.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        // With 512 prepared and 1300 incoming, the pieces are 512, 512 and 276 samples, starting
        // at 0, 512 and 1024.
        const int length = juce::jmin (preparedBlockSize, numSamples - start);
        // Refers into the host buffer without copying, so each piece is processed in place.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        chunkMidi.clear();
        // Keeps events in [start, start + length) and shifts them by -start, so the piece's
        // timestamps begin at zero.
        chunkMidi.addEvents (midiMessages, start, length, -start);
        processChunk (piece, chunkMidi, numChannels, length);
    }
}

void KelzorAudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages,
                                         int numChannels, int numSamples)
{
    const int mode = ParameterPointers::index (params.mode);
    // With a mono bus only one input channel counts, even though the buffer has two.
    const int numInputs = juce::jmin (getTotalNumInputChannels(), numChannels);

    copyInputToWorkBuffer (buffer, numInputs, numSamples);            // 3
    autoSelectInputChannel (numInputs, numSamples);                    // 4
    analyseBlock (workBuffer, numSamples);                             // 5
    pushTrackerBlock (numSamples);                                     // 6
    // Runs before the synthesiser stage, so voices stop in the very chunk that enters LIVE.
    silenceSynthOnEnteringLive (mode);
    // The live path overwrites buffer with its output. In SYNTH ONLY it is skipped, and the
    // buffer, still holding raw input, is cleared so the synthesiser renders onto silence.
    if (mode != synthOnly)                                             // 7
        runLivePath (buffer, numChannels, numSamples);
    if (mode == synthOnly && ! buffer.hasBeenCleared())                // 8
        buffer.clear (0, numSamples);
    // In LIVE the synthesiser does not render; it only receives the chunk's MIDI through
    // followPitchWheel.
    if (mode != live)                                                  // 9
        synth.renderNextBlock (buffer, midiMessages, 0, numSamples);
    else
        synth.followPitchWheel (midiMessages);
    // Engine settings are computed once per chunk, from the analysis and tracker this chunk has
    // just updated.
    processModuleChain (buffer, computeEngineSettings (numSamples));   // 10
    // Refreshed every chunk, so EQ parameter moves take effect within one block.
    updateEqCoefficients();                                            // 11
    eq.process (buffer, numChannels, numSamples);                      // 12
    applyOutputGain (buffer, numSamples);                              // 13
}

void KelzorAudioProcessor::copyInputToWorkBuffer (const juce::AudioBuffer<float>& buffer, int numInputs, int numSamples)
{
    // Only the active input channels are input: with a mono bus the buffer's
    // second channel holds this plug-in's own previous output.
    const float inputGain = gainFromDecibels (params.input->load());
    // Both work channels are always written, so downstream stages never read stale samples from a
    // missing input.
    for (int c = 0; c < 2; ++c)
    {
        float* w = workBuffer.getWritePointer (c);
        if (c >= numInputs)
        {
            juce::FloatVectorOperations::clear (w, numSamples);
            continue;
        }
        const float* x = buffer.getReadPointer (c);
        // A non-finite input sample would poison every filter state downstream.
        for (int j = 0; j < numSamples; ++j)
            w[j] = std::isfinite (x[j]) ? x[j] * inputGain : 0.0f;
    }
}

void KelzorAudioProcessor::autoSelectInputChannel (int numChannels, int numSamples)
{
    // With a single input channel there is nothing to choose: channel 0 already holds it.
    if (numChannels >= 2)
        inputChooser.process (workBuffer, numSamples, currentSampleRate);
}

void KelzorAudioProcessor::analyseBlock (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Receives workBuffer, so the analysis sees the input after input gain and channel choice, not
    // the host buffer.
    analyser.process (buffer, numSamples, analysis, learnTone);
}

void KelzorAudioProcessor::pushTrackerBlock (int numSamples)
{
    const float* live = workBuffer.getReadPointer (0);
    // Fed sample by sample from channel 0, which holds the chosen live channel.
    for (int j = 0; j < numSamples; ++j)
        pushTrackerSample (live[j]);
}

void KelzorAudioProcessor::pushTrackerSample (float x)
{
    tracker.pushSample (x, analysis, *params.tracking);
}

void KelzorAudioProcessor::startLearnTone()
{
    learnTone.start (analysis);
}

namespace
{
// Loads element by element, so a copy taken during an audio block can hold elements from two
// different updates.
template <size_t N>
std::array<float, N> loadEach (const std::array<std::atomic<float>, N>& source)
{
    std::array<float, N> copy {};
    for (size_t i = 0; i < N; ++i)
        copy[i] = source[i].load();
    return copy;
}
} // namespace

std::array<float, AnalysisValues::numScopeSamples> KelzorAudioProcessor::getScopeSnapshot() const { return loadEach (analysis.scopeSamples); }
std::array<float, AnalysisValues::numSpectrumBins> KelzorAudioProcessor::getSpectrumSnapshot() const { return loadEach (analysis.spectrumBins); }
std::array<float, AnalysisValues::numBands> KelzorAudioProcessor::getBandLevelsSnapshot() const { return loadEach (analysis.bandLevels); }
std::array<float, AnalysisValues::numBands> KelzorAudioProcessor::getLearnedBandsSnapshot() const { return loadEach (analysis.learnedBands); }

void KelzorAudioProcessor::silenceSynthOnEnteringLive (int mode)
{
    // LIVE does not render the synthesiser: a note-off sent during LIVE would be
    // lost, and a voice left in its release would stand still there and play the
    // rest of its tail when the mode leaves LIVE, with no key touched. Nothing of
    // the synthesiser is heard in LIVE, so every voice stops at once. The voice's
    // filter keeps its state as after any note: it sits before the envelope, so
    // the next note fades it in from silence like every other note.
    if (mode == live && previousMode != live)
        synth.allNotesOff (0, false);
    // Updated every chunk, so only the transition into LIVE stops the voices, not every LIVE
    // block.
    previousMode = mode;
}

void KelzorAudioProcessor::runLivePath (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    LivePath::Settings s;
    // Read fresh for every chunk. The gate parameter is in dB and is turned into a gain here.
    s.gateGain = gainFromDecibels (params.gate->load());
    s.grit = params.grit->load();
    s.power = params.power->load();
    s.attackKeep = params.attackkeep->load();
    // Reads the chosen live channel from workBuffer and writes into the host buffer, which until
    // now still held the raw input.
    livePath.process (workBuffer.getReadPointer (0), buffer, numChannels, numSamples, s);
}

EngineSettings KelzorAudioProcessor::computeEngineSettings (int numSamples)
{
    return engineSettingsComputer.compute (params, analysis, tracker, currentSampleRate, numSamples);
}

void KelzorAudioProcessor::processModuleChain (juce::AudioBuffer<float>& buffer, const EngineSettings& settings)
{
    // Sizes come from the buffer itself, which is the piece when processBlock split the block.
    const int numSamples = buffer.getNumSamples();
    const int n = juce::jmin (buffer.getNumChannels(), 2);

    // 1: the dry copy the blend returns to.
    for (int c = 0; c < 2; ++c)
    {
        if (c < n)
            dryBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
        else
            dryBuffer.clear (c, 0, numSamples);
    }

    // 2-3: the engine core sees the live analysis through its context.
    const auto tracking = EngineContextBuilder::readTracking (params.tracking->load(), analysis, tracker);
    engineCore.setContext (EngineContextBuilder::build (settings, tracking, analysis));
    engineCore.process (buffer);

    // 4: module parameters, each through its clamping setter.
    octaver.setTracking (tracking.pitchHz, tracking.confidence, tracking.pitchValid);
    octaver.setAmount (settings.octaverAmount);
    octaver.setLevel (0.72f);
    octaver.setRatio (settings.octaveRatio);
    octaver.setReleaseMs (105.0f);

    drive.setGain (settings.driveGain);
    drive.setBite (settings.driveBite);
    drive.setAmount (settings.driveAmount);
    drive.setLowKeep (settings.driveLowKeep);
    drive.setSplitHz (135.0f);
    // Makeup falls as bite rises: bite 0 gives 0.94, bite 1 gives 0.82.
    drive.setMakeup ((1.0f - settings.driveBite) * 0.12f + 0.82f);

    // Above amount 0.58 the filter opens up: more resonance, sensitivity, depth and range.
    const float opening = juce::jlimit (0.0f, 1.0f, (settings.filterAmount - 0.58f) / 0.42f);
    // Smoothstep of the opening. Filter amount 0.79 gives opening 0.5 and curve 0.5, amount 1
    // gives curve 1, and amount 0.58 or less gives 0.
    const float openingCurve = (3.0f - 2.0f * opening) * (opening * opening);
    // Resonance never exceeds 0.92. At full opening with resonance 0.3 it is 0.42 + 0.3 = 0.72.
    const float filterDrive = juce::jlimit (0.0f, 0.92f, 0.42f * openingCurve + settings.filterResonance);
    filter.setBase (settings.filterBase);
    filter.setSweep ((1.0f + 0.65f * openingCurve) * settings.filterSweep);
    // Ranges from 3 with everything closed up to 5 * 0.92 + 3 + 3 = 10.6.
    filter.setSensitivity (5.0f * filterDrive + 3.0f + 3.0f * openingCurve);
    filter.setResonance (filterDrive);
    filter.setAmount (settings.filterAmount);
    // The upper sweep limit rises from 3200 Hz to 4500 Hz with the opening curve.
    filter.setSweepRange (85.0f, 1300.0f * openingCurve + 3200.0f);
    filter.setBandPass();

    chorus.setRateHz (settings.chorusRateHz);
    chorus.setDepthMs (settings.chorusDepthMs);
    chorus.setBaseDelayMs (10.0f);
    chorus.setAmount (settings.chorusAmount);
    chorus.setSpread (0.86f);
    chorus.setSplitHz (155.0f);

    synthLayer.setTracking (tracking.pitchHz, tracking.confidence, tracking.pitchValid);
    synthLayer.setAmount (settings.synthLayerAmount);
    synthLayer.setRatio (settings.synthLayerRatio);
    synthLayer.setSaw (settings.synthLayerSaw);
    synthLayer.setHarmonic (settings.synthLayerHarmonic);
    synthLayer.setCutoffHz (settings.synthLayerCutoffHz);
    synthLayer.setReleaseMs (110.0f);

    space.setAmount (settings.spaceAmount);
    space.setTimeMs (settings.spaceTimeMs);
    space.setFeedback (settings.spaceFeedback);
    space.setWidth (settings.spaceWidth);
    space.setLowPassHz (4200.0f);
    space.setHighPassHz (145.0f);

    cabinet.setType (ParameterPointers::index (params.cabType));
    cabinet.setMix (settings.cabAmount);

    // 5: processing order.
    octaver.process (buffer);
    drive.process (buffer);
    filter.process (buffer);
    chorus.process (buffer);
    synthLayer.process (buffer);
    space.process (buffer);
    cabinet.process (buffer);
    // Width is applied after the cabinet, so the whole processed chain is widened.
    engineCore.applyStereoWidth (buffer);

    // 6: blend with the dry copy and the engine's gain.
    const float blend = settings.blend;
    // Engine gain is blended too. With blend 0.5 and engine gain 1.4 the gain is 1.2, and at blend
    // 0 the output is exactly the dry copy.
    const float gain = (settings.engineGain - 1.0f) * blend + 1.0f;
    for (int c = 0; c < n; ++c)
    {
        float* out = buffer.getWritePointer (c);
        const float* dry = dryBuffer.getReadPointer (c);
        for (int j = 0; j < numSamples; ++j)
            out[j] = ((out[j] - dry[j]) * blend + dry[j]) * gain;
    }
}

void KelzorAudioProcessor::updateEqCoefficients()
{
    float gainsDb[FiveBandEq::numBands];
    for (int b = 0; b < FiveBandEq::numBands; ++b)
        gainsDb[b] = params.eq[b]->load();
    eq.updateCoefficients (currentSampleRate, gainsDb);
}

void KelzorAudioProcessor::applyOutputGain (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Applied to every host channel, including any beyond the two that were processed.
    const float gain = gainFromDecibels (params.output->load());
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), gain, numSamples);
}

//==============================================================================
void KelzorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The learned profile is written into the tree before it is copied, so the saved state carries
    // the current profile.
    StateDocument::storeLearnedProfile (apvts.state, analysis);
    // Nothing is written when the state cannot be turned into XML.
    if (auto xml = apvts.copyState().createXml())
        StateBlock::write (*xml, destData);
}

void KelzorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Unreadable data leaves the current state as it is.
    auto xml = StateBlock::read (data, sizeInBytes);
    if (xml == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    // A tree whose root type differs from this processor's is refused whole.
    if (! tree.isValid() || ! tree.hasType (apvts.state.getType()))
        return;

    // Non-finite parameter values are replaced before the tree reaches the parameters.
    StateDocument::replaceNonFiniteParameterValues (tree, apvts);
    apvts.replaceState (tree);
    loadLearnedProfileFromState();
    // The user's cabinet response follows the state at once, not at the next preparation.
    customCabinetFiles.followStoredPath (storedCustomCabinetPath());
}

void KelzorAudioProcessor::loadLearnedProfileFromState()
{
    StateDocument::loadLearnedProfile (apvts.state, analysis);
    varnifyBlendBeforeBypass = StateDocument::readClamped (apvts.state, "varnifyBlendBeforeBypass", 0.8f, 0.05f, 1.0f);
}

//==============================================================================
void KelzorAudioProcessor::setParameterNotifyingHost (const juce::String& parameterId, float plainValue)
{
    ParameterWriter::setInGesture (apvts, parameterId, plainValue);
}

void KelzorAudioProcessor::applyScene (int slot)
{
    SceneApplier::apply (apvts, slot);
}

void KelzorAudioProcessor::captureCognitiveSnapshot (int slot)
{
    // The capture is stamped with the current time in ISO 8601, including milliseconds.
    CognitiveSnapshots::capture (apvts, analysis, slot, juce::Time::getCurrentTime().toISO8601 (true),
                                 isVarnifyEnabled(), varnifyBlendBeforeBypass);
    // No parameter moved, so without this a host could think the project
    // unchanged and close it without saving the capture.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

void KelzorAudioProcessor::recallCognitiveSnapshot (int slot)
{
    CognitiveSnapshots::recall (apvts, slot);
}

int KelzorAudioProcessor::getActiveCognitiveSnapshot() const
{
    return CognitiveSnapshots::activeSlot (apvts.state);
}

juce::String KelzorAudioProcessor::getCognitiveSnapshotName (int slot) const
{
    return CognitiveSnapshots::name (apvts.state, slot);
}

bool KelzorAudioProcessor::isVarnifyEnabled() const
{
    return AdaptiveCore::isEnabled (apvts.state);
}

void KelzorAudioProcessor::toggleVarnify()
{
    AdaptiveCore::toggle (apvts, analysis);
}

void KelzorAudioProcessor::applyVarnify()
{
    AdaptiveCore::apply (apvts, analysis);
}

juce::String KelzorAudioProcessor::getEngineName() const
{
    return EngineTexts::engineName (EngineTexts::selectedEngine (params.engine->load()));
}

juce::String KelzorAudioProcessor::getEngineStatusText() const
{
    return EngineTexts::statusText (EngineTexts::selectedEngine (params.engine->load()), analysis,
                                    engineCore.jokerVariant.load());
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Entry point the JUCE plug-in wrapper calls to create each instance.
    return new KelzorAudioProcessor();
}
