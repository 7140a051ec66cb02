#pragma once

// How a parsed hotkey looks to RegisterHotKey. Plain Win32, no Qt.

#include "platform/hotkey_combination.h"

namespace WinPlatform {

struct WinHotkey {
    unsigned int modifiers;  // MOD_CONTROL | MOD_SHIFT | MOD_ALT | MOD_WIN, always with MOD_NOREPEAT
    unsigned int virtualKey; // 'A'..'Z', '0'..'9' or VK_F1..VK_F12
};

WinHotkey toWinHotkey(const Hotkey::Combination &combination);

} // namespace WinPlatform
