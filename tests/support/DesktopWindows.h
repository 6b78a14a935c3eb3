#pragma once

// The framework asks the X server for the window-manager atoms it decorates its
// windows with only if they already exist, and then passes a missing one (0) to
// the server, which refuses it and ends the process. A bare virtual display runs
// no window manager to create them, so the test programs call this at the very
// start, before the framework connects and looks the atoms up once for good: it
// creates them on a connection held open for the whole process (a server that
// loses its last client forgets its atoms). Returns false when there is no display.
namespace desktop_windows
{
bool prepare();
} // namespace desktop_windows
