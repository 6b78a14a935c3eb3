#include "ui/editor/EditorShape.h"

bool EditorShape::isAllowed (int width, int height) noexcept
{
    if (width < minimumWidth || width > maximumWidth || height < minimumHeight || height > maximumHeight)
        return false;
    return width == juce::roundToInt (height * aspectRatio) || height == juce::roundToInt (width / aspectRatio);
}

void EditorShape::applyTo (juce::AudioProcessorEditor& editor)
{
    editor.setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    if (auto* constrainer = editor.getConstrainer())
        constrainer->setFixedAspectRatio (aspectRatio);
    editor.setBoundsConstrained (editor.getBounds());
}
