#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/AnalysisValues.h"
#include "engine/BlockAnalyser.h"
#include "engine/CabinetModule.h"
#include "engine/ChorusModule.h"
#include "engine/CustomCabinetFiles.h"
#include "engine/DriveModule.h"
#include "engine/EngineCore.h"
#include "engine/EngineSettings.h"
#include "engine/EngineSettingsComputer.h"
#include "engine/FilterModule.h"
#include "engine/FiveBandEq.h"
#include "engine/InputChannelChooser.h"
#include "engine/LearnTone.h"
#include "engine/LivePath.h"
#include "engine/OctaverModule.h"
#include "engine/ParameterIds.h"
#include "engine/ParameterPointers.h"
#include "engine/PitchTracker.h"
#include "engine/SpaceModule.h"
#include "engine/SynthLayerModule.h"
#include "engine/VarnSynthesiser.h"

class KelzorAudioProcessor : public juce::AudioProcessor
{
public:
    enum Mode { live = 0, synthOnly = 1, hybrid = 2 };

    KelzorAudioProcessor();
    ~KelzorAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Stages of the audio block.
    void autoSelectInputChannel (int numChannels, int numSamples);
    void updateEqCoefficients();
    void analyseBlock (const juce::AudioBuffer<float>& buffer, int numSamples);
    void pushTrackerSample (float x);
    EngineSettings computeEngineSettings (int numSamples);
    void processModuleChain (juce::AudioBuffer<float>& buffer, const EngineSettings& settings);

    //==============================================================================
    // Analysis and LEARN TONE.
    // Message thread: starts (or restarts) LEARN TONE, discarding the learned profile.
    void startLearnTone();
    // Whole-array copies of published values; each element is loaded on its own.
    std::array<float, AnalysisValues::numScopeSamples> getScopeSnapshot() const;
    std::array<float, AnalysisValues::numSpectrumBins> getSpectrumSnapshot() const;
    std::array<float, AnalysisValues::numBands> getBandLevelsSnapshot() const;
    std::array<float, AnalysisValues::numBands> getLearnedBandsSnapshot() const;
    BlockAnalyser analyser;
    LearnTone learnTone;

    //==============================================================================
    // Scenes, snapshots and the adaptive core.
    // Message thread only.
    void setParameterNotifyingHost (const juce::String& parameterId, float plainValue);
    void applyScene (int slot);
    // Stores the current parameters into the slot and tells the host that
    // non-parameter state changed.
    void captureCognitiveSnapshot (int slot);
    void recallCognitiveSnapshot (int slot);
    int getActiveCognitiveSnapshot() const;
    juce::String getCognitiveSnapshotName (int slot) const;
    bool isVarnifyEnabled() const;
    void toggleVarnify();
    void applyVarnify();
    juce::String getEngineName() const;
    juce::String getEngineStatusText() const;

    //==============================================================================
    // Cabinet.

    // Message thread: decodes a user's impulse-response file for "CUSTOM WAV" in
    // the background and returns at once. Once it has decoded, stores its path as
    // "cabCustomPath", selects "CUSTOM WAV" as one host gesture, tells the host
    // that non-parameter state changed and puts it in the cabinet; a file that does
    // not decode changes nothing. `finished` hears how it ended, later, on the
    // message thread (unless the processor is gone by then).
    void loadCustomCabinet (const juce::File& file, std::function<void (CustomCabinetPick)> finished = {});

    // Any thread: which user response the cabinet holds for the stored path.
    CustomCabinetStatus getCustomCabinetStatus() const noexcept { return customCabinetFiles.getStatus(); }

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;
    VarnSynthesiser synth;
    EngineCore engineCore;
    OctaverModule octaver;
    DriveModule drive;
    FilterModule filter;
    ChorusModule chorus;
    SynthLayerModule synthLayer;
    SpaceModule space;
    CabinetModule cabinet;
    juce::AudioBuffer<float> workBuffer;
    juce::AudioBuffer<float> dryBuffer;
    FiveBandEq eq;
    AnalysisValues analysis;
    double currentSampleRate = 44100.0;
    LivePath livePath;
    InputChannelChooser inputChooser;
    PitchTracker tracker;
    float varnifyBlendBeforeBypass = 0.8f;
    EngineSettingsComputer engineSettingsComputer;   // glided amounts and the JOKER draw

private:
    // Steps of a block no longer than the announced size.
    void processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numChannels, int numSamples);
    void copyInputToWorkBuffer (const juce::AudioBuffer<float>& buffer, int numInputs, int numSamples);
    void pushTrackerBlock (int numSamples);
    void runLivePath (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    void silenceSynthOnEnteringLive (int mode);
    void applyOutputGain (juce::AudioBuffer<float>& buffer, int numSamples);

    // Steps of preparation owned by the synthesiser, modules and cabinet.
    void prepareSynthVoices (double sampleRate, int samplesPerBlock);
    void prepareModules (double sampleRate, int maximumBlockSize);
    void prepareCabinet (double sampleRate, int blockSize);
    void reloadCustomCabinet();
    juce::String storedCustomCabinetPath() const;
    void acceptCustomCabinet (const juce::File& file);
    void resetEngineSettings();

    void loadLearnedProfileFromState();

    ParameterPointers params { apvts };
    int preparedBlockSize = 0;
    int previousMode = live;
    juce::MidiBuffer chunkMidi;
    // After the cabinet, which it feeds: destroyed (its loader thread stopped) first.
    CustomCabinetFiles customCabinetFiles { cabinet, [this] (const juce::File& file) { acceptCustomCabinet (file); },
                                            [this] { return storedCustomCabinetPath(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelzorAudioProcessor)
};
