#pragma once

#include <X11/Xlib.h>

// The framework asks the X server for the window-manager atoms it decorates its
// windows with only if they already exist, and then passes a missing one (0) to
// the server, which refuses it and ends the process. A bare virtual display runs
// no window manager to create them, so a test that puts a real window on the
// desktop creates them first, on a connection held open for the whole process
// (a server that loses its last client forgets its atoms).
namespace desktop_windows
{
inline bool prepare()
{
    static Display* const display = []
    {
        auto* d = XOpenDisplay (nullptr);
        if (d == nullptr)
            return d;
        const char* const names[] = {
            "KWM_WIN_DECORATION", "WM_CHANGE_STATE", "WM_DELETE_WINDOW", "WM_PROTOCOLS", "WM_STATE", "WM_TAKE_FOCUS",
            "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS",
            "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE",
            "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WORKAREA", "_WIN_HINTS",
            "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE",
            "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE",
        };
        for (auto* name : names)
            XInternAtom (d, name, False);
        XSync (d, False);
        return d;
    }();
    return display != nullptr;
}
} // namespace desktop_windows
