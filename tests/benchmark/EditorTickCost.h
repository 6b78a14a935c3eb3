#pragma once

// Prints the cost of the editor's ticks and repaints at two window sizes.
void measureEditorTicks (int ticks);
