/*
 * Lets one given process take the foreground, refusing 0 and ASFW_ANY and returning the last error
 * when the call fails.
 */
#include "platform/win/win_foreground.h"

#include <windows.h>

namespace WinPlatform {

WinResult allowForegroundFor(std::uint32_t processId)
{
    if (processId == 0 || processId == ASFW_ANY)
        return WinResult::failure(ERROR_INVALID_PARAMETER);
    if (!AllowSetForegroundWindow(processId))
        return WinResult::failure(GetLastError());
    return WinResult::success();
}

} // namespace WinPlatform
