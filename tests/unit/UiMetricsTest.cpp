/*
 * Tests how interface metrics follow the scale. makeUiMetrics multiplies fixed base sizes by a
 * scale clamped to 0.55 to 2, with the line and stroke widths held at no less than 0.75.
 * uiMetricsFor divides the top-level width by 1380, or uses the editor's own width when there is
 * an AudioProcessorEditor above the component, and ignores any transform or wrapper window.
 * uiMetricsForPanel treats a width of zero as scale 1. makeEditorMetrics fits both sides of the
 * area against 1536 × 1024.
 */
#include <gtest/gtest.h>

#include "engine/KelzorAudioProcessor.h"
#include "ui/theme/UiMetrics.h"

namespace
{
// Checks the nine fields in a fixed order; a failure names the index of the field that differs.
void expectMetrics (const UiMetrics& m, std::array<float, 9> expected)
{
    const float fields[] = { m.scale, m.outerPadding, m.innerPadding, m.headerHeight, m.cornerRadius,
                             m.lineWidth, m.gap, m.chamferCut, m.strokeWidth };
    for (size_t i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ (fields[i], expected[i]) << "field " << i;
}

// A bare editor: the metrics only look for the class.
struct BareEditor : juce::AudioProcessorEditor
{
    // The bare minimum needed to create an editor.
    explicit BareEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
};
} // namespace

TEST (UiMetrics, FieldsFollowTheClampedScale)
{
    // Base values at scale 1. 0.3 clamps to 0.55, giving for example 24 × 0.55 = 13.2 and 42 ×
    // 0.55 = 23.1, while line and stroke widths stay at 0.75; 3.0 clamps to 2 and doubles the base
    // values.
    expectMetrics (makeUiMetrics (1.0f), { 1, 24, 12, 42, 10, 1, 12, 8, 1 });
    expectMetrics (makeUiMetrics (0.3f), { 0.55f, 13.2f, 6.6f, 23.1f, 5.5f, 0.75f, 6.6f, 4.4f, 0.75f });
    expectMetrics (makeUiMetrics (3.0f), { 2, 48, 24, 84, 20, 2, 24, 16, 2 });
    expectMetrics (makeUiMetrics (0.8f), { 0.8f, 19.2f, 9.6f, 33.6f, 8.0f, 0.8f, 9.6f, 6.4f, 0.8f });
    // 0.6 lies within range, but 0.6 is below the 0.75 floor for lineWidth.
    EXPECT_FLOAT_EQ (makeUiMetrics (0.6f).lineWidth, 0.75f);
}

TEST (UiMetrics, PanelScaleFollowsTheTopLevelWidth)
{
    // Scale is width / 1380, clamped: 690 gives 0.5, raised to 0.55; 1035 gives 0.75; 2760 gives
    // 2; 0 gives 0.55.
    const std::pair<int, float> cases[] = { { 690, 0.55f }, { 1380, 1.0f }, { 2760, 2.0f }, { 1035, 0.75f }, { 0, 0.55f } };
    for (const auto& [width, scale] : cases)
    {
        // The child is nested two levels deep, so the scale comes from the top level rather than
        // from the 300-wide middle component.
        juce::Component top, middle, child;
        top.setSize (width, 600);
        top.addAndMakeVisible (middle);
        middle.setBounds (10, 10, 300, 300);
        middle.addAndMakeVisible (child);
        child.setBounds (0, 0, 100, 50);
        EXPECT_FLOAT_EQ (uiMetricsFor (child).scale, scale) << width;
    }

    juce::Component alone;
    alone.setSize (2070, 40);
    // 2070 / 1380 = 1.5.
    EXPECT_FLOAT_EQ (uiMetricsFor (alone).scale, 1.5f) << "a component on its own is its own top level";
}

TEST (UiMetrics, PanelScaleUsesTheEditorNotTheWindowAroundIt)
{
    KelzorAudioProcessor processor;
    juce::Component window;
    // The window's width would give about 2.0, so a scale of 1.0 below shows that the editor's
    // width is used instead.
    window.setSize (2768, 1800); // a wrapper window with a border around a scaled editor
    BareEditor editor (processor);
    editor.setSize (1380, 900);
    // The editor's 2× transform must not change the scale either; only its untransformed width of
    // 1380 counts.
    editor.setTransform (juce::AffineTransform::scale (2.0f).translated (4.0f, 0.0f));
    window.addAndMakeVisible (editor);
    juce::Component panel, child;
    editor.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 690, 400);
    panel.addAndMakeVisible (child);
    child.setBounds (0, 0, 50, 50);

    EXPECT_FLOAT_EQ (uiMetricsFor (child).scale, 1.0f);
    EXPECT_FLOAT_EQ (uiMetricsFor (panel).scale, 1.0f);
    EXPECT_FLOAT_EQ (uiMetricsFor (editor).scale, 1.0f);

    // 2070 / 1380 = 1.5, and the child follows the editor at once.
    editor.setSize (2070, 900);
    EXPECT_FLOAT_EQ (uiMetricsFor (child).scale, 1.5f);
}

TEST (UiMetrics, PanelVariantTakesNoWidthAsScaleOne)
{
    juce::Component top, child;
    top.addAndMakeVisible (child);
    // With a zero-width top level the panel variant gives 1.0, while uiMetricsFor clamps 0 / 1380
    // up to 0.55.
    EXPECT_FLOAT_EQ (uiMetricsForPanel (child).scale, 1.0f);
    EXPECT_FLOAT_EQ (uiMetricsFor (child).scale, 0.55f);
    top.setSize (690, 100);
    EXPECT_FLOAT_EQ (uiMetricsForPanel (child).scale, 0.55f);
    top.setSize (2760, 100);
    EXPECT_FLOAT_EQ (uiMetricsForPanel (child).scale, 2.0f);
}

TEST (UiMetrics, EditorScaleFitsBothSides)
{
    // Scale is the smaller of w / 1536 and h / 1024, clamped: for 1380 × 900 that is min(0.898,
    // 0.87890625). An empty, zero-high or negative area gives 1.0; 600 × 400 clamps up to 0.55;
    // 6000 × 4000 clamps down to 2; 3072 × 1024 is limited by its height to 1.0.
    const std::pair<juce::Rectangle<int>, float> cases[] = {
        { { 0, 0, 1536, 1024 }, 1.0f }, { { 0, 0, 1380, 900 }, 0.87890625f }, { {}, 1.0f },
        { { 0, 0, 1536, 0 }, 1.0f }, { { 0, 0, -10, 500 }, 1.0f }, { { 0, 0, 600, 400 }, 0.55f },
        { { 0, 0, 6000, 4000 }, 2.0f }, { { 0, 0, 3072, 1024 }, 1.0f },
    };
    for (const auto& [area, scale] : cases)
        EXPECT_FLOAT_EQ (makeEditorMetrics (area).scale, scale) << area.toString();
}
