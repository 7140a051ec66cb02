#pragma once

#include "platform/desktop_platform.h"
#include "platform/hotkey_combination.h"
#include "core/services/desktop_integration.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Ties the program to the desktop: the main window between screen and tray,
// the tray icon and its menu, the global hotkey and start at login.
class WindowsDesktopService final : public QObject,
                                    public DesktopIntegration,
                                    private WindowListener,
                                    private TrayListener
{
    Q_OBJECT

public:
    explicit WindowsDesktopService(DesktopPlatform platform);
    ~WindowsDesktopService() override;

    WindowsDesktopService(const WindowsDesktopService &) = delete;
    WindowsDesktopService &operator=(const WindowsDesktopService &) = delete;

    // Runs once: window options, tray icon and menu, hotkey, start at login.
    // Shows and focuses the window unless startMinimized.
    QCoro::Task<> initialize(QString hotkey, bool minimizeToTray, bool startMinimized);
    QCoro::Task<> showWindow();
    // Says quitRequested, releases everything and ends the event loop with code 0.
    QCoro::Task<> quit();
    QCoro::Task<> dispose();

    QCoro::Task<> setMinimizeToTray(bool value) override;
    QCoro::Task<> setOpenAtLogin(bool enabled) override;
    QCoro::Task<HotkeyStatus> registerHotkey(QString hotkey) override;

    // A line under the program's name in the tray icon's tooltip ("" for none).
    // Words the tray menu anew in the language now in force.
    void retranslate();
    void setToolTipNote(const QString &note);
    // A short notice from the tray icon; nothing while there is no icon.
    void showTrayMessage(const QString &title, const QString &text);
    // What another start of the program asks of this one: show and focus
    // the window, then quickAddRequested; never hides it.
    QCoro::Task<> showForQuickAdd();

    // The outcome of the last registerHotkey (also the one of initialize),
    // followed by what the desktop answered later.
    HotkeyStatus hotkeyStatus() const { return m_hotkeyStatus; }
    QString hotkeyTrigger() const override { return m_hotkeyTrigger; }
    // The keys that bring the window up, as the user knows them (what the
    // desktop assigned, else the text registered); "" while none works.
    QString hotkeyText() const;
    // Told of every change of status that comes after registerHotkey returned.
    using HotkeyStatusListener = std::function<void(HotkeyStatus status, const QString &trigger)>;
    void setHotkeyStatusListener(HotkeyStatusListener listener) { m_hotkeyStatusListener = std::move(listener); }
    // The main window, for the views to live in.
    QWidget *window() const;

Q_SIGNALS:
    // The tray's "Show Window" was chosen (the window is shown next).
    void showWindowRequested();
    // The window has just come up for quick entry (hotkey, tray, a second
    // start): the program puts the cursor into the title field.
    void quickAddRequested();
    // The program is about to quit.
    void quitRequested();
    // A close request has just hidden the window to the tray icon.
    void closedToTray();

public:
    static std::optional<Hotkey::Combination> _parseHotKey(const QString &text);
    static std::optional<Hotkey::Key> _logicalKeyFromString(const QString &name);

private:
    void _onHotkeyStatus(HotkeyStatus status, const QString &trigger);
    QCoro::Task<> _toggleWindow();
    void _onHotkey();
    void _bringUp();
    // Hidden where the tray icon can bring it back, else minimised: never
    // out of reach. Returns whether it was hidden.
    bool _putAway();
    QCoro::Task<> _initializeTray();
    void _updateTrayMenu();
    void _showUnlessStartMinimized(bool startMinimized);

    void onWindowClose() override;
    void onTrayIconMouseDown() override;
    void onTrayIconRightMouseDown() override;
    void onTrayMenuItemClick(const TrayMenuItem &item) override;
    void onTrayAvailabilityChanged(bool available) override;

    DesktopPlatform m_platform;

    bool _isInitialized = false;
    bool _minimizeToTray = true;
    bool _isQuitting = false;
    QString m_toolTipNote;
    bool m_trayReady = false;
    std::optional<Hotkey::Combination> _registeredHotKey;
    HotkeyStatus m_hotkeyStatus = HotkeyStatus::Invalid;
    QString m_hotkeyTrigger;
    QString m_hotkeyText;
    HotkeyStatusListener m_hotkeyStatusListener;
};

// The program's one desktop service, created with the real platform on first
// use (after the QApplication) and deleted before the QApplication goes.
WindowsDesktopService &windowsDesktopService();
