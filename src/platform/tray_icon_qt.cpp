#include "platform/tray_icon_qt.h"

#include <QCursor>
#include <QIcon>

#include <chrono>

namespace {

// Qt tells no one when a tray host comes or goes (a panel restarted, a tray
// extension switched off), so the icon asks now and then.
constexpr std::chrono::milliseconds availabilityInterval(1500);

} // namespace

QtTrayIcon::QtTrayIcon()
{
    m_availabilityCheck.setInterval(availabilityInterval);
    connect(&m_availabilityCheck, &QTimer::timeout, this, &QtTrayIcon::checkAvailability);
}

QtTrayIcon::~QtTrayIcon()
{
    delete m_menu.data();
}

void QtTrayIcon::addListener(TrayListener *listener)
{
    m_listener = listener;
}

void QtTrayIcon::removeListener(TrayListener *listener)
{
    if (m_listener == listener)
        m_listener = nullptr;
}

void QtTrayIcon::setIcon(const QString &path)
{
    QSystemTrayIcon *icon = ensureIcon();
    icon->setIcon(QIcon(path));
    icon->show();
    m_available = isAvailable();
    m_availabilityCheck.start();
}

void QtTrayIcon::setToolTip(const QString &toolTip)
{
    ensureIcon()->setToolTip(toolTip);
}

void QtTrayIcon::setContextMenu(const QList<TrayMenuItem> &items)
{
    auto *menu = new QMenu;
    for (const TrayMenuItem &item : items) {
        if (item.kind == TrayMenuItem::Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.label);
        connect(action, &QAction::triggered, this, [this, item] {
            if (m_listener)
                m_listener->onTrayMenuItemClick(item);
        });
    }
    // Handing the menu to the icon lets every kind of tray host show it
    // (XEmbed hosts on a right click, StatusNotifierItem hosts over D-Bus).
    ensureIcon()->setContextMenu(menu);
    if (m_menu)
        m_menu->deleteLater();
    m_menu = menu;
}

void QtTrayIcon::popUpContextMenu()
{
    // Qt has usually opened it already on the same click.
    QMenu *menu = m_menu;
    if (menu && !menu->isVisible())
        menu->popup(QCursor::pos());
}

void QtTrayIcon::showMessage(const QString &title, const QString &text)
{
    if (m_icon && m_icon->isVisible())
        m_icon->showMessage(title, text, QSystemTrayIcon::Information);
}

void QtTrayIcon::destroy()
{
    m_availabilityCheck.stop();
    // Deferred: this runs from the menu's own triggered signal when Quit is chosen.
    if (m_icon) {
        m_icon->hide();
        m_icon->deleteLater();
    }
    if (m_menu)
        m_menu->deleteLater();
    m_icon = nullptr;
    m_menu = nullptr;
}

bool QtTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::checkAvailability()
{
    const bool available = isAvailable();
    if (available == m_available)
        return;
    m_available = available;
    if (m_listener)
        m_listener->onTrayAvailabilityChanged(available);
}

QSystemTrayIcon *QtTrayIcon::ensureIcon()
{
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
        if (m_menu)
            m_icon->setContextMenu(m_menu);
    }
    return m_icon;
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_listener)
        return;
    // A double click is the second press of one gesture: the first press
    // already toggled the window.
    if (reason == QSystemTrayIcon::Trigger)
        m_listener->onTrayIconMouseDown();
    else if (reason == QSystemTrayIcon::Context)
        m_listener->onTrayIconRightMouseDown();
}
