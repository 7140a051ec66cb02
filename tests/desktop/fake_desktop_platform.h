/*
 * Fakes for the five platform interfaces of the desktop service. All of them write to one shared
 * Journal, held by reference, so the Journal must outlive them. Each call appends one entry, and a
 * test compares the entries added since a mark. Each fake also exposes public fields that tests
 * set to script answers or read to check state. Helpers such as requestClose, click, setAvailable,
 * choose and press act as the user or the desktop would, by calling the listener or handler the
 * service registered.
 */
#pragma once

// Recording stand-ins for the platform services of the desktop service.
// The real window, tray, key grab and autostart file are tested under Xvfb
// and in a temporary config folder; these fakes let the tests see the order
// of the service's calls (what is released after onQuit, what is shown
// before focus), which no real platform reports.

#include "platform/desktop_platform.h"

#include <QStringList>

#include <map>

// The entries are kept in call order. For example, with 3 entries, mark() returns 3; after two
// more calls, since(3) returns just those two.
struct Journal {
    QStringList entries;
    void add(const QString &entry) { entries.append(entry); }
    // The entries since a mark, for the effect of one action.
    QStringList since(qsizetype mark) const { return entries.mid(mark); }
    qsizetype mark() const { return entries.size(); }
};

class FakeWindow final : public WindowController
{
public:
    explicit FakeWindow(Journal &journal) : m_journal(journal) {}

    void initialize() override { m_journal.add(QStringLiteral("window.initialize")); }
    // readyToShow runs before this returns, so the service's show path runs inside the call
    // itself.
    void waitUntilReadyToShow(const WindowOptions &windowOptions,
                              const std::function<void()> &readyToShow) override
    {
        options = windowOptions;
        m_journal.add(QStringLiteral("window.options"));
        readyToShow();
    }
    void setPreventClose(bool value) override
    {
        preventClose = value;
        m_journal.add(QStringLiteral("window.preventClose=%1").arg(value));
    }
    void addListener(WindowListener *value) override
    {
        listener = value;
        m_journal.add(QStringLiteral("window.addListener"));
    }
    void removeListener(WindowListener *value) override
    {
        // The entry is journalled even when `value` is not the current listener.
        if (listener == value)
            listener = nullptr;
        m_journal.add(QStringLiteral("window.removeListener"));
    }
    // A minimised window counts as not visible, and only a visible window can be active.
    bool isVisible() const override { return shown && !minimized; }
    bool isActive() const override { return isVisible() && active; }
    void show() override
    {
        shown = true;
        minimized = false;
        m_journal.add(QStringLiteral("window.show"));
    }
    void focus() override
    {
        active = true;
        m_journal.add(QStringLiteral("window.focus"));
    }
    void hide() override
    {
        shown = false;
        active = false;
        m_journal.add(QStringLiteral("window.hide"));
    }
    void minimize() override
    {
        // The window stays shown but minimised, so isVisible() is false while `shown` is still
        // true.
        shown = true;
        minimized = true;
        active = false;
        m_journal.add(QStringLiteral("window.minimize"));
    }
    void destroy() override
    {
        // The listener stays set, so requestClose still reaches it after destroy.
        shown = false;
        destroyed = true;
        m_journal.add(QStringLiteral("window.destroy"));
    }
    QWidget *widget() const override { return nullptr; }

    // What the close button does.
    void requestClose()
    {
        // Without a listener nothing happens, and nothing is journalled.
        if (listener)
            listener->onWindowClose();
    }

    WindowOptions options;
    WindowListener *listener = nullptr;
    bool preventClose = false;
    bool shown = false;
    bool minimized = false;
    // Holds the keyboard (another window has not taken it since).
    bool active = false;
    bool destroyed = false;

private:
    Journal &m_journal;
};

class FakeTray final : public TrayIcon
{
public:
    explicit FakeTray(Journal &journal) : m_journal(journal) {}

    void addListener(TrayListener *value) override
    {
        listener = value;
        m_journal.add(QStringLiteral("tray.addListener"));
    }
    void removeListener(TrayListener *value) override
    {
        if (listener == value)
            listener = nullptr;
        m_journal.add(QStringLiteral("tray.removeListener"));
    }
    void setIcon(const QString &path) override
    {
        iconPath = path;
        // present is true between the first setIcon and destroy, which is how tests see whether
        // the icon is up.
        present = true;
        m_journal.add(QStringLiteral("tray.setIcon"));
    }
    void setToolTip(const QString &value) override
    {
        toolTip = value;
        m_journal.add(QStringLiteral("tray.setToolTip"));
    }
    void setContextMenu(const QList<TrayMenuItem> &items) override
    {
        menu = items;
        m_journal.add(QStringLiteral("tray.setContextMenu"));
    }
    void popUpContextMenu() override { m_journal.add(QStringLiteral("tray.popUpContextMenu")); }
    void showMessage(const QString &title, const QString &text) override
    {
        // The entry carries the title and the text, joined by '|', so a test can check both.
        m_journal.add(QStringLiteral("tray.showMessage ") + title + u'|' + text);
    }
    void destroy() override
    {
        present = false;
        m_journal.add(QStringLiteral("tray.destroy"));
    }
    bool isAvailable() const override { return available; }

    void click()
    {
        if (listener)
            listener->onTrayIconMouseDown();
    }
    void rightClick()
    {
        if (listener)
            listener->onTrayIconRightMouseDown();
    }
    // A tray host comes or goes while the icon is up.
    void setAvailable(bool value)
    {
        // Setting `available` directly changes only what isAvailable reports; this helper also
        // tells the listener.
        available = value;
        if (listener)
            listener->onTrayAvailabilityChanged(value);
    }
    void choose(const QString &key)
    {
        // Every menu item with a matching key is reported, so duplicate keys give several calls
        // and an unknown key gives none.
        for (const TrayMenuItem &item : menu) {
            if (item.key == key && listener)
                listener->onTrayMenuItemClick(item);
        }
    }

    TrayListener *listener = nullptr;
    QString iconPath;
    QString toolTip;
    QList<TrayMenuItem> menu;
    bool present = false;
    bool available = true;

private:
    Journal &m_journal;
};

class FakeHotkey final : public GlobalHotkey
{
public:
    explicit FakeHotkey(Journal &journal) : m_journal(journal) {}

    // The fake returns whatever `answer` holds, so a test can script a failed registration. A
    // handler is kept only for Active or Pending, keyed by identity; registering the same identity
    // again replaces the handler.
    HotkeyStatus registerHotkey(const Hotkey::Combination &combination,
                                std::function<void()> onKeyDown) override
    {
        m_journal.add(QStringLiteral("hotkey.register ")
                      + QString::fromStdString(Hotkey::canonicalText(combination)));
        if (answer == HotkeyStatus::Active || answer == HotkeyStatus::Pending)
            registered[combination.identity] = std::move(onKeyDown);
        return answer;
    }
    // This call is not journalled; tests call `listener` themselves to play later answers from the
    // desktop.
    void setStatusListener(StatusListener statusListener) override { listener = std::move(statusListener); }
    void unregisterHotkey(const Hotkey::Combination &combination) override
    {
        m_journal.add(QStringLiteral("hotkey.unregister ")
                      + QString::fromStdString(Hotkey::canonicalText(combination)));
        // Unregistering a combination that is not registered changes nothing, but it is still
        // journalled.
        registered.erase(combination.identity);
    }

    // The user presses every combination that is registered.
    void press()
    {
        // A copy is iterated, so handlers that register or unregister while running do not disturb
        // the loop. Handlers run in ascending identity order.
        const auto handlers = registered;
        for (const auto &[identity, handler] : handlers)
            handler();
    }

    HotkeyStatus answer = HotkeyStatus::Active;
    std::map<std::uint64_t, std::function<void()>> registered;
    // Where the service hears the desktop's later answers.
    StatusListener listener;

private:
    Journal &m_journal;
};

class FakeStartAtLogin final : public StartAtLogin
{
public:
    explicit FakeStartAtLogin(Journal &journal) : m_journal(journal) {}

    void setup(const QString &name, const QString &path) override
    {
        // The throw comes before any field or journal entry changes, so a failed setup leaves no
        // trace.
        if (failSetup)
            throw StartAtLoginError("setup failed");
        appName = name;
        executablePath = path;
        m_journal.add(QStringLiteral("startAtLogin.setup"));
    }
    void enable() override
    {
        // A failing enable or disable throws without a journal entry.
        if (failChanges)
            throw StartAtLoginError("enable failed");
        m_journal.add(QStringLiteral("startAtLogin.enable"));
    }
    void disable() override
    {
        if (failChanges)
            throw StartAtLoginError("disable failed");
        m_journal.add(QStringLiteral("startAtLogin.disable"));
    }

    QString appName;
    QString executablePath;
    bool failSetup = false;
    bool failChanges = false;

private:
    Journal &m_journal;
};

class FakeProcess final : public AppProcess
{
public:
    explicit FakeProcess(Journal &journal) : m_journal(journal) {}

    // These values are fixed, and the executable path contains a space.
    QString applicationName() const override { return QStringLiteral("KORVEL Notes"); }
    QString applicationVersion() const override { return QStringLiteral("1.5.2"); }
    QString executablePath() const override { return QStringLiteral("/opt/korvel notes/korvel-notes"); }
    // The call is only journalled; the test process keeps running.
    void exit(int code) override { m_journal.add(QStringLiteral("process.exit %1").arg(code)); }

private:
    Journal &m_journal;
};
