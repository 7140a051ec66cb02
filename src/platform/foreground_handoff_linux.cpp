#include "platform/foreground_handoff.h"

// X11 and Wayland desktops decide focus from the window that asks for it; no
// right passes between processes.
void allowForegroundHandoff(qint64)
{
}
