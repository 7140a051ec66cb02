#pragma once

// Hands the right to take the foreground to another process. Windows lets
// only the process the user is working with bring a window to the front; a
// second start of the program has that right and passes it to the first
// instance before asking it to show its window. Plain Win32, no Qt.

#include "platform/win/win_result.h"

#include <cstdint>

namespace WinPlatform {

// AllowSetForegroundWindow for exactly this process. The id comes from
// another process, so no id stands for "any process" (ASFW_ANY) or for
// none (0): those are refused with ERROR_INVALID_PARAMETER.
WinResult allowForegroundFor(std::uint32_t processId);

} // namespace WinPlatform
