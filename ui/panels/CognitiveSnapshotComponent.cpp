/*
 * Shows four snapshot slots, A to D, as buttons, with a CAPTURE and an ADVANCED button below them
 * and a cached card with a header behind them. A slot click recalls that slot in the processor and
 * then reports it through onSnapshotRecalled. CAPTURE needs two clicks: the first arms the
 * selected slot, shows "CONFIRM / letter" and starts a timer, and only a second click while the
 * same slot is selected captures it. The timer, any slot click or ADVANCED disarms it. refresh
 * follows the processor's active slot and rewrites the slot texts and colours only when the active
 * slot, the language or a watched name/slot property changed. NameChangeWatcher supplies that last
 * signal as a flag.
 */
#include "ui/panels/CognitiveSnapshotComponent.h"

#include <utility>

#include "ui/theme/DrawingKit.h"
#include "ui/theme/HelpTexts.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"
#include "ui/theme/UiMetrics.h"

namespace
{
// Always indexed through clampSlot, so any slot number yields one of the four letters.
const char* const slotLetters[CognitiveSnapshotComponent::numSlots] = { "A", "B", "C", "D" };

// The Portuguese interface shows fixed names: the stored names are the English
// factory scene names.
const char* const portugueseSlotNames[CognitiveSnapshotComponent::numSlots] = {
    "SESSÃO DE ESTÚDIO", "ARENA AO VIVO", "VINTAGE 74", "METAL MODERNO"
};

// For example, -1 becomes 0 and 7 becomes 3.
int clampSlot (int slot) { return juce::jlimit (0, CognitiveSnapshotComponent::numSlots - 1, slot); }

// Any language other than 1 counts as English, with key 0.
int languageKey() { return currentUiLanguage == 1 ? 1 : 0; }

juce::String titleText()
{
    return textForLanguage ("COGNITIVE SNAPSHOTS / QUICK RECALL", "SNAPSHOTS COGNITIVOS / RECUPERAÇÃO RÁPIDA");
}

const juce::Identifier nameProperty ("name");
const juce::Identifier slotProperty ("slot");
} // namespace

//==============================================================================
CognitiveSnapshotComponent::NameChangeWatcher::NameChangeWatcher (juce::ValueTree& stateToWatch)
    : state (stateToWatch)
{
    // The watcher keeps a reference to the tree and removes itself in its destructor, so the
    // processor's state has to outlive the component.
    state.addListener (this);
}

CognitiveSnapshotComponent::NameChangeWatcher::~NameChangeWatcher()
{
    state.removeListener (this);
}

bool CognitiveSnapshotComponent::NameChangeWatcher::consumeChange() noexcept
{
    // Returns the flag and clears it in one step, so each batch of changes is reported to one
    // refresh only.
    return std::exchange (changed, false);
}

void CognitiveSnapshotComponent::NameChangeWatcher::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Parameter values pass through here all the time; only these two can rename a slot.
    if (property == nameProperty || property == slotProperty)
        changed = true;
}

//==============================================================================
CognitiveSnapshotComponent::CognitiveSnapshotComponent (KelzorAudioProcessor& p)
    : processor (p), nameWatcher (p.apvts.state)
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto& button = slotButtons[(size_t) i];
        // i is captured by value, so each slot's builder keeps its own index when the texts are
        // renewed.
        helpTexts.bind ([i] { return helpTextForSnapshotSlot ((size_t) i); }, { &button });
        // Clicking never toggles the button by itself. refresh sets the toggle state from the
        // processor's active slot.
        button.setClickingTogglesState (false);
        button.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
        button.setColour (juce::TextButton::textColourOffId, Palette::mistGrey);
        button.onClick = [this, i] { slotClicked (i); };
        addAndMakeVisible (button);
    }

    captureButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    captureButton.setColour (juce::TextButton::textColourOffId, Palette::hotPink);
    helpTexts.bind (helpTextForCapture, { &captureButton });
    captureButton.onClick = [this] { captureClicked(); };
    addAndMakeVisible (captureButton);

    advancedButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
    advancedButton.setColour (juce::TextButton::textColourOffId, Palette::mintGlow);
    helpTexts.bind (helpTextForAdvanced, { &advancedButton });
    advancedButton.onClick = [this] { advancedClicked(); };
    addAndMakeVisible (advancedButton);

    // Slots above D (chosen in the editor's scene box) leave CAPTURE on D.
    selectedSlot = clampSlot (processor.getActiveCognitiveSnapshot());
    refresh();
}

CognitiveSnapshotComponent::~CognitiveSnapshotComponent()
{
    // Stops a pending confirmation so that its callback cannot run during teardown.
    stopTimer();
}

juce::TextButton& CognitiveSnapshotComponent::getSlotButton (int slot)
{
    return slotButtons[(size_t) clampSlot (slot)];
}

//==============================================================================
juce::String CognitiveSnapshotComponent::slotLetter (int slot)
{
    return slotLetters[clampSlot (slot)];
}

juce::String CognitiveSnapshotComponent::idleCaptureText()
{
    return textForLanguage ("CAPTURE", "CAPTURAR");
}

juce::String CognitiveSnapshotComponent::confirmCaptureText (int slot)
{
    return textForLanguage ("CONFIRM / ", "CONFIRMAR / ") + slotLetter (slot);
}

juce::String CognitiveSnapshotComponent::slotDisplayName (int slot, const juce::String& storedName)
{
    if (currentUiLanguage == 1)
        return juce::String::fromUTF8 (portugueseSlotNames[clampSlot (slot)]);
    return storedName;
}

juce::String CognitiveSnapshotComponent::slotButtonText (int slot, const juce::String& name)
{
    // The letter goes on the first line and the name on the second, for example "B\nLIVE ARENA".
    return slotLetter (slot) + "\n" + name;
}

//==============================================================================
void CognitiveSnapshotComponent::slotClicked (int slot)
{
    // Disarming first keeps a pending confirmation from carrying over to the newly recalled slot.
    disarmCapture();
    selectedSlot = slot;
    processor.recallCognitiveSnapshot (slot);
    // The callback runs after the recall, so a listener already sees the new active slot in the
    // processor.
    if (onSnapshotRecalled)
        onSnapshotRecalled (slot);
    refresh();
}

void CognitiveSnapshotComponent::captureClicked()
{
    // refresh can move selectedSlot to the processor's active slot while armed. Then the slots
    // differ and this click re-arms on the new slot instead of capturing the old one. For example,
    // armed on B with C becoming active: the next click arms C.
    if (captureArmed && armedSlot == selectedSlot)
    {
        const int slot = selectedSlot;
        processor.captureCognitiveSnapshot (slot);
        // The confirmation is over before the editor hears of the capture.
        disarmCapture();
        if (onSnapshotCaptured)
            onSnapshotCaptured (slot);
        refresh();
        return;
    }

    // The first click, or the selection moved since arming: arm the selected slot.
    captureArmed = true;
    armedSlot = selectedSlot;
    captureButton.setButtonText (confirmCaptureText (armedSlot));
    captureButton.setColour (juce::TextButton::buttonColourId, withAlphaByte (Palette::hotPink, 0x26));
    // If no second click comes within confirmationMs, timerCallback disarms.
    startTimer (confirmationMs);
}

void CognitiveSnapshotComponent::advancedClicked()
{
    disarmCapture();
    if (onAdvanced)
        onAdvanced();
}

void CognitiveSnapshotComponent::timerCallback()
{
    disarmCapture();
}

void CognitiveSnapshotComponent::disarmCapture()
{
    stopTimer();
    captureArmed = false;
    // -1 means not armed, so no slot matches armedSlot.
    armedSlot = -1;
    captureButton.setButtonText (idleCaptureText());
    captureButton.setColour (juce::TextButton::buttonColourId, Palette::panelSlate);
}

//==============================================================================
void CognitiveSnapshotComponent::refresh()
{
    const int active = processor.getActiveCognitiveSnapshot();
    // An active slot outside 0..3, for example one above D, leaves selectedSlot where it was.
    if (active >= 0 && active < numSlots)
        selectedSlot = active;

    const int language = languageKey();
    // The flag is consumed on every call, so a name change seen here is not reported again later.
    const bool namesMayHaveChanged = nameWatcher.consumeChange();
    if (active == shownActive && language == shownLanguage && ! namesMayHaveChanged)
        return;

    for (int i = 0; i < numSlots; ++i)
    {
        auto& button = slotButtons[(size_t) i];
        // In Portuguese the stored name is not read, since slotDisplayName ignores it.
        const auto stored = language == 1 ? juce::String() : processor.getCognitiveSnapshotName (i);
        button.setButtonText (slotButtonText (i, slotDisplayName (i, stored)));

        // The lit slot is the processor's active slot: none while a slot above D is active.
        const bool lit = i == active;
        // A toggled-on button is filled with buttonOnColourId, so both ids carry the colour.
        const auto background = lit ? withAlphaByte (Palette::mintGlow, 0x1f) : Palette::panelSlate;
        button.setColour (juce::TextButton::buttonColourId, background);
        button.setColour (juce::TextButton::buttonOnColourId, background);
        button.setColour (juce::TextButton::textColourOffId, lit ? Palette::mintGlow : Palette::mistGrey);
        // Setting the state without notification keeps this from running onClick and recalling the
        // slot again.
        button.setToggleState (lit, juce::dontSendNotification);
    }

    if (! captureArmed)
        captureButton.setButtonText (idleCaptureText());

    // The buttons repaint themselves when their text, colours or state change;
    // the card itself changes only with the language.
    if (language != shownLanguage)
        repaint();

    shownActive = active;
    shownLanguage = language;
}

void CognitiveSnapshotComponent::applyLanguage()
{
    // A switch while armed keeps the letter the button showed.
    captureButton.setButtonText (captureArmed ? confirmCaptureText (juce::jmax (armedSlot, 0)) : idleCaptureText());
    advancedButton.setButtonText (textForLanguage ("ADVANCED", "AVANÇADO"));
    helpTexts.renew();
    refresh();
}

//==============================================================================
CognitiveSnapshotComponent::Layout CognitiveSnapshotComponent::layoutFor (juce::Rectangle<int> localBounds, float scale)
{
    // Converts a design size to pixels at the panel's scale and rounds it.
    const auto R = [scale] (float x) { return juce::roundToInt (x * scale); };

    auto content = localBounds.reduced (R (12.0f));
    const int width = content.getWidth();
    content.removeFromTop (R (42.0f + 4.0f)); // the painted header
    auto bottomRow = content.removeFromBottom (R (38.0f));
    content.removeFromBottom (R (6.0f));
    auto slotRow = content;

    // The gap never drops below 2 pixels, even at small scales.
    const int gap = juce::jmax (2, R (5.0f));

    Layout out;
    // A row narrower than its three gaps leaves the first three slots empty.
    const int slotWidth = juce::jmax (0, (width - 3 * gap) / numSlots);
    for (int i = 0; i < numSlots; ++i)
    {
        const bool last = i == numSlots - 1;
        out.slots[(size_t) i] = slotRow.removeFromLeft (last ? slotRow.getWidth() : slotWidth);
        if (! last)
            slotRow.removeFromLeft (gap);
    }

    // CAPTURE takes half of the width minus the gap, and ADVANCED takes what is left. For example,
    // at width 400 that is 197 for CAPTURE and 198 for ADVANCED after the gap of 5.
    out.capture = bottomRow.removeFromLeft (juce::jlimit (0, width, (width - gap) / 2));
    bottomRow.removeFromLeft (gap);
    out.advanced = bottomRow;
    return out;
}

void CognitiveSnapshotComponent::resized()
{
    // Uses the same uiMetricsForPanel scale as paint, so the buttons line up with the painted
    // header.
    const auto layout = layoutFor (getLocalBounds(), uiMetricsForPanel (*this).scale);
    for (int i = 0; i < numSlots; ++i)
        slotButtons[(size_t) i].setBounds (layout.slots[(size_t) i]);
    captureButton.setBounds (layout.capture);
    advancedButton.setBounds (layout.advanced);
}

void CognitiveSnapshotComponent::paint (juce::Graphics& g)
{
    const auto m = uiMetricsForPanel (*this);
    // Bit 0 holds the language and the higher bits hold the scale × 10000. For example, Portuguese
    // at scale 1.5 gives 1 | (15000 << 1) = 30001.
    const juce::int64 key = (juce::int64) languageKey() | ((juce::int64) juce::roundToInt (m.scale * 10000.0f) << 1);

    staticLayer.draw (g, getLocalBounds(), key, [this, &m] (juce::Graphics& lg)
    {
        const auto bounds = getLocalBounds().toFloat();
        drawPanelCard (lg, bounds, m, Palette::hotPink, true, 0.28f);
        drawSectionHeader (lg, bounds, titleText(), m, Palette::hotPink);
    });
}
