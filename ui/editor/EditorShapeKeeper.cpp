/*
 * On each resize, a size the shape rejects is recorded and then corrected on a later message-loop
 * pass through the constrainer. An empty size, or the size last corrected, is skipped.
 */
#include "ui/editor/EditorShapeKeeper.h"

#include "ui/editor/EditorShape.h"

EditorShapeKeeper::EditorShapeKeeper (juce::AudioProcessorEditor& editorToKeep) : editor (editorToKeep) {}

void EditorShapeKeeper::sizeChanged()
{
    const auto size = editor.getLocalBounds();
    if (EditorShape::isAllowed (size) || size.isEmpty() || size == lastCorrectedFrom)
        return;

    lastCorrectedFrom = size;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::AudioProcessorEditor> (&editor)]
    {
        // Checked again because the editor may be gone or already resized by the time the call
        // runs.
        if (safe != nullptr && ! EditorShape::isAllowed (safe->getLocalBounds()))
            safe->setBoundsConstrained (safe->getBounds());
    });
}
