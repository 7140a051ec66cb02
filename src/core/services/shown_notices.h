#pragma once

#include <QString>

// One-time notices the program has given this user, remembered across starts
// as a flag each in the settings store, beside the settings entry (which
// holds only what the user chose).
class ShownNotices
{
public:
    // The first close that hid the window to the tray was explained.
    static inline const QString trayNotice = QStringLiteral("trayNotice");

    static bool wasShown(const QString &notice);
    // False when the store could not be written: the notice may come again.
    static bool markShown(const QString &notice);
};
