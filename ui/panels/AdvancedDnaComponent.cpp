/*
 * Builds the expert panel: combo boxes for the character material, the cabinet and the octave, a
 * row per effect module, conditioning faders and EQ faders, each bound to a parameter of the
 * processor's value tree by a JUCE attachment, with help tooltips bound through helpTexts. The
 * constant tables below drive both construction and applyLanguage, which re-texts every control
 * without moving a parameter. refresh keeps the material help, the module switches and the LOAD
 * WAV text true, and rewrites a control only when its state or the language changed. Choosing an
 * impulse file goes chooser, handleChosenImpulseFile, the engine's loadCustomCabinet, then
 * chosenFileFinished, where only the latest choice counts. The cards behind the controls are
 * painted into cardLayer, keyed by language and scale.
 */
#include "ui/panels/AdvancedDnaComponent.h"

#include "ui/panels/DnaCaptionStyle.h"
#include "ui/theme/DrawingKit.h"
#include "ui/theme/Fonts.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

namespace
{
// Both texts are literals; pick chooses one on each call, so the tables stay constant and
// re-texting only calls pick again.
struct Bilingual
{
    const char* english;
    const char* portuguese;   // UTF-8
};

juce::String pick (const Bilingual& text) { return textForLanguage (text.english, text.portuguese); }

// Any language value other than 1 maps to 0, so the key used for change detection and the card
// cache has exactly two values.
int languageKey() { return currentUiLanguage == 1 ? 1 : 0; }

// A row's index is also its help-text index and its layout slot: CAB IR is row 6, which the
// constructor's cabinet help reuses.
struct ModuleRow
{
    const char* caption;   // the same in both languages
    const char* onParameterId;
    const char* mixParameterId;
    bool pink;
};

const ModuleRow moduleRows[AdvancedDnaLayout::numModules] = {
    { "OCTAVE", "octaverOn", "octaverMix", false },
    { "DRIVE", "driveOn", "driveMix", true },
    { "WAH FILTER", "filterOn", "filterMix", false },
    { "CHORUS", "chorusOn", "chorusMix", false },
    { "SYNTH LAYER", "synthLayerOn", "synthLayerMix", false },
    { "AMBIENCE", "spaceOn", "spaceMix", true },
    { "CAB IR", "cabOn", "cabMix", true },
};

struct FaderRow
{
    Bilingual caption;
    const char* parameterId;
    bool pink;
};

// Row order gives each fader its layout slot and its help text (helpTextForConditioning with the
// same index).
const FaderRow conditioningRows[AdvancedDnaLayout::numConditioning] = {
    { { "INPUT LEVEL", "NÍVEL DE ENTRADA" }, "input", false },
    { { "GATE", "GATE" }, "gate", false },
    { { "DRIVE", "DRIVE" }, "grit", true },
    { { "SYNTH TONE", "TIMBRE SYNTH" }, "soul", false },
    { { "ENGINE FORCE", "FORÇA DO MOTOR" }, "power", true },
    { { "NOTE TRACKING", "RASTREAMENTO" }, "tracking", false },
    { { "KEEP ATTACK", "PRESERVAR ATAQUE" }, "attackkeep", false },
    { { "OUTPUT LEVEL", "NÍVEL DE SAÍDA" }, "output", false },
};

// Row order gives each band its layout slot and its help text; the captions carry the band's
// number only as text.
const FaderRow eqRows[AdvancedDnaLayout::numEqBands] = {
    { { "LOW END / 55", "GRAVES / 55" }, "eqsub", false },
    { { "IMPACT / 120", "IMPACTO / 120" }, "eqbody", false },
    { { "BODY / 350", "CORPO / 350" }, "eqlowmid", false },
    { { "CLARITY / 1.2K", "CLAREZA / 1.2K" }, "eqpresence", false },
    { { "AIR / 4.5K", "AR / 4.5K" }, "eqair", false },
};

// Combo-box items in the order of the parameter's choices (item index = choice index).
const Bilingual dnaTypeItems[] = {
    { "TUBE", "VÁLVULA" }, { "TAPE", "FITA" }, { "GERMANIUM", "GERMÂNIO" }, { "SILICON", "SILÍCIO" },
    { "ANALOG", "ANALÓGICO" }, { "DIGITAL", "DIGITAL" }, { "BROKEN", "QUEBRADO" }, { "CRYSTAL", "CRISTAL" },
    { "NEURAL", "NEURAL" }, { "ORGANIC", "ORGÂNICO" },
};
// Captions alike in both languages; the order must match the cabType choices, since the attachment
// maps item index to choice index.
const char* const cabinetItems[] = { "MODERN 8x10", "VINTAGE 1x15", "PUNCHY 4x10", "DARK DI", "CLEAN STUDIO", "CUSTOM WAV" };
// Order must match the octave parameter's choices, for the same reason as the other boxes.
const Bilingual octaveItems[] = { { "-2 OCTAVES", "-2 OITAVAS" }, { "-1 OCTAVE", "-1 OITAVA" }, { "+1 OCTAVE", "+1 OITAVA" } };

const Bilingual dnaTypeCaption { "CHARACTER MATERIAL", "MATERIAL DO TIMBRE" };
const Bilingual cabTypeCaption { "CABINET IR", "IR DE CAIXA" };
const Bilingual octaveCaption { "OCTAVE", "OITAVA" };
const Bilingual closeText { "CLOSE", "FECHAR" };
const Bilingual panelTitle { "EXPERT CONTROLS", "CONTROLES AVANÇADOS" };
const Bilingual modulesTitle { "EFFECT MODULES / SIGNAL ARCHITECTURE", "MÓDULOS DE EFEITO / ARQUITETURA DO SINAL" };
const Bilingual conditioningTitle { "EXPERT CONTROLS / CORE PARAMETERS", "CONTROLES AVANÇADOS / PARÂMETROS PRINCIPAIS" };
const Bilingual eqTitle { "FIVE-BAND MUSICAL EQ", "EQ MUSICAL DE CINCO BANDAS" };

// Height of the bar captions at scale 1 (slightly below the other captions).
constexpr float barCaptionHeight = 8.5f;

juce::Colour accentOf (bool pink) { return pink ? Palette::hotPink : Palette::mintGlow; }

// JUCE reserves item ID 0 for no item, so item i gets ID i + 1: TUBE, the first, gets 1.
template <size_t N>
void fillBox (juce::ComboBox& box, const Bilingual (&items)[N])
{
    for (size_t i = 0; i < N; ++i)
        box.addItem (pick (items[i]), (int) i + 1);
}

// Overload for plain texts such as cabinetItems, which need no translation.
void fillBox (juce::ComboBox& box, const char* const* items, int count)
{
    for (int i = 0; i < count; ++i)
        box.addItem (items[i], i + 1);
}

// The box emptied and filled again without notification, keeping the item index
// it showed, so that re-texting never moves a parameter.
template <typename Fill>
void refillBox (juce::ComboBox& box, int itemCount, Fill&& fill)
{
    // With nothing selected getSelectedItemIndex gives -1, which the limit turns into 0, so a
    // refill always leaves an item selected.
    const int remembered = juce::jlimit (0, itemCount - 1, box.getSelectedItemIndex());
    box.clear (juce::dontSendNotification);
    fill();
    box.setSelectedItemIndex (remembered, juce::dontSendNotification);
}
} // namespace

AdvancedDnaComponent::AdvancedDnaComponent (KelzorAudioProcessor& p)
    : processor (p)
{
    // Placeholder texts: refresh sets LOAD WAV's real text before the constructor ends, and
    // applyLanguage later sets CLOSE's.
    loadWavButton.setButtonText ("LOAD WAV");
    closeButton.setButtonText ("CLOSE");

    setOpaque (true);
    // Focus lets keyPressed see Escape; the focus container keeps Tab traversal among the panel's
    // own controls.
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    auto& apvts = processor.apvts;

    styleBarLabel (dnaTypeLabel, pick (dnaTypeCaption));
    // Starts with row 0's help; showDnaTypeHelp puts in the selected row's whenever row or
    // language differ from what it last showed.
    dnaTypeLabel.setTooltip (helpTextForDnaType (0));
    addAndMakeVisible (dnaTypeLabel);

    fillBox (dnaTypeBox, dnaTypeItems);
    dnaTypeBox.setColour (juce::ComboBox::textColourId, Palette::frostWhite);
    dnaTypeBox.setTooltip (helpTextForDnaType (0));
    addAndMakeVisible (dnaTypeBox);
    // Items go in before the attachment, because the attachment selects the item for the
    // parameter's current choice as it is made.
    dnaTypeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (apvts, "dnaType", dnaTypeBox);

    styleBarLabel (cabTypeLabel, pick (cabTypeCaption));
    // One help text covers the cabinet label, box and LOAD WAV; module index 6 is the CAB IR row
    // of moduleRows. The lambda is asked again on renew, so the text follows the language.
    helpTexts.bind ([] { return helpTextForModule (6); }, { &cabTypeLabel, &cabTypeBox, &loadWavButton });
    addAndMakeVisible (cabTypeLabel);

    fillBox (cabTypeBox, cabinetItems, (int) std::size (cabinetItems));
    cabTypeBox.setColour (juce::ComboBox::textColourId, Palette::frostWhite);
    addAndMakeVisible (cabTypeBox);
    cabTypeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (apvts, "cabType", cabTypeBox);

    loadWavButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    loadWavButton.setColour (juce::TextButton::textColourOffId, Palette::hotPink);
    loadWavButton.onClick = [this] { openImpulseChooser(); };
    addAndMakeVisible (loadWavButton);

    closeButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    closeButton.setColour (juce::TextButton::textColourOffId, Palette::hotPink);
    helpTexts.bind (helpTextForClose, { &closeButton });
    // With no onClose set the button does nothing; Escape in keyPressed behaves the same way.
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    for (size_t k = 0; k < (size_t) numModules; ++k)
        configureModule (k, moduleRows[k].caption, moduleRows[k].onParameterId, moduleRows[k].mixParameterId);

    for (size_t k = 0; k < (size_t) numConditioning; ++k)
        configureConditioningSlider (k, pick (conditioningRows[k].caption), conditioningRows[k].parameterId);

    DnaCaptionStyle::apply (octaveLabel, pick (octaveCaption), juce::Justification::centredLeft);
    helpTexts.bind (helpTextForSubOctave, { &octaveLabel, &octaveBox });
    addAndMakeVisible (octaveLabel);

    fillBox (octaveBox, octaveItems);
    octaveBox.setColour (juce::ComboBox::textColourId, Palette::frostWhite);
    addAndMakeVisible (octaveBox);
    octaveAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (apvts, "octave", octaveBox);

    for (size_t k = 0; k < (size_t) numEqBands; ++k)
        configureEqSlider (k, pick (eqRows[k].caption), eqRows[k].parameterId);

    // Must come before refresh, which reads the cabinet through currentCabinet; until then it is
    // null and cabinet 0 is assumed.
    cabTypeValue = apvts.getRawParameterValue ("cabType");
    refresh();
}

AdvancedDnaComponent::~AdvancedDnaComponent() = default;

//==============================================================================
void AdvancedDnaComponent::configureModule (size_t index, const juce::String& caption, const char* onParameterId,
                                            const char* mixParameterId)
{
    // Each help lambda captures its own index by value, so every switch and knob keeps asking for
    // its module's text in the language of the moment.
    auto& module = modules[index];
    module.configure (*this, processor.apvts, caption, onParameterId, mixParameterId, accentOf (moduleRows[index].pink));
    helpTexts.bind ([index] { return helpTextForModule (index); }, { &module.getSwitch() });
    helpTexts.bind ([index] { return helpTextForModuleMix (index); }, { &module.getMixKnob(), &module.getMixCaption() });
}

void AdvancedDnaComponent::configureConditioningSlider (size_t index, const juce::String& caption, const char* parameterId)
{
    const DnaFaderControls::Style style { juce::Slider::LinearHorizontal, 170, juce::Slider::TextBoxRight, 56, 18,
                                          juce::Justification::centredLeft };
    auto& fader = conditioning[index];
    fader.configure (*this, processor.apvts, caption, parameterId, accentOf (conditioningRows[index].pink), style);
    helpTexts.bind ([index] { return helpTextForConditioning (index); }, { &fader.getSlider(), &fader.getCaption() });
}

void AdvancedDnaComponent::configureEqSlider (size_t index, const juce::String& caption, const char* parameterId)
{
    const DnaFaderControls::Style style { juce::Slider::LinearVertical, 155, juce::Slider::TextBoxBelow, 50, 17,
                                          juce::Justification::centred };
    auto& fader = eq[index];
    fader.configure (*this, processor.apvts, caption, parameterId, Palette::mintGlow, style);
    helpTexts.bind ([index] { return helpTextForEqBand (index); }, { &fader.getSlider(), &fader.getCaption() });
    // After the attachment, which installs the parameter's default as the
    // double-click value: a double-click (or the framework's Alt-click) means 0 dB.
    fader.getSlider().setDoubleClickReturnValue (true, 0.0);
}

// The font here is for scale 1; resized replaces it with DnaCaptionStyle's height for the panel's
// scale.
void AdvancedDnaComponent::styleBarLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredRight);
    label.setColour (juce::Label::textColourId, Palette::steelGrey);
    label.setFont (Fonts::sans (barCaptionHeight, true));
}

//==============================================================================
int AdvancedDnaComponent::currentCabinet() const
{
    // The raw value is the float the attachment drives; the cast truncates, so choice 5 stored as
    // 5.0 gives 5. getRawParameterValue gives null for an unknown ID, hence the fallback.
    return cabTypeValue != nullptr ? (int) cabTypeValue->load() : 0;
}

AdvancedDnaComponent::LoadState AdvancedDnaComponent::storedResponseState() const
{
    // Only the cabinet in use matters, and the engine says what it holds: a
    // stored path whose file is missing or refused is not a loaded response.
    if (currentCabinet() != customCabinetIndex)
        return LoadState::idle;

    // none falls through to idle, as does any cabinet other than the custom one.
    switch (processor.getCustomCabinetStatus())
    {
        case CustomCabinetStatus::loaded: return LoadState::loaded;
        case CustomCabinetStatus::failed: return LoadState::failed;
        case CustomCabinetStatus::loading: return LoadState::decoding;
        case CustomCabinetStatus::none: break;
    }
    return LoadState::idle;
}

// Cheap to call often: each show step compares with what it last showed and does nothing when
// unchanged.
void AdvancedDnaComponent::refresh()
{
    const int language = languageKey();
    showDnaTypeHelp (language);

    // Each module re-reads its own switch parameter; done here so that preset loads and automation
    // show up.
    for (auto& module : modules)
        module.showSwitchState();

    showLoadState (language);

    // The cards are the only thing the panel paints itself; they change with the language.
    if (language != paintedLanguage)
        repaint();
}

// Touches only the sliders, leaving the panel and its cached cards alone.
void AdvancedDnaComponent::repaintSliders()
{
    for (auto& module : modules)
        module.getMixKnob().repaint();
    for (auto& fader : conditioning)
        fader.getSlider().repaint();
    for (auto& fader : eq)
        fader.getSlider().repaint();
}

void AdvancedDnaComponent::showDnaTypeHelp (int language)
{
    // An empty selection, -1, is clamped to row 0, so the help always names a real material.
    const int row = juce::jlimit (0, (int) std::size (dnaTypeItems) - 1, dnaTypeBox.getSelectedItemIndex());
    if (row == shownDnaHelpRow && language == shownDnaHelpLanguage)
        return;

    const auto help = helpTextForDnaType (row);
    dnaTypeBox.setTooltip (help);
    dnaTypeLabel.setTooltip (help);
    shownDnaHelpRow = row;
    shownDnaHelpLanguage = language;
}

void AdvancedDnaComponent::showLoadState (int language)
{
    // A refusal stays on the button until the cabinet choice moves on (another
    // box item, a preset, a snapshot) or the next file is chosen.
    if (loadFailed && currentCabinet() != cabinetAtFailure)
        loadFailed = false;

    // Derived on every call, so that a preset load, a cabinet change or a file
    // that finished decoding keeps the text true. While the chosen file is being
    // decoded the button keeps its own name.
    const auto state = awaitingChoice ? LoadState::decoding : loadFailed ? LoadState::failed : storedResponseState();
    // Example: after a refusal the state is failed; choosing a new file sets awaitingChoice, so
    // decoding wins until the engine answers.
    if (state == shownLoadState && language == shownLoadLanguage)
        return;

    loadWavButton.setButtonText (loadButtonText (state));
    shownLoadState = state;
    shownLoadLanguage = language;
}

// Labels first, then the boxes are refilled keeping their selected index, so the attachments see
// no change and no parameter moves.
void AdvancedDnaComponent::applyLanguage()
{
    dnaTypeLabel.setText (pick (dnaTypeCaption), juce::dontSendNotification);
    closeButton.setButtonText (pick (closeText));
    refillBox (dnaTypeBox, (int) std::size (dnaTypeItems), [this] { fillBox (dnaTypeBox, dnaTypeItems); });
    cabTypeLabel.setText (pick (cabTypeCaption), juce::dontSendNotification);
    refillBox (cabTypeBox, (int) std::size (cabinetItems),
               [this] { fillBox (cabTypeBox, cabinetItems, (int) std::size (cabinetItems)); });

    // Module captions are the same in both languages but are set again through the same path as
    // the others.
    for (size_t k = 0; k < (size_t) numModules; ++k)
        modules[k].setCaption (moduleRows[k].caption);
    for (size_t k = 0; k < (size_t) numConditioning; ++k)
        conditioning[k].setCaption (pick (conditioningRows[k].caption));
    octaveLabel.setText (pick (octaveCaption), juce::dontSendNotification);
    for (size_t k = 0; k < (size_t) numEqBands; ++k)
        eq[k].setCaption (pick (eqRows[k].caption));
    refillBox (octaveBox, (int) std::size (octaveItems), [this] { fillBox (octaveBox, octaveItems); });

    helpTexts.renew();
    // LOAD WAV and the character material's help text follow through refresh.
    refresh();
    // refresh repaints only when paintedLanguage differs; this repaint makes sure the cards redraw
    // in the new language.
    repaint();
}

//==============================================================================
juce::String AdvancedDnaComponent::loadButtonText (LoadState state)
{
    // decoding shares idle's text, so a file being decoded leaves the button reading LOAD WAV in
    // the current language.
    switch (state)
    {
        case LoadState::loaded: return textForLanguage ("IR LOADED", "IR CARREGADO");
        case LoadState::failed: return textForLanguage ("LOAD FAILED", "FALHA AO CARREGAR");
        case LoadState::decoding:
        case LoadState::idle: break;
    }
    return textForLanguage ("LOAD WAV", "CARREGAR WAV");
}

juce::String AdvancedDnaComponent::chooserTitle()
{
    return textForLanguage ("Load cabinet impulse response", "Carregar resposta de impulso de caixa");
}

// The upper-case forms are listed too, so matching does not rest on the chooser ignoring case.
juce::String AdvancedDnaComponent::impulseFilePatterns()
{
    // Every format the cabinet decodes: WAV, AIFF, FLAC and Ogg Vorbis.
    return "*.wav;*.aif;*.aiff;*.flac;*.ogg;*.WAV;*.AIF;*.AIFF;*.FLAC;*.OGG";
}

void AdvancedDnaComponent::openImpulseChooser()
{
    // A chooser still open is replaced (destroying it closes its dialog and drops its callback).
    irChooser = std::make_unique<juce::FileChooser> (chooserTitle(), juce::File(), impulseFilePatterns());

    // SafePointer turns a panel that is gone into null, so a late callback does nothing.
    juce::Component::SafePointer<AdvancedDnaComponent> safeThis (this);
    irChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                            [safeThis] (const juce::FileChooser& chooser)
                            {
                                if (safeThis == nullptr)
                                    return;
                                // Read before the handler releases the chooser.
                                const auto results = chooser.getResults();
                                // A cancelled dialog gives no results and passes nullopt, which
                                // still releases the chooser and refreshes.
                                safeThis->handleChosenImpulseFile (results.isEmpty() ? std::nullopt
                                                                                     : std::optional<juce::File> (results.getFirst()));
                            });
}

void AdvancedDnaComponent::handleChosenImpulseFile (std::optional<juce::File> chosen)
{
    if (chosen.has_value())
    {
        // The engine checks the file (a regular, not too large file that decodes)
        // on its loader thread and, once it decoded, stores its path and selects
        // CUSTOM WAV itself.
        loadFailed = false;
        awaitingChoice = true;
        // Each chosen file gets a new number; if file 2 is chosen before file 1 is answered, the
        // answer for 1 is dropped in chosenFileFinished.
        const int choice = ++choiceNumber;
        juce::Component::SafePointer<AdvancedDnaComponent> safeThis (this);
        processor.loadCustomCabinet (*chosen, [safeThis, choice] (CustomCabinetPick outcome)
                                     {
                                         if (safeThis != nullptr)
                                             safeThis->chosenFileFinished (choice, outcome);
                                     });
    }

    // Safe to drop here: the results were copied in the launch callback before this call.
    irChooser.reset();
    refresh();
}

void AdvancedDnaComponent::chosenFileFinished (int choice, CustomCabinetPick outcome)
{
    // A stale answer leaves awaitingChoice set, because a newer file is still on its way.
    if (choice != choiceNumber)
        return;

    awaitingChoice = false;
    if (outcome == CustomCabinetPick::loaded)
    {
        // Only the box's display moves, without notification, so the attachment writes nothing
        // back while the engine selects CUSTOM WAV itself.
        cabTypeBox.setSelectedItemIndex (customCabinetIndex, juce::dontSendNotification);
    }
    else if (outcome == CustomCabinetPick::refused)
    {
        loadFailed = true;
        // Remembers the cabinet in use at the refusal; showLoadState clears the failure once that
        // changes.
        cabinetAtFailure = currentCabinet();
    }
    // Any other outcome only ends the waiting, and the text then comes from the engine's stored
    // status.
    refresh();
}

//==============================================================================
bool AdvancedDnaComponent::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false so they pass on to the parent.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;

    if (onClose)
        onClose();
    return true;
}

//==============================================================================
void AdvancedDnaComponent::resized()
{
    // Kept because paint and paintCards draw with its scale, header height and line width.
    metrics = uiMetricsForPanel (*this);
    const float s = metrics.scale;
    const auto layout = AdvancedDnaLayout::forBounds (getLocalBounds(), s);

    dnaTypeLabel.setBounds (layout.dnaTypeLabel);
    dnaTypeBox.setBounds (layout.dnaTypeBox);
    cabTypeLabel.setBounds (layout.cabTypeLabel);
    cabTypeBox.setBounds (layout.cabTypeBox);
    loadWavButton.setBounds (layout.loadWavButton);
    closeButton.setBounds (layout.closeButton);
    // Bar captions scale with the panel, from barCaptionHeight at scale 1.
    dnaTypeLabel.setFont (Fonts::sans (DnaCaptionStyle::heightAt (barCaptionHeight, s), true));
    cabTypeLabel.setFont (Fonts::sans (DnaCaptionStyle::heightAt (barCaptionHeight, s), true));
    // Kept for paintCards, which keeps the header rule out from under the CLOSE button.
    closeButtonArea = layout.closeButton;

    modulesArea = layout.modulesArea.toFloat();
    conditioningArea = layout.conditioningArea.toFloat();
    eqArea = layout.eqArea.toFloat();

    for (size_t k = 0; k < (size_t) numModules; ++k)
        modules[k].place (layout.modules[k], s);
    for (size_t k = 0; k < (size_t) numConditioning; ++k)
        conditioning[k].place (layout.conditioning[k], s);
    octaveLabel.setBounds (layout.octaveLabel);
    octaveBox.setBounds (layout.octaveBox);
    DnaCaptionStyle::setScale (octaveLabel, s);
    for (size_t k = 0; k < (size_t) numEqBands; ++k)
        eq[k].place (layout.eq[k], s);
}

// The scale can change when the panel moves to another parent, even at the same size, so it is
// laid out again only when the scale differs.
void AdvancedDnaComponent::parentHierarchyChanged()
{
    if (uiMetricsForPanel (*this).scale != metrics.scale)
        resized();
}

void AdvancedDnaComponent::paint (juce::Graphics& g)
{
    const int language = languageKey();
    // The card areas follow from the size (a key of the layer) and the scale.
    const juce::int64 key = (juce::int64) language | ((juce::int64) juce::roundToInt (metrics.scale * 10000.0f) << 1);
    cardLayer.draw (g, getLocalBounds(), key, [this] (juce::Graphics& lg) { paintCards (lg); });
    // Recorded so that refresh can see a language change and repaint.
    paintedLanguage = language;
}

void AdvancedDnaComponent::paintCards (juce::Graphics& g) const
{
    g.fillAll (Palette::voidTop);

    const auto bounds = getLocalBounds().toFloat();
    // The whole panel's card goes first; the three section cards are drawn over it.
    drawPanelCard (g, bounds, metrics, Palette::hotPink, true, 0.36f);
    {
        // The header's rule at the right end lies under CLOSE; its ends would
        // peek out at the button's cut corners.
        juce::Graphics::ScopedSaveState saved (g);
        const float ruleY = 0.5f * metrics.headerHeight;
        const float halfBand = metrics.lineWidth + 1.0f;
        // Cuts a band 2 * halfBand + 1 pixels high around the rule, only over the button's width:
        // lineWidth 1 gives halfBand 2, so a 5-pixel band from ruleY - 2.
        g.excludeClipRegion (closeButtonArea.withY (juce::roundToInt (ruleY - halfBand))
                                            .withHeight (juce::roundToInt (2.0f * halfBand) + 1));
        drawSectionHeader (g, bounds, pick (panelTitle), metrics, Palette::hotPink);
    }

    // Modules take the pink accent like the panel; the two parameter cards take mint.
    drawPanelCard (g, modulesArea, metrics, Palette::hotPink, true, 0.27f);
    drawSectionHeader (g, modulesArea, pick (modulesTitle), metrics, Palette::hotPink);

    drawPanelCard (g, conditioningArea, metrics, Palette::mintGlow, false, 0.23f);
    drawSectionHeader (g, conditioningArea, pick (conditioningTitle), metrics, Palette::mintGlow);

    drawPanelCard (g, eqArea, metrics, Palette::mintGlow, false, 0.23f);
    drawSectionHeader (g, eqArea, pick (eqTitle), metrics, Palette::mintGlow);
}
