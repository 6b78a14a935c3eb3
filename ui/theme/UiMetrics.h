#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The scaled lengths every panel lays out and draws with, all made from one
// scale factor s (clamped to 0.55..2).
struct UiMetrics
{
    float scale = 1.0f;
    float outerPadding = 24.0f;
    float innerPadding = 12.0f;
    float headerHeight = 42.0f;
    float cornerRadius = 10.0f;
    float lineWidth = 1.0f;
    float gap = 12.0f;
    float chamferCut = 8.0f;
    float strokeWidth = 1.0f;
};

// Metrics of a scale factor, clamped to 0.55..2.
UiMetrics makeUiMetrics (float scale);

// The panel scale: the width of the editor the component sits in, over 1380.
// Outside an editor (a panel drawn on its own) the top-level component stands in.
UiMetrics uiMetricsFor (const juce::Component& component);

// The scale of a panel whose scale is taken as 1 when there is no width yet:
// like uiMetricsFor, but a width that is not positive counts as 1380.
UiMetrics uiMetricsForPanel (const juce::Component& component);

// The editor's own scale: min(height / 1024, width / 1536), 1 for an empty area.
UiMetrics makeEditorMetrics (juce::Rectangle<int> area);
