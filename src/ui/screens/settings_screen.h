#pragma once

#include "core/providers/app_notifier.h"
#include "core/services/update_service.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <tuple>

class AppearanceCard;
class HotkeyRow;
class PageTitleBar;
class QLabel;
class QStackedWidget;
class SectionHeader;
class SettingsTabBar;
class SwitchRow;
class ThemeController;
class UpdateCheckSection;

// The full settings screen that the quick-add screen pushes, in three tabs:
// General (appearance, global hotkey, window behaviour), Updates (automatic
// checks, version, a manual check) and Account (connection, sign-out).
//
// It keeps no settings of its own: every control shows the notifier's state
// and every change goes to one of its operations. It re-renders in place on
// every publication, so focus and scroll position stay. Ctrl+Tab and
// Ctrl+Shift+Tab, or the arrow keys on the tab bar, change tabs; the back
// arrow and Escape close the screen.
class SettingsScreen : public QWidget
{
    Q_OBJECT

public:
    enum Tab { GeneralTab, UpdatesTab, AccountTab };

    SettingsScreen(AppNotifier &notifier, UpdateService &updates, const ThemeController &theme,
                   QWidget *parent = nullptr);

    SettingsTabBar *tabBar() const { return m_tabBar; }
    // The page of tab `tab`.
    QWidget *page(Tab tab) const;
    HotkeyRow *hotkeyRow() const { return m_hotkeyRow; }
    UpdateCheckSection *updateCheckSection() const { return m_updateCheck; }
    QLabel *versionLabel() const { return m_version; }

Q_SIGNALS:
    // The back arrow was pressed (the page stack closes the screen).
    void closeRequested();
    // Signed out: every pushed page goes.
    void closeAllRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    using Text = QString (*)();

    QWidget *_buildSettingsTab();
    QWidget *_buildUpdatesTab();
    QWidget *_buildAccountTab();
    QWidget *_buildVersionRow();
    SectionHeader *_buildSectionHeader(Text text);
    SwitchRow *_buildSwitchRow(const char *name, Text title, Text description,
                               QCoro::Task<> (AppNotifier::*operation)(bool));
    void _addShortcuts();
    void _showTab(int offset);

    void _showHotkeyDialog(const QString &currentHotkey, AppNotifier &notifier);
    QCoro::Task<QString> _getVersion();
    QCoro::Task<> _showVersion();
    QCoro::Task<> _checkForUpdates();

    void render();
    void retranslate();

    AppNotifier &m_notifier;
    UpdateService &m_updates;
    const ThemeController &m_theme;

    PageTitleBar *m_titleBar;
    SettingsTabBar *m_tabBar;
    QStackedWidget *m_pages;
    AppearanceCard *m_appearance = nullptr;
    HotkeyRow *m_hotkeyRow = nullptr;
    SwitchRow *m_openAtLogin = nullptr;
    SwitchRow *m_minimizeToTray = nullptr;
    SwitchRow *m_startMinimized = nullptr;
    SwitchRow *m_autoUpdate = nullptr;
    QLabel *m_versionTitle = nullptr;
    QLabel *m_version = nullptr;
    UpdateCheckSection *m_updateCheck = nullptr;

    // Every labelled part with the catalogue entry it shows.
    QList<QPair<SectionHeader *, Text>> m_headers;
    QList<std::tuple<SwitchRow *, Text, Text>> m_switchTexts;
};
