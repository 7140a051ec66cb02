/*
 * Shows one tray message the first time the desktop service reports a close to the tray, then
 * records it in ShownNotices so that later runs skip it.
 */
#include "app/tray_notice.h"

#include "core/l10n/app_localizations.h"
#include "core/services/shown_notices.h"
#include "platform/windows_desktop_service.h"

TrayNotice::TrayNotice(WindowsDesktopService &desktop, QObject *parent)
    : QObject(parent), m_desktop(desktop)
{
    connect(&desktop, &WindowsDesktopService::closedToTray, this, &TrayNotice::_giveOnce);
}

void TrayNotice::_giveOnce()
{
    if (m_given || ShownNotices::wasShown(ShownNotices::trayNotice))
        return;
    m_given = true;
    // An empty hotkey text selects the wording without a hotkey.
    const QString hotkey = m_desktop.hotkeyText();
    m_desktop.showTrayMessage(QStringLiteral("KORVEL Notes"), hotkey.isEmpty()
                                                                  ? AppLocalizations::trayNotice()
                                                                  : AppLocalizations::trayNoticeWithHotkey(hotkey));
    ShownNotices::markShown(ShownNotices::trayNotice);
}
