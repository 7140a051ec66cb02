#pragma once

#include <QList>
#include <QString>

struct TrayMenuItem {
    enum class Kind { Normal, Separator };

    QString key;
    QString label;
    Kind kind = Kind::Normal;

    friend bool operator==(const TrayMenuItem &, const TrayMenuItem &) = default;
};

class TrayListener
{
public:
    virtual void onTrayIconMouseDown() = 0;
    virtual void onTrayIconRightMouseDown() = 0;
    virtual void onTrayMenuItemClick(const TrayMenuItem &item) = 0;
    // A tray host came or went while the icon was up.
    virtual void onTrayAvailabilityChanged(bool available) = 0;

protected:
    ~TrayListener() = default;
};

// The icon in the notification area, with its context menu.
class TrayIcon
{
public:
    virtual ~TrayIcon() = default;

    virtual void addListener(TrayListener *listener) = 0;
    virtual void removeListener(TrayListener *listener) = 0;
    // Shows the icon (creating it when there is none) with the image at path.
    virtual void setIcon(const QString &path) = 0;
    virtual void setToolTip(const QString &toolTip) = 0;
    virtual void setContextMenu(const QList<TrayMenuItem> &items) = 0;
    // Opens the context menu at the pointer without raising the program's window.
    virtual void popUpContextMenu() = 0;
    // A short notice beside the icon (a balloon or a desktop notification).
    virtual void showMessage(const QString &title, const QString &text) = 0;
    virtual void destroy() = 0;

    // Whether a tray host is there to show the icon right now. While the
    // icon is up, the listener hears when that changes.
    virtual bool isAvailable() const = 0;
};
