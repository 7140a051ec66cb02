#pragma once

#include "platform/hotkey_combination.h"
#include "core/services/desktop_integration.h"

#include <QString>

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

    // Where the desktop answers later (registerHotkey gave Pending) or
    // changes its mind (the user reassigned the shortcut), each new status
    // is reported here with the trigger the desktop assigned, as it describes
    // it (empty when it names none).
    using StatusListener = std::function<void(HotkeyStatus status, const QString &trigger)>;
    virtual void setStatusListener(StatusListener listener) { (void)listener; }
};

// The backend for the platform Qt runs on: on Linux the X11 key grab under
// X11 and the desktop's shortcut portal elsewhere (Wayland); RegisterHotKey
// on Windows.
std::unique_ptr<GlobalHotkey> createGlobalHotkey();
