#pragma once

#include <QWidget>

class AppNotifier;
class AppState;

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

    explicit AppNavigator(AppNotifier &notifier, QWidget *parent = nullptr);
    ~AppNavigator() override;

    Screen currentKind() const { return m_kind; }
    QWidget *currentScreen() const { return m_screen; }

Q_SIGNALS:
    // Another kind of screen has just replaced the previous one.
    void screenChanged(AppNavigator::Screen screen);

private:
    void follow(const AppState &state);
    void replaceScreen(Screen kind);
    QWidget *build(Screen kind);

    AppNotifier &m_notifier;
    Screen m_kind = Screen::Login;
    QWidget *m_screen = nullptr;
};
