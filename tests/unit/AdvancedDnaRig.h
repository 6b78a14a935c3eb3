#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "HostEditRecorder.h"
#include "support/CustomCabinetWaits.h"
#include "engine/KelzorAudioProcessor.h"
#include "ui/editor/EditorLayout.h"
#include "ui/panels/AdvancedDnaComponent.h"
#include "ui/theme/KelzorLookAndFeel.h"

// A DNA Lab inside a bare editor of a chosen size, placed where the real editor
// puts it, so that its scale is the editor's width over 1380.
namespace dna_test
{
class BareEditor : public juce::AudioProcessorEditor
{
public:
    BareEditor (juce::AudioProcessor& p, int width, int height) : juce::AudioProcessorEditor (p) { setSize (width, height); }
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BareEditor)
};

struct Rig
{
    explicit Rig (int width = 1380, int height = 900)
        : editor (processor, width, height)
    {
        editor.setLookAndFeel (&lookAndFeel);
        editor.addAndMakeVisible (panel);
        panel.setBounds (EditorLayout::forSize (width, height).advancedDna);
    }
    ~Rig() { editor.setLookAndFeel (nullptr); }

    float plain (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }

    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.apvts.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    KelzorAudioProcessor processor;
    KelzorLookAndFeel lookAndFeel;
    BareEditor editor;
    AdvancedDnaComponent panel { processor };
};

// The host's view plus the announcements that non-parameter state changed.
struct HostView : HostEditRecorder
{
    using HostEditRecorder::HostEditRecorder;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        nonParameterChanges += details.nonParameterStateChanged ? 1 : 0;
    }
    int nonParameterChanges = 0;
};

inline void pumpMessages (int milliseconds = 40)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// A chosen file is decoded on the engine's loader thread and accepted on the
// message thread: pumps the message loop until the panel knows how it ended.
inline bool waitForChosenFile (AdvancedDnaComponent& panel)
{
    return custom_cabinet::waitUntil ([&] { return panel.getLoadState() != AdvancedDnaComponent::LoadState::decoding; }, true);
}
} // namespace dna_test
