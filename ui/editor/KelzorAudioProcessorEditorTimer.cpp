// The interface clock: one tick refreshes every display, the mode buttons, the
// LEARN TONE button and the help balloon.
#include "ui/editor/EditorTexts.h"
#include "ui/editor/KelzorAudioProcessorEditor.h"
#include "ui/theme/Palette.h"
#include "ui/theme/UiLanguage.h"

namespace
{
constexpr juce::uint32 balloonDelayMs = 600;
constexpr float balloonMoveTolerance = 6.0f;
} // namespace

bool KelzorAudioProcessorEditor::balloonDelayHasPassed (juce::uint32 now, juce::uint32 since) noexcept
{
    // Elapsed time, not a sum: the millisecond counter wraps after 49 days.
    return (juce::uint32) (now - since) > balloonDelayMs;
}

void KelzorAudioProcessorEditor::timerCallback()
{
    // A hidden or minimised editor does nothing, and its next tick gets the
    // longest step rather than the whole pause.
    if (isShowing())
        tick();
}

void KelzorAudioProcessorEditor::tick()
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    const float dt = (float) juce::jlimit (0.0, 0.1, (now - lastTickMs) / 1000.0);
    lastTickMs = now;

    const bool storedTips = processorRef.apvts.state.getProperty ("uiTooltipsEnabled", tooltipsEnabled);
    if (storedTips != tooltipsEnabled)
        setTooltipsEnabled (storedTips, false);
    if (tooltipsEnabled)
        updateTooltipOverlay();

    // The top bar and the footer stay in view beside the DNA Lab.
    footer.refresh();
    topNavigation.refresh();
    showActiveScene();
    if (advancedVisible)
    {
        advancedDna.refresh();
    }
    else
    {
        bassVision.advanceMeters();
        varnifyCore.advanceAnimation (dt);
        instrumentProfile.refresh();
        tuner.refresh();
        engineSelector.refresh();
        cognitiveSnapshots.refresh();
    }
    updateSignalGlow();

    refreshModeButtons();
    refreshLearnToneButton();
}

void KelzorAudioProcessorEditor::showActiveScene()
{
    // A preset, a host restoring its project or a snapshot recall changes the
    // active slot behind the box's back; the box follows quietly, so nothing is recalled.
    const int active = processorRef.getActiveCognitiveSnapshot();
    if (snapshotPresetBox.getSelectedItemIndex() != active)
        selectSceneIndexQuietly (active);
}

void KelzorAudioProcessorEditor::updateSignalGlow()
{
    // Faders and knobs glow with the playing. The level is taken over only when
    // the glow would change visibly, and then exactly the sliders in view are
    // repainted: the DNA Lab's while it covers the knobs, otherwise the knobs
    // (opening or closing the lab repaints what it uncovers anyway).
    const float level = juce::jlimit (0.0f, 1.0f, (processorRef.analysis.inputLevelDb.load() + 60.0f) / 60.0f);
    const float shown = lookAndFeel.signalLevel;
    if (std::abs (level - shown) < 0.01f && (level == 0.0f) == (shown == 0.0f))
        return;

    lookAndFeel.signalLevel = level;
    if (advancedVisible)
    {
        advancedDna.repaintSliders();
    }
    else
    {
        for (auto& knob : macroSliders)
            knob.repaint();
    }
}

void KelzorAudioProcessorEditor::refreshModeButtons()
{
    const int mode = modeValue != nullptr ? (int) modeValue->load() : -1;
    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        auto& button = modeButtons[i];
        const bool active = mode == EditorTexts::modeButtons[i].modeChoice;
        const auto background = active ? withAlphaByte (Palette::mintGlow, 41) : Palette::panelSlate;
        const auto text = active ? Palette::mintGlow : Palette::steelGrey;
        if (button.findColour (juce::TextButton::buttonColourId) != background
            || button.findColour (juce::TextButton::textColourOffId) != text)
        {
            button.setColour (juce::TextButton::buttonColourId, background);
            button.setColour (juce::TextButton::textColourOffId, text);
        }
    }
}

void KelzorAudioProcessorEditor::refreshLearnToneButton()
{
    const auto& analysis = processorRef.analysis;
    const bool active = analysis.learnToneActive.load();
    const bool captured = analysis.learnedProfileReady.load();
    const int seconds = juce::jmax (0, juce::roundToInt ((1.0f - analysis.learnProgress.load()) * 30.0f));

    // What the button shows, as one number: the text is built only when it changes.
    const int key = active ? 1000 + 2 * seconds + (currentUiLanguage == 1 ? 1 : 0) : (captured ? 1 : 0);
    if (key == learnToneKey)
        return;
    learnToneKey = key;

    const juce::String text = active ? EditorTexts::pick (EditorTexts::learningPrefix)
                                           + juce::String (seconds) + "s"
                                     : juce::String (captured ? EditorTexts::profileCaptured : EditorTexts::startLearn);
    if (learnToneButton.getButtonText() != text)
        learnToneButton.setButtonText (text);
    learnToneButton.setColour (juce::TextButton::textColourOffId, active ? Palette::hotPink : Palette::mintGlow);
}

void KelzorAudioProcessorEditor::updateTooltipOverlay()
{
    const auto screenPos = juce::Desktop::getMousePosition().toFloat();
    const auto localPos = getLocalPoint (nullptr, screenPos.roundToInt());

    juce::Component* target = nullptr;
    juce::String text;
    const bool touch = juce::Desktop::getInstance().getMainMouseSource().isTouch();
    if (! touch && getLocalBounds().contains (localPos))
    {
        for (auto* c = getComponentAt (localPos); c != nullptr && c != &tooltipOverlay; c = c->getParentComponent())
        {
            if (c != this && ! isParentOf (c))
                break;
            if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
                text = client->getTooltip();
            if (text.isNotEmpty())
            {
                target = c;
                break;
            }
            if (c == this)
                break;
        }
    }

    const juce::uint32 t = juce::Time::getMillisecondCounter();
    const bool changed = target != tooltipClient.get() || text != tooltipText;
    const bool moved = screenPos.getDistanceFrom (tooltipMousePos) > balloonMoveTolerance;

    if (juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown())
    {
        tooltipOverlay.hideTip();
        tooltipMousePos = screenPos;
        tooltipChangeTime = t;
        return;
    }

    if (target == nullptr)
    {
        if (tooltipOverlay.isVisible())
            tooltipOverlay.hideTip();
        tooltipClient = nullptr;
        tooltipText = {};
        tooltipMousePos = screenPos;
        tooltipChangeTime = t;
        return;
    }

    if (changed)
    {
        if (tooltipOverlay.isVisible())
            tooltipOverlay.hideTip();
        tooltipClient = target;
        tooltipText = text;
        tooltipMousePos = screenPos;
        tooltipChangeTime = t;
        return;
    }
    if (moved)
    {
        if (tooltipOverlay.isVisible())
            return;
        tooltipMousePos = screenPos;
        tooltipChangeTime = t;
    }
    if (! tooltipOverlay.isVisible() && balloonDelayHasPassed (t, tooltipChangeTime))
        tooltipOverlay.showTip (tooltipText, localPos, getLocalBounds());
}
