/*
 * Connects the main window, tray icon, global hotkey and start-at-login entry through the platform
 * objects held in m_platform, and hears back from them as their WindowListener and TrayListener.
 * initialize puts the window up first, waits for its first frame, then sets up tray, hotkey and
 * start-at-login; dispose releases the hotkey and tray and drops the listeners. Close requests,
 * tray clicks, menu items and hotkey presses all end in _bringUp, _putAway or quit, and _putAway
 * hides the window only when a tray can bring it back. The flags _isQuitting, _isInitialized and
 * m_trayReady decide what late callbacks may still do.
 */
#include "platform/windows_desktop_service.h"

#include "core/l10n/app_localizations.h"
#include "core/services/ignoring_failure.h"

#include <QCoreApplication>

namespace {

const QString windowTitle = QStringLiteral("KORVEL Notes");
const QString trayIconPath = QStringLiteral(":/assets/icon.ico");

const QString showWindowKey = QStringLiteral("show_window");
const QString quickAddKey = QStringLiteral("quick_add");
const QString quitKey = QStringLiteral("quit");

} // namespace

WindowsDesktopService::WindowsDesktopService(DesktopPlatform platform)
    : m_platform(std::move(platform))
{
    // Set in the constructor so that status changes the desktop reports at any later time reach
    // _onHotkeyStatus; the callback holds this, which owns the hotkey object.
    m_platform.hotkey->setStatusListener(
        [this](HotkeyStatus status, const QString &trigger) { _onHotkeyStatus(status, trigger); });
}

void WindowsDesktopService::retranslate()
{
    if (m_trayReady)
        _updateTrayMenu();
}

void WindowsDesktopService::_onHotkeyStatus(HotkeyStatus status, const QString &trigger)
{
    m_hotkeyStatus = status;
    // A trigger is kept only while Active, so hotkeyText falls back to the registered text or
    // returns empty otherwise.
    m_hotkeyTrigger = status == HotkeyStatus::Active ? trigger : QString();
    if (m_hotkeyStatusListener)
        m_hotkeyStatusListener(m_hotkeyStatus, m_hotkeyTrigger);
}

// The platform objects let go of their grabs, windows and icons as they go.
WindowsDesktopService::~WindowsDesktopService() = default;

QCoro::Task<> WindowsDesktopService::initialize(QString hotkey, bool minimizeToTray, bool startMinimized)
{
    // Only a run that reaches its end sets _isInitialized, and dispose clears it again.
    if (_isInitialized)
        co_return;
    _minimizeToTray = minimizeToTray;

    WindowController &window = *m_platform.window;
    window.initialize();
    window.waitUntilReadyToShow(
        WindowOptions{
            .title = windowTitle,
            .size = QSize(450, 650),
            .minimumSize = QSize(400, 500),
            .centered = true,
            .skipTaskbar = false,
        },
        [this, startMinimized] { _showUnlessStartMinimized(startMinimized); });
    // With minimize to tray the window holds the close back and onWindowClose hides it; without it
    // the close goes through and onWindowClose quits.
    window.setPreventClose(minimizeToTray);
    window.addListener(this);
    // The window first: the rest is not needed for its first frame.
    co_await window.waitForFirstFrame();
    // Closed while its first frame was awaited: nothing more to put up.
    if (_isQuitting)
        co_return;

    co_await _initializeTray();
    co_await registerHotkey(hotkey);

    // Only hands over name and path; enabling or disabling the entry waits for setOpenAtLogin.
    m_platform.startAtLogin->setup(m_platform.process->applicationName(),
                                   m_platform.process->executablePath());
    _isInitialized = true;
}

void WindowsDesktopService::_showUnlessStartMinimized(bool startMinimized)
{
    WindowController &window = *m_platform.window;
    // Three cases: not startMinimized shows and focuses; startMinimized with a tray stays hidden;
    // startMinimized without a tray goes to the taskbar minimised.
    if (!startMinimized) {
        window.show();
        window.focus();
    } else if (!m_platform.tray->isAvailable()) {
        // Without a tray host a hidden window could not be reached: start on
        // the taskbar instead.
        window.minimize();
    }
}

QCoro::Task<> WindowsDesktopService::showWindow()
{
    m_platform.window->show();
    m_platform.window->focus();
    co_return;
}

QCoro::Task<> WindowsDesktopService::showForQuickAdd()
{
    co_await showWindow();
    emit quickAddRequested();
}

QCoro::Task<> WindowsDesktopService::quit()
{
    // Set before anything else so that a close arriving during quitRequested or dispose destroys
    // the window, and a lost tray no longer minimises it.
    _isQuitting = true;
    emit quitRequested();
    co_await dispose();
    // Runs after dispose, once hotkey and tray are released.
    m_platform.process->exit(0);
}

QCoro::Task<> WindowsDesktopService::dispose()
{
    // Returns before touching anything unless initialize finished, for example when the window
    // closed while its first frame was awaited.
    if (!_isInitialized)
        co_return;
    if (_registeredHotKey)
        m_platform.hotkey->unregisterHotkey(*_registeredHotKey);
    m_platform.tray->removeListener(this);
    m_platform.window->removeListener(this);
    m_platform.tray->destroy();
    m_trayReady = false;
    _isInitialized = false;
}

QCoro::Task<> WindowsDesktopService::setMinimizeToTray(bool value)
{
    _minimizeToTray = value;
    m_platform.window->setPreventClose(value);
    co_return;
}

QCoro::Task<> WindowsDesktopService::setOpenAtLogin(bool enabled)
{
    if (enabled)
        m_platform.startAtLogin->enable();
    else
        m_platform.startAtLogin->disable();
    co_return;
}

QCoro::Task<HotkeyStatus> WindowsDesktopService::registerHotkey(QString hotkey)
{
    // The old combination is released before a new one is tried, so at most one is held; on
    // failure none is.
    if (_registeredHotKey) {
        m_platform.hotkey->unregisterHotkey(*_registeredHotKey);
        _registeredHotKey.reset();
    }
    m_hotkeyTrigger.clear();
    m_hotkeyText = hotkey.trimmed();
    std::optional<Hotkey::Combination> combination = _parseHotKey(hotkey);
    if (!combination) {
        m_hotkeyStatus = HotkeyStatus::Invalid;
        co_return m_hotkeyStatus;
    }
    // The callback holds this; dispose unregisters the combination, so it stops firing before the
    // service goes.
    m_hotkeyStatus = m_platform.hotkey->registerHotkey(*combination, [this] { _onHotkey(); });
    // Only a combination the system took (or is still deciding on) is ours
    // to release later.
    if (m_hotkeyStatus == HotkeyStatus::Active || m_hotkeyStatus == HotkeyStatus::Pending)
        _registeredHotKey = std::move(combination);
    co_return m_hotkeyStatus;
}

std::optional<Hotkey::Combination> WindowsDesktopService::_parseHotKey(const QString &text)
{
    return Hotkey::parseHotKey(text.toStdString());
}

std::optional<Hotkey::Key> WindowsDesktopService::_logicalKeyFromString(const QString &name)
{
    return Hotkey::logicalKeyFromString(name.toStdString());
}

QString WindowsDesktopService::hotkeyText() const
{
    if (m_hotkeyStatus != HotkeyStatus::Active)
        return {};
    // With status Active and the desktop reporting "Ctrl+Alt+N", that is shown; with an empty
    // trigger, the trimmed registered text.
    return m_hotkeyTrigger.isEmpty() ? m_hotkeyText : m_hotkeyTrigger;
}

QWidget *WindowsDesktopService::window() const
{
    return m_platform.window->widget();
}

QCoro::Task<> WindowsDesktopService::_toggleWindow()
{
    // Unlike the hotkey, a tray click hides any visible window, even one the user is not working
    // in.
    if (m_platform.window->isVisible())
        m_platform.window->hide();
    else
        _bringUp();
    co_return;
}

// The hotkey puts away only the window the user is working in; one that is
// covered, behind others or minimised comes forward instead.
void WindowsDesktopService::_onHotkey()
{
    if (m_platform.window->isActive())
        _putAway();
    else
        _bringUp();
}

void WindowsDesktopService::_bringUp()
{
    m_platform.window->show();
    m_platform.window->focus();
    emit quickAddRequested();
}

bool WindowsDesktopService::_putAway()
{
    WindowController &window = *m_platform.window;
    // Hidden only where the tray icon can bring it back; otherwise minimised so it stays on the
    // taskbar.
    if (m_platform.tray->isAvailable()) {
        window.hide();
        return true;
    }
    window.minimize();
    return false;
}

void WindowsDesktopService::showTrayMessage(const QString &title, const QString &text)
{
    if (m_trayReady)
        m_platform.tray->showMessage(title, text);
}

void WindowsDesktopService::setToolTipNote(const QString &note)
{
    m_toolTipNote = note;
    // The note is stored even before the tray exists; _initializeTray applies it then. A note "3
    // waiting" gives "KORVEL Notes" and "3 waiting" on two lines.
    if (m_trayReady)
        m_platform.tray->setToolTip(note.isEmpty() ? windowTitle : windowTitle + u'\n' + note);
}

QCoro::Task<> WindowsDesktopService::_initializeTray()
{
    m_platform.tray->addListener(this);
    m_platform.tray->setIcon(trayIconPath);
    // Set here so retranslate, setToolTipNote and showTrayMessage start reaching the icon from now
    // on.
    m_trayReady = true;
    m_platform.tray->setToolTip(m_toolTipNote.isEmpty() ? windowTitle : windowTitle + u'\n' + m_toolTipNote);
    _updateTrayMenu();
    co_return;
}

void WindowsDesktopService::_updateTrayMenu()
{
    using Kind = TrayMenuItem::Kind;
    // The separator's empty key matches none of the keys onTrayMenuItemClick looks for, so
    // choosing it does nothing.
    m_platform.tray->setContextMenu({
        {showWindowKey, AppLocalizations::trayShowWindow(), Kind::Normal},
        {quickAddKey, AppLocalizations::trayQuickAdd(), Kind::Normal},
        {QString(), QString(), Kind::Separator},
        {quitKey, AppLocalizations::trayQuit(), Kind::Normal},
    });
}

void WindowsDesktopService::onWindowClose()
{
    WindowController &window = *m_platform.window;
    // While quitting the close must go through, so the window is destroyed; with minimize to tray
    // closedToTray is emitted only when the window was really hidden, not minimised.
    if (_isQuitting) {
        window.destroy();
    } else if (_minimizeToTray) {
        if (_putAway())
            emit closedToTray();
    } else {
        ignoringFailure(quit());
    }
}

void WindowsDesktopService::onTrayIconMouseDown()
{
    ignoringFailure(_toggleWindow());
}

void WindowsDesktopService::onTrayAvailabilityChanged(bool available)
{
    // The tray host went while the window was hidden in it: back to the
    // taskbar, where it can be found again.
    WindowController &window = *m_platform.window;
    // Only a window that is hidden and not being quit is moved; a visible one is already
    // reachable.
    if (!available && !_isQuitting && !window.isVisible())
        window.minimize();
}

void WindowsDesktopService::onTrayIconRightMouseDown()
{
    m_platform.tray->popUpContextMenu();
}

void WindowsDesktopService::onTrayMenuItemClick(const TrayMenuItem &item)
{
    if (item.key == showWindowKey) {
        // Emitted before the window shows, while the quick-add item emits after it.
        emit showWindowRequested();
        ignoringFailure(showWindow());
    } else if (item.key == quickAddKey) {
        ignoringFailure(showWindow());
        emit quickAddRequested();
    } else if (item.key == quitKey) {
        ignoringFailure(quit());
    }
}

WindowsDesktopService &windowsDesktopService()
{
    // Kept on the heap so its deletion is tied to the post routine below rather than to static
    // destruction after QApplication is gone.
    static WindowsDesktopService *instance = nullptr;
    if (!instance) {
        instance = new WindowsDesktopService(DesktopPlatform::native());
        // Post routines run at the start of ~QApplication, while widgets and
        // the tray can still be released.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}
