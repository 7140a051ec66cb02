/*
 * Keeps one process-wide weak handle on the quick-add screen in a function-local static, set and
 * cleared by attach and detach, so that the free functions can reach that screen.
 */
#include "ui/screens/main_screen_key.h"

#include "ui/screens/main_screen.h"

MainScreen *MainScreenKey::currentState() const
{
    return m_screen;
}

void MainScreenKey::attach(MainScreen *screen)
{
    m_screen = screen;
}

void MainScreenKey::detach(MainScreen *screen)
{
    if (m_screen == screen)
        m_screen = nullptr;
}

MainScreenKey &mainScreenKey()
{
    static MainScreenKey key;
    return key;
}

MainScreen *currentMainScreen()
{
    return mainScreenKey().currentState();
}

void focusQuickAddTitle()
{
    if (MainScreen *screen = currentMainScreen())
        screen->showForQuickAdd();
}
