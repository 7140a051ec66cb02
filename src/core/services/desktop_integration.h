#pragma once

#include <QCoroTask>
#include <QString>

// What the application notifier asks of the desktop (window behaviour, start
// at login, global hotkey). Core code depends only on this interface; the
// desktop library implements it, and tests use a recording fake.
enum class HotkeyStatus {
    Active,      // the combination is registered system-wide
    Invalid,     // the text names no accepted combination
    Refused,     // the system refused it (another program holds it)
    Unsupported, // this desktop offers no global hotkeys (no portal, or it lacks them)
    Pending,     // the desktop was asked and answers later (the shortcut portal)
};

class DesktopIntegration
{
public:
    virtual ~DesktopIntegration() = default;

    virtual QCoro::Task<> setMinimizeToTray(bool value) = 0;
    virtual QCoro::Task<> setOpenAtLogin(bool enabled) = 0;
    // Replaces the registered hotkey; tells whether the new one is in force.
    virtual QCoro::Task<HotkeyStatus> registerHotkey(QString hotkey) = 0;
    // The trigger the desktop itself assigned to the hotkey, as it describes
    // it for display; empty where the program's own combination is in force.
    virtual QString hotkeyTrigger() const { return {}; }
};
