#pragma once

#include "ui/screens/main_screen.h"

#include <QWidget>

#include <memory>

class AppState;
class AvatarLoader;
class ThemeController;
class UpdateService;
class UrlLauncher;

// Shows the screen that the sign-in state calls for: the login screen while
// no one is signed in, the selection screen while no board is chosen, the
// quick-add screen otherwise. A screen is built only when that choice
// changes; every other publication re-renders the screen in place, so what
// the user typed survives reloads and the quick-add screen stays one object
// for as long as a board stays chosen.
class AppNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Screen { Login, Select, QuickAdd };
    Q_ENUM(Screen)

    // Which screen a state calls for.
    static Screen screenFor(const AppState &state);

    // Builds every screen and page on these services.
    AppNavigator(AppNotifier &notifier, UpdateService &updates, const ThemeController &theme,
                 AvatarLoader &avatars, std::shared_ptr<UrlLauncher> urls, QWidget *parent = nullptr);
    ~AppNavigator() override;

    Screen currentKind() const { return m_kind; }
    QWidget *currentScreen() const { return m_screen; }

Q_SIGNALS:
    // Another kind of screen has just replaced the previous one.
    void screenChanged(AppNavigator::Screen screen);
    // The current screen asks for a page over it; the root view opens it.
    void pageRequested(QWidget *page);
    // The user chose Quit on the current screen.
    void quitRequested();

private:
    void follow(const AppState &state);
    void replaceScreen(Screen kind);
    QWidget *build(Screen kind);
    QWidget *buildPage(MainScreen::Page page) const;

    AppNotifier &m_notifier;
    UpdateService &m_updates;
    const ThemeController &m_theme;
    AvatarLoader &m_avatars;
    const std::shared_ptr<UrlLauncher> m_urls;
    Screen m_kind = Screen::Login;
    QWidget *m_screen = nullptr;
};
