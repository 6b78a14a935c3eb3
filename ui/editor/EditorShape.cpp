/*
 * Sets the resize limits and fixed aspect ratio, then passes the current bounds back through the
 * constrainer so they conform.
 */
#include "ui/editor/EditorShape.h"

void EditorShape::applyTo (juce::AudioProcessorEditor& editor)
{
    editor.setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    if (auto* constrainer = editor.getConstrainer())
        constrainer->setFixedAspectRatio (aspectRatio);
    editor.setBoundsConstrained (editor.getBounds());
}
