#include "ui/editor/EditorLayout.h"

#include "ui/theme/UiMetrics.h"

EditorLayout EditorLayout::forSize (int width, int height)
{
    EditorLayout l;
    const auto m = makeEditorMetrics ({ 0, 0, width, height });
    const float s = m.scale;
    const auto r = [s] (float k) { return juce::roundToInt (k * s); };
    const auto reduced = [] (juce::Rectangle<int> rect, int dx, int dy) { return rect.reduced (dx, dy); };

    l.scale = s;
    l.pad = juce::roundToInt (0.55f * m.outerPadding);
    l.gap = juce::roundToInt (0.65f * m.innerPadding);
    const int gap = l.gap;

    auto area = juce::Rectangle<int> (0, 0, juce::jmax (width, 0), juce::jmax (height, 0)).reduced (l.pad);
    const float W = (float) area.getWidth();

    // Top bar: brand zone on the left, scene box and buttons on the right, the
    // mode buttons between them.
    l.topNavigation = area.removeFromTop (r (106));
    auto inner = l.topNavigation.reduced (r (12));
    inner.removeFromLeft (juce::roundToInt (0.29f * W));
    auto right = inner.removeFromRight (juce::roundToInt (0.34f * W));
    l.tipsButton = reduced (right.removeFromRight (r (82)), r (4), r (22));
    right.removeFromRight (r (5));
    l.languageBox = reduced (right.removeFromRight (r (72)), r (3), r (22));
    right.removeFromRight (r (5));
    l.loadButton = reduced (right.removeFromRight (r (52)), r (3), r (22));
    right.removeFromRight (r (4));
    l.saveButton = reduced (right.removeFromRight (r (52)), r (3), r (22));
    right.removeFromRight (r (4));
    l.snapshotPresetBox = reduced (right, r (5), r (22));

    auto mid = reduced (inner, r (6), r (9));
    const int half = mid.getWidth() / 2;
    l.modeButtons[0] = mid.removeFromLeft (half).reduced (r (3));
    l.modeButtons[1] = mid.removeFromLeft (half).reduced (r (3));
    l.modeButtons[2] = {};

    area.removeFromTop (gap);
    l.footer = area.removeFromBottom (r (48));
    area.removeFromBottom (gap);
    l.advancedDna = area;

    auto bottom = area.removeFromBottom (r (248));
    area.removeFromBottom (gap);

    // Middle row: Bass Vision, the adaptive core, and a column of profile and tuner.
    auto middle = area;
    l.bassVision = middle.removeFromLeft (juce::roundToInt (0.27f * W));
    middle.removeFromLeft (gap);
    auto column = middle.removeFromRight (juce::roundToInt (0.34f * (float) middle.getWidth()));
    middle.removeFromRight (gap);
    l.varnifyCore = middle;

    l.tuner = column.removeFromBottom (r (94));
    column.removeFromBottom (gap);
    l.instrumentProfile = column;
    auto profile = l.instrumentProfile;
    l.learnToneButton = reduced (profile.removeFromBottom (r (72)), r (13), r (14));

    // Bottom row: the sound-controls card and the snapshot panel.
    l.cognitiveSnapshots = bottom.removeFromRight (juce::roundToInt (0.31f * W));
    bottom.removeFromRight (gap);
    l.soundControlsSection = bottom;

    auto card = l.soundControlsSection.reduced (r (14));
    card.removeFromTop (r (37));
    l.engineSelector = card.removeFromTop (r (54));
    card.removeFromTop (r (5));
    // The row is short for what a knob holds (its scale above the ring, the ring,
    // the scale's ends below it, its value box), so the knobs reach down closer
    // to the card's bottom edge and are inset only at their sides.
    card.setBottom (juce::jmax (card.getY(), l.soundControlsSection.getBottom() - r (6)));
    const int w6 = card.getWidth() / numMacros;
    for (int i = 0; i < numMacros; ++i)
    {
        auto col = i == numMacros - 1 ? card : card.removeFromLeft (w6);
        l.macroLabels[(size_t) i] = col.removeFromTop (r (19));
        l.macroSliders[(size_t) i] = col.reduced (r (2), 0);
    }
    return l;
}
