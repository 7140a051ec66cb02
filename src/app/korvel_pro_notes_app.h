#pragma once

#include "app/app_services.h"
#include "core/providers/app_state.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>

class AppNavigator;
class LanguageManager;
class PageStack;

// The program's outermost view, filling the main window: one page stack
// (the program's navigator) whose base is the screen chooser, in the theme
// and the language that the state asks for. Once built it has the stored
// settings loaded into the state; while it lives it keeps the avatar loader
// signed in to the state's server; when it goes it releases the desktop and
// update services.
//
// The theme and the language of the stored settings are given to the
// constructor and are in force before any screen is built, so the first
// frame already shows them. The state starts with "auto" for both and
// receives the stored values through loadSettings; the view follows only
// changes of the state's values, so that moment shows no other look.
class KorvelProNotesApp : public QWidget
{
    Q_OBJECT

public:
    KorvelProNotesApp(AppServices services, const QString &storedTheme, const QString &storedLocale,
                      QWidget *parent = nullptr);
    ~KorvelProNotesApp() override;

    PageStack *pages() const { return m_pages; }
    AppNavigator *appNavigator() const { return m_navigator; }
    // The language code in force ("en", "de", ...).
    QString language() const;

    // For the hotkey, the tray and a second start: the quick-add screen in
    // front of whatever page or sheet is open with the cursor in its title
    // field, keeping what was typed; nothing while no quick-add screen exists.
    void showForQuickAdd();

private:
    // Ctrl+Q anywhere in the window, and the account menu's Quit.
    void _offerQuit();
    void _followState(const AppState &state, AppState::Changes changed);
    void _followLook(const AppState &state, AppState::Changes changed);
    void _followSignIn(const AppState &state);
    QCoro::Task<> _signInAvatars(QString serverUrl, quint64 ticket);

    AppServices m_services;
    std::unique_ptr<LanguageManager> m_languages;
    PageStack *m_pages = nullptr;
    AppNavigator *m_navigator = nullptr;

    // The state's values at the last publication seen.

    // The server the avatar loader was last told about ("" for none).
    QString m_avatarServer;
    bool m_avatarAuthSet = false;
    quint64 m_avatarTicket = 0;
};
