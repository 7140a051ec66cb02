/*
 * Grants the given process the right to take the foreground; a failure is only logged with its
 * error code.
 */
#include "platform/foreground_handoff.h"

#include "platform/win/win_foreground.h"

#include <QDebug>

#include <cstdint>

void allowForegroundHandoff(qint64 processId)
{
    const WinPlatform::WinResult result = WinPlatform::allowForegroundFor(static_cast<std::uint32_t>(processId));
    if (!result.ok)
        qWarning("Could not let the running instance take the foreground (error %u)", unsigned(result.error));
}
