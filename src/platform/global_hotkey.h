#pragma once

#include "platform/hotkey_combination.h"
#include "services/desktop_integration.h"

#include <functional>
#include <memory>

// System-wide key combinations. Registrations are told apart by the
// combination's identity.
class GlobalHotkey
{
public:
    virtual ~GlobalHotkey() = default;

    // Active when the system took the combination; Refused when another
    // program holds it; Unsupported when this desktop has no global hotkeys.
    virtual HotkeyStatus registerHotkey(const Hotkey::Combination &combination,
                                        std::function<void()> onKeyDown) = 0;
    // Releases a registration; unknown identities are ignored.
    virtual void unregisterHotkey(const Hotkey::Combination &combination) = 0;
};

// The backend of this platform (X11 on Linux, RegisterHotKey on Windows).
std::unique_ptr<GlobalHotkey> createGlobalHotkey();
