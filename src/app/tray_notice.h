#pragma once

#include <QObject>

class WindowsDesktopService;

// The first time a close hides the window to the tray, one notice from the
// tray icon says where the program went and what brings it back (the
// hotkey, when one works, and the icon). It comes once per user, not once
// per start (ShownNotices).
class TrayNotice : public QObject
{
    Q_OBJECT

public:
    explicit TrayNotice(WindowsDesktopService &desktop, QObject *parent = nullptr);

private:
    void _giveOnce();

    WindowsDesktopService &m_desktop;
    // The store may not keep the flag: in any case only once in a run.
    bool m_given = false;
};
