/*
 * Declares the QSystemTrayIcon-backed tray icon. The icon is made on first need, and icon and menu
 * are held by QPointer so that a deferred deletion clears them. A timer polls tray availability
 * and reports only changes.
 */
#pragma once

#include "platform/tray_icon.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

// The tray icon through QSystemTrayIcon (XEmbed or StatusNotifierItem on
// Linux, the notification area on Windows).
class QtTrayIcon final : public QObject, public TrayIcon
{
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    void addListener(TrayListener *listener) override;
    void removeListener(TrayListener *listener) override;
    void setIcon(const QString &path) override;
    void setToolTip(const QString &toolTip) override;
    void setContextMenu(const QList<TrayMenuItem> &items) override;
    void popUpContextMenu() override;
    void showMessage(const QString &title, const QString &text) override;
    void destroy() override;
    bool isAvailable() const override;

private:
    QSystemTrayIcon *ensureIcon();
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void checkAvailability();

    QPointer<QSystemTrayIcon> m_icon;
    QPointer<QMenu> m_menu;
    // One listener is kept: adding another replaces it.
    TrayListener *m_listener = nullptr;
    QTimer m_availabilityCheck;
    // Last availability seen; set when the icon is shown and compared on each timer tick.
    bool m_available = false;
};
