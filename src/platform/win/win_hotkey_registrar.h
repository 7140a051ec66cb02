#pragma once

// System-wide hotkeys through RegisterHotKey. Plain Win32, no Qt.
//
// `window` is the HWND that receives WM_HOTKEY, or nullptr for the message
// queue of the calling thread; in that case register, release and the
// message loop must all run on that one thread. `id` tells the caller's
// registrations apart (an application uses 0x0000 to 0xBFFF).

#include "platform/hotkey_combination.h"
#include "platform/win/win_result.h"

#include <cstdint>

namespace WinPlatform {

// The error of a registration refused because the combination is held
// elsewhere, usually by another program (ERROR_HOTKEY_ALREADY_REGISTERED).
inline constexpr std::uint32_t hotkeyAlreadyRegistered = 1409;

WinResult registerHotkey(void *window, int id, const Hotkey::Combination &combination);
WinResult unregisterHotkey(void *window, int id);

// Whether a native message (a const MSG *, as a native event filter gets it)
// is a press of the hotkey registered under `id`.
bool isHotkeyMessage(const void *message, int id);

} // namespace WinPlatform
