#pragma once

// Prints the adaptive-core panel's paint cost at its sizes in the smallest,
// initial and largest editor, with the bass riff playing.
void measureVarnifyCorePaint();
