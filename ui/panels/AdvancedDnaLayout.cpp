#include "ui/panels/AdvancedDnaLayout.h"

#include "ui/theme/UiMetrics.h"

namespace
{
// A cell of a grid whose last column and last row reach the far edges of `area`.
juce::Rectangle<int> gridCell (juce::Rectangle<int> area, int column, int row, int columns, int rows,
                               int cellWidth, int cellHeight)
{
    const int x = area.getX() + column * cellWidth;
    const int y = area.getY() + row * cellHeight;
    const int w = column == columns - 1 ? area.getRight() - x : cellWidth;
    const int h = row == rows - 1 ? area.getBottom() - y : cellHeight;
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

// The caption on top of a fader cell, the fader below it.
AdvancedDnaLayout::FaderPlace faderPlace (juce::Rectangle<int> cell, int captionHeight)
{
    AdvancedDnaLayout::FaderPlace place;
    place.cell = cell;
    place.caption = cell.removeFromTop (captionHeight);
    place.fader = cell;
    return place;
}
} // namespace

AdvancedDnaLayout AdvancedDnaLayout::forBounds (juce::Rectangle<int> bounds, float scale)
{
    AdvancedDnaLayout l;
    const float s = makeUiMetrics (scale).scale;
    const auto R = [s] (float length) { return juce::roundToInt (length * s); };

    l.scale = s;
    l.pad = juce::jmax (6, R (12.0f));
    l.gap = juce::jmax (4, R (8.0f));

    // Every removeFrom... below takes at most what is still there.
    auto content = bounds.withSize (juce::jmax (0, bounds.getWidth()), juce::jmax (0, bounds.getHeight())).reduced (l.pad);

    // Top bar, filled from its right end; its left part stays free for the card's header.
    auto bar = content.removeFromTop (R (48.0f));
    const int inset = R (7.0f);
    l.closeButton = bar.removeFromRight (R (82.0f)).reduced (0, inset);
    bar.removeFromRight (l.gap);
    // Wide enough for the refusal text in either language on one line at scale 1.
    l.loadWavButton = bar.removeFromRight (R (112.0f)).reduced (0, inset);
    bar.removeFromRight (l.gap);
    l.cabTypeBox = bar.removeFromRight (R (150.0f)).reduced (0, inset);
    l.cabTypeLabel = bar.removeFromRight (R (65.0f));
    bar.removeFromRight (l.gap);
    l.dnaTypeBox = bar.removeFromRight (R (190.0f)).reduced (0, inset);
    l.dnaTypeLabel = bar.removeFromRight (R (92.0f));

    content.removeFromTop (l.gap);
    const float rest = (float) content.getHeight();
    l.modulesArea = content.removeFromTop (juce::roundToInt (juce::jmax (188.0f * s, juce::jmin (292.0f * s, 0.46f * rest))));
    content.removeFromTop (l.gap);

    const int lowerWidth = content.getWidth();
    l.conditioningArea = content.removeFromLeft (juce::jmin (lowerWidth, juce::roundToInt (0.6f * (float) lowerWidth)));
    content.removeFromLeft (l.gap);
    l.eqArea = content;

    // Modules: one row of seven where the card is wide enough, else two rows of four.
    {
        auto inner = l.modulesArea.reduced (l.pad);
        inner.removeFromTop (R (45.0f));
        l.moduleColumns = inner.getWidth() >= R (1060.0f) ? 7 : 4;
        l.moduleRows = l.moduleColumns == 7 ? 1 : 2;
        const int cellWidth = inner.getWidth() / l.moduleColumns;
        const int cellHeight = inner.getHeight() / l.moduleRows;
        for (int k = 0; k < numModules; ++k)
        {
            auto cell = gridCell (inner, k % l.moduleColumns, k / l.moduleColumns, l.moduleColumns, l.moduleRows,
                                  cellWidth, cellHeight).reduced (R (5.0f));
            auto& place = l.modules[(size_t) k];
            place.cell = cell;
            place.moduleSwitch = cell.removeFromTop (R (31.0f));
            place.caption = cell.removeFromTop (R (16.0f));
            place.knob = cell.reduced (R (2.0f));
        }
    }

    // Conditioning: four rows of two faders above the octave row.
    {
        auto inner = l.conditioningArea.reduced (l.pad);
        inner.removeFromTop (R (46.0f));
        auto octaveRow = inner.removeFromBottom (R (34.0f));
        l.octaveLabel = octaveRow.removeFromLeft (R (98.0f));
        l.octaveBox = octaveRow;
        inner.removeFromBottom (R (4.0f));

        const int rowHeight = inner.getHeight() / 4;
        const int leftWidth = inner.getWidth() / 2;
        for (int k = 0; k < numConditioning; ++k)
        {
            const int column = k % 2;
            const juce::Rectangle<int> cell (inner.getX() + (column == 0 ? 0 : leftWidth),
                                             inner.getY() + (k / 2) * rowHeight,
                                             column == 0 ? leftWidth : inner.getWidth() - leftWidth,
                                             rowHeight);
            l.conditioning[(size_t) k] = faderPlace (cell.reduced (R (6.0f), R (2.0f)), R (15.0f));
        }
    }

    // EQ: five columns side by side.
    {
        auto inner = l.eqArea.reduced (l.pad);
        inner.removeFromTop (R (46.0f));
        const int columnWidth = inner.getWidth() / numEqBands;
        for (int k = 0; k < numEqBands; ++k)
        {
            const auto column = gridCell (inner, k, 0, numEqBands, 1, columnWidth, inner.getHeight());
            l.eq[(size_t) k] = faderPlace (column.reduced (R (2.0f), 0), R (23.0f));
        }
    }
    return l;
}
