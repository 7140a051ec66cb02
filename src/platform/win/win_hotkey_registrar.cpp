/*
 * Registers and releases system-wide hotkeys by turning a combination into RegisterHotKey's
 * modifiers and virtual key. Win32 failures come back as a WinResult, and WM_HOTKEY messages are
 * recognised by their id.
 */
#include "platform/win/win_hotkey_registrar.h"

#include "platform/win/win_hotkey_map.h"

#include <windows.h>

namespace WinPlatform {

namespace {

WinResult lastError()
{
    const DWORD code = GetLastError();
    // A refusal without a code must still read as a refusal.
    return WinResult::failure(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE);
}

} // namespace

WinResult registerHotkey(void *window, int id, const Hotkey::Combination &combination)
{
    const WinHotkey hotkey = toWinHotkey(combination);
    if (!RegisterHotKey(static_cast<HWND>(window), id, hotkey.modifiers, hotkey.virtualKey))
        return lastError();
    return WinResult::success();
}

WinResult unregisterHotkey(void *window, int id)
{
    if (!UnregisterHotKey(static_cast<HWND>(window), id))
        return lastError();
    return WinResult::success();
}

bool isHotkeyMessage(const void *message, int id)
{
    const auto *msg = static_cast<const MSG *>(message);
    // The wParam of WM_HOTKEY carries the registered id, so a hotkey registered under 5 matches
    // only messages with wParam 5.
    return msg->message == WM_HOTKEY && msg->wParam == static_cast<WPARAM>(id);
}

} // namespace WinPlatform
