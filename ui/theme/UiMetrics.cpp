#include "ui/theme/UiMetrics.h"

#include <juce_audio_processors/juce_audio_processors.h>

UiMetrics makeUiMetrics (float scale)
{
    const float s = juce::jlimit (0.55f, 2.0f, std::isfinite (scale) ? scale : 1.0f);
    UiMetrics m;
    m.scale = s;
    m.outerPadding = 24.0f * s;
    m.innerPadding = 12.0f * s;
    m.headerHeight = 42.0f * s;
    m.cornerRadius = 10.0f * s;
    m.lineWidth = juce::jmax (s, 0.75f);
    m.gap = 12.0f * s;
    m.chamferCut = 8.0f * s;
    m.strokeWidth = juce::jmax (s, 0.75f);
    return m;
}

namespace
{
// Width of the editor in its own (unscaled) coordinates. A host's content scale
// and the standalone window's border live above the editor, so the editor, not
// the top-level component, is what the panels were laid out in.
int referenceWidth (const juce::Component& component)
{
    if (auto* editor = dynamic_cast<const juce::AudioProcessorEditor*> (&component))
        return editor->getWidth();
    if (auto* editor = component.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor->getWidth();
    return component.getTopLevelComponent()->getWidth();
}
} // namespace

UiMetrics uiMetricsFor (const juce::Component& component)
{
    return makeUiMetrics ((float) referenceWidth (component) / 1380.0f);
}

UiMetrics uiMetricsForPanel (const juce::Component& component)
{
    const int width = referenceWidth (component);
    return makeUiMetrics ((float) (width > 0 ? width : 1380) / 1380.0f);
}

UiMetrics makeEditorMetrics (juce::Rectangle<int> area)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return makeUiMetrics (1.0f);
    return makeUiMetrics (juce::jmin ((float) area.getHeight() / 1024.0f, (float) area.getWidth() / 1536.0f));
}
