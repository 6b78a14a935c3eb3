#include "AdvancedDnaRig.h"

#include <sys/stat.h>

#include "ChainTestSupport.h"
#include "ui/theme/UiLanguage.h"

using dna_test::HostView;
using dna_test::Rig;
using LoadState = AdvancedDnaComponent::LoadState;

namespace
{
// A short decaying impulse response written with the given format.
bool writeImpulse (juce::AudioFormat& format, const juce::File& file)
{
    file.deleteFile();
    juce::AudioBuffer<float> ir (1, 2400);
    for (int i = 0; i < ir.getNumSamples(); ++i)
        ir.setSample (0, i, (i % 2 == 0 ? 0.8f : -0.5f) * std::exp (-0.004f * (float) i));
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 48000.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();   // the writer owns it now
    return writer->writeFromAudioSampleBuffer (ir, 0, ir.getNumSamples());
}

// A folder of test files, removed afterwards.
struct Files
{
    Files()
    {
        folder = juce::File::createTempFile ("dna-lab-files");
        folder.createDirectory();
    }
    ~Files() { folder.deleteRecursively(); }
    juce::File operator[] (const char* name) const { return folder.getChildFile (name); }
    juce::File folder;
};

// A working impulse response ("ir.wav") and a file that is not audio ("bad.wav").
struct ImpulseFiles : Files
{
    ImpulseFiles()
    {
        juce::WavAudioFormat wav;
        written = writeImpulse (wav, (*this)["ir.wav"]) && (*this)["bad.wav"].replaceWithText ("not audio");
    }
    bool written = false;
};

// The cabinet alone at full mix, so that the cabinet's response is what is heard.
void cabinetOnly (KelzorAudioProcessor& p)
{
    chaintest::setPlainLiveChain (p, 0);
    chaintest::setModules (p, { chaintest::cabinetModule }, 1.0f);
}

std::vector<std::vector<float>> renderNoise (KelzorAudioProcessor& p)
{
    juce::Random random (7);
    std::vector<float> x ((size_t) (0.25 * chaintest::sampleRate));
    for (auto& s : x)
        s = 0.4f * (random.nextFloat() - 0.5f);
    return chaintest::render (p, { x, x });
}
} // namespace

TEST (AdvancedDnaLoad, AcceptedFilesSelectTheCustomCabinetAndSayLoaded)
{
    Files files;
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    const std::pair<juce::AudioFormat*, const char*> cases[] = { { &wav, "response.wav" }, { &aiff, "response.aiff" },
                                                                 { &flac, "response.flac" }, { &wav, "LOUD.WAV" } };
    for (const auto& [format, name] : cases)
    {
        SCOPED_TRACE (name);
        const auto file = files[name];
        ASSERT_TRUE (writeImpulse (*format, file));

        Rig rig;
        rig.setPlain ("cabType", 1.0f);
        HostView host (rig.processor);
        rig.panel.handleChosenImpulseFile (file);

        // While the file is decoded the button keeps its name and nothing has changed.
        EXPECT_EQ (rig.panel.getLoadState(), LoadState::decoding);
        EXPECT_EQ (rig.panel.getLoadWavButton().getButtonText(), "LOAD WAV");
        EXPECT_TRUE (host.edits.empty());
        EXPECT_EQ ((int) rig.plain ("cabType"), 1);

        ASSERT_TRUE (dna_test::waitForChosenFile (rig.panel));
        EXPECT_EQ ((int) rig.plain ("cabType"), 5);
        EXPECT_EQ (rig.panel.getCabTypeBox().getSelectedItemIndex(), 5);
        EXPECT_EQ (rig.panel.getCabTypeBox().getText(), "CUSTOM WAV");
        EXPECT_EQ (rig.processor.apvts.state.getProperty ("cabCustomPath").toString(), file.getFullPathName());
        EXPECT_EQ (rig.panel.getLoadState(), LoadState::loaded);
        EXPECT_EQ (rig.panel.getLoadWavButton().getButtonText(), "IR LOADED");
        // One host gesture for the cabinet (from the engine), none from the box following it.
        EXPECT_EQ (kindsAndIndices (host.edits), gesturesFor (rig.processor, { "cabType" }));
        EXPECT_EQ (host.nonParameterChanges, 1);
        // The CAB IR switch and knob are untouched.
        EXPECT_TRUE (rig.panel.getModule (6).getSwitch().getToggleState());
        EXPECT_TRUE (rig.panel.getModule (6).getMixKnob().isEnabled());
    }
}

TEST (AdvancedDnaLoad, RefusedFilesChangeNothingAndSayTheLoadFailed)
{
    Files files;
    ASSERT_TRUE (files["garbage.wav"].replaceWithText ("RIFF? not really a wave file at all"));
    ASSERT_TRUE (files["empty.wav"].create());
    ASSERT_EQ (files["empty.wav"].getSize(), 0);
    ASSERT_EQ (mkfifo (files["pipe.wav"].getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (files["folder.wav"].createDirectory());

    const std::pair<const char*, juce::File> cases[] = {
        { "empty path", juce::File() },          { "missing file", files["missing.wav"] },
        { "folder", files["folder.wav"] },       { "fifo", files["pipe.wav"] },
        { "zero bytes", files["empty.wav"] },    { "garbage", files["garbage.wav"] },
    };

    // What the cabinet sounds like when nothing was loaded: CUSTOM WAV without a file.
    KelzorAudioProcessor reference;
    cabinetOnly (reference);
    reference.apvts.getParameter ("cabType")->setValueNotifyingHost (1.0f);
    reference.prepareToPlay (chaintest::sampleRate, chaintest::blockSize);
    const auto referenceSound = renderNoise (reference);

    for (const auto& [name, file] : cases)
    {
        SCOPED_TRACE (name);
        Rig rig;
        cabinetOnly (rig.processor);
        rig.setPlain ("cabType", 5.0f);
        rig.processor.prepareToPlay (chaintest::sampleRate, chaintest::blockSize);
        rig.panel.refresh();
        // CUSTOM WAV chosen in the box without a file is not a loaded response.
        ASSERT_EQ (rig.panel.getLoadState(), LoadState::idle);

        const auto stateBefore = rig.processor.apvts.copyState();
        HostView host (rig.processor);
        rig.panel.handleChosenImpulseFile (file);
        ASSERT_TRUE (dna_test::waitForChosenFile (rig.panel));

        EXPECT_TRUE (host.edits.empty());
        EXPECT_EQ (host.nonParameterChanges, 0);
        EXPECT_TRUE (rig.processor.apvts.copyState().isEquivalentTo (stateBefore));
        EXPECT_EQ ((int) rig.plain ("cabType"), 5);
        EXPECT_EQ (rig.panel.getLoadState(), LoadState::failed);
        EXPECT_EQ (rig.panel.getLoadWavButton().getButtonText(), "LOAD FAILED");
        EXPECT_FALSE (rig.panel.isChooserOpen());
        EXPECT_TRUE (renderNoise (rig.processor) == referenceSound);
    }
}

TEST (AdvancedDnaLoad, ACancelledChooserChangesNothing)
{
    Files files;
    ASSERT_TRUE (files["garbage.wav"].replaceWithText ("not audio"));

    for (bool afterAFailure : { false, true })
    {
        Rig rig;
        rig.setPlain ("cabType", 2.0f);
        if (afterAFailure)
        {
            rig.panel.handleChosenImpulseFile (files["garbage.wav"]);
            ASSERT_TRUE (dna_test::waitForChosenFile (rig.panel));
        }
        const auto shownBefore = rig.panel.getLoadState();
        const auto textBefore = rig.panel.getLoadWavButton().getButtonText();
        const auto stateBefore = rig.processor.apvts.copyState();
        HostView host (rig.processor);

        rig.panel.handleChosenImpulseFile (std::nullopt);

        EXPECT_TRUE (host.edits.empty());
        EXPECT_EQ (host.nonParameterChanges, 0);
        EXPECT_TRUE (rig.processor.apvts.copyState().isEquivalentTo (stateBefore));
        EXPECT_EQ (rig.panel.getLoadState(), shownBefore);
        EXPECT_EQ (rig.panel.getLoadWavButton().getButtonText(), textBefore);
        EXPECT_EQ (rig.panel.getCabTypeBox().getSelectedItemIndex(), 2);
    }
}

TEST (AdvancedDnaLoad, LoadedIsShownOnlyWhileTheCustomCabinetIsInUse)
{
    ImpulseFiles files;
    ASSERT_TRUE (files.written);

    Rig rig;
    auto& panel = rig.panel;
    panel.handleChosenImpulseFile (files["ir.wav"]);
    ASSERT_TRUE (dna_test::waitForChosenFile (panel));
    ASSERT_EQ (panel.getLoadState(), LoadState::loaded);

    // Another cabinet: the user's response is no longer heard.
    panel.getCabTypeBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    panel.refresh();
    EXPECT_EQ (panel.getLoadState(), LoadState::idle);
    EXPECT_EQ (panel.getLoadWavButton().getButtonText(), "LOAD WAV");

    // Back to CUSTOM WAV: the stored response is in use again.
    rig.setPlain ("cabType", 5.0f);
    panel.refresh();
    EXPECT_EQ (panel.getLoadState(), LoadState::loaded);

    // A language switch keeps the truth, in the new language.
    {
        ScopedUiLanguage portuguese (1);
        panel.applyLanguage();
        EXPECT_EQ (panel.getLoadWavButton().getButtonText(), "IR CARREGADO");
        EXPECT_EQ (panel.getCabTypeBox().getText(), "CUSTOM WAV");
    }
    panel.applyLanguage();
    EXPECT_EQ (panel.getLoadWavButton().getButtonText(), "IR LOADED");

    // A refused file says so, and the previous response stays stored and selected.
    const auto path = rig.processor.apvts.state.getProperty ("cabCustomPath").toString();
    panel.handleChosenImpulseFile (files["bad.wav"]);
    ASSERT_TRUE (dna_test::waitForChosenFile (panel));
    EXPECT_EQ (panel.getLoadState(), LoadState::failed);
    {
        ScopedUiLanguage portuguese (1);
        panel.refresh();
        EXPECT_EQ (panel.getLoadWavButton().getButtonText(), juce::String::fromUTF8 ("FALHA AO CARREGAR"));
    }
    EXPECT_EQ (rig.processor.apvts.state.getProperty ("cabCustomPath").toString(), path);
    EXPECT_EQ ((int) rig.plain ("cabType"), 5);

    // The refusal stays until the cabinet choice moves on.
    panel.refresh();
    EXPECT_EQ (panel.getLoadState(), LoadState::failed);
    rig.setPlain ("cabType", 0.0f);
    panel.refresh();
    EXPECT_EQ (panel.getLoadState(), LoadState::idle);

    // The refused file left the stored response in use: back on CUSTOM WAV, it is loaded.
    rig.setPlain ("cabType", 5.0f);
    panel.refresh();
    EXPECT_EQ (panel.getLoadState(), LoadState::loaded);

    // A state without a stored path (a preset from elsewhere) selecting CUSTOM WAV is not a loaded response.
    KelzorAudioProcessor elsewhere;
    elsewhere.apvts.getParameter ("cabType")->setValueNotifyingHost (1.0f);
    juce::MemoryBlock preset;
    elsewhere.getStateInformation (preset);
    rig.processor.setStateInformation (preset.getData(), (int) preset.getSize());
    panel.refresh();
    EXPECT_EQ ((int) rig.plain ("cabType"), 5);
    EXPECT_EQ (panel.getLoadState(), LoadState::idle);
}

// A stored file (a preset, an undo, a project): the button says what the engine
// holds, not what the state names.
TEST (AdvancedDnaLoad, AStoredFileShowsLoadedOnlyWhenTheEngineHoldsIt)
{
    ImpulseFiles files;
    ASSERT_TRUE (files.written);

    Rig rig;
    auto& panel = rig.panel;
    KelzorAudioProcessor source;
    const std::pair<juce::File, LoadState> cases[] = {
        { files["ir.wav"], LoadState::loaded },  { files["missing.wav"], LoadState::failed },
        { files["bad.wav"], LoadState::failed }, { files["ir.wav"], LoadState::loaded },
    };
    for (const auto& [file, shown] : cases)
    {
        SCOPED_TRACE (file.getFileName());
        const auto state = custom_cabinet::stateNaming (source, file.getFullPathName());
        rig.processor.setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_TRUE (custom_cabinet::waitForStatus (rig.processor, shown == LoadState::loaded ? CustomCabinetStatus::loaded
                                                                                                 : CustomCabinetStatus::failed));
        panel.refresh();
        EXPECT_EQ (panel.getLoadState(), shown);
        EXPECT_EQ (panel.getLoadWavButton().getButtonText(), AdvancedDnaComponent::loadButtonText (shown));
        {
            ScopedUiLanguage portuguese (1);
            panel.applyLanguage();
            EXPECT_EQ (panel.getLoadWavButton().getButtonText(),
                       juce::String::fromUTF8 (shown == LoadState::loaded ? "IR CARREGADO" : "FALHA AO CARREGAR"));
        }
        panel.applyLanguage();

        // Only the cabinet in use is reported on.
        rig.setPlain ("cabType", 3.0f);
        panel.refresh();
        EXPECT_EQ (panel.getLoadState(), LoadState::idle);
        EXPECT_EQ (panel.getLoadWavButton().getButtonText(), "LOAD WAV");
    }
}

TEST (AdvancedDnaLoad, TheChooserOffersEveryFormatTheCabinetDecodesInEitherCase)
{
    const juce::WildcardFileFilter filter (AdvancedDnaComponent::impulseFilePatterns(), "*", "responses");
    for (const char* name : { "a.wav", "b.WAV", "c.aif", "d.AIF", "e.aiff", "f.AIFF", "g.flac", "h.FLAC", "i.ogg", "j.OGG" })
        EXPECT_TRUE (filter.isFileSuitable (juce::File ("/tmp").getChildFile (name))) << name;
    for (const char* name : { "k.mp3", "l.txt", "wav" })
        EXPECT_FALSE (filter.isFileSuitable (juce::File ("/tmp").getChildFile (name))) << name;

    EXPECT_EQ (AdvancedDnaComponent::chooserTitle(), "Load cabinet impulse response");
    ScopedUiLanguage portuguese (1);
    EXPECT_EQ (AdvancedDnaComponent::chooserTitle(), "Carregar resposta de impulso de caixa");
}
