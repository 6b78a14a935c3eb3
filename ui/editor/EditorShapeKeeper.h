#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Brings the editor back to an allowed shape when a wrapper has set its size
// directly: a VST3 host may call onSize without asking checkSizeConstraint
// first, and the wrapper then sizes the editor without its constrainer. The
// correction runs after the wrapper's own resize has finished; the editor's new
// size then goes back to the host as a resize request. A size the host insists
// on after one correction is left alone rather than fought over forever.
class EditorShapeKeeper
{
public:
    explicit EditorShapeKeeper (juce::AudioProcessorEditor& editorToKeep);

    // Called from the editor's resized.
    void sizeChanged();

private:
    juce::AudioProcessorEditor& editor;
    juce::Rectangle<int> lastCorrectedFrom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorShapeKeeper)
};
