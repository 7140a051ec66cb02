#pragma once

#include <QtGlobal>

// Lets the running instance with this process id bring its window to the
// front when this process asks it to. Windows grants that only to the
// process the user is working with, which is the second start, not the
// running instance. A failure only means the window may not come forward.
void allowForegroundHandoff(qint64 processId);
