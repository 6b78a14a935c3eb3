#pragma once

// Prints how long a state that names a user's cabinet file takes to make that
// response audible in a running processor, over `rounds` changes.
void measureCustomCabinetLatency (int rounds);
