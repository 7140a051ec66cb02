#pragma once

#include <QPointer>

class MainScreen;

// The program-wide handle on the quick-add screen, through which code outside
// the view tree (the desktop service's quick-add callback) reaches it. The
// screen attaches itself when it is created and detaches when it goes, so the
// handle is empty while the login or selection screen is shown.
class MainScreenKey
{
public:
    // The quick-add screen that exists now, or nullptr.
    MainScreen *currentState() const;

private:
    friend class MainScreen;
    void attach(MainScreen *screen);
    // Only the screen attached last clears the handle.
    void detach(MainScreen *screen);

    QPointer<MainScreen> m_screen;
};

// The program's one key, created on first use.
MainScreenKey &mainScreenKey();

// Shorthand for mainScreenKey().currentState().
MainScreen *currentMainScreen();

// What the desktop service's onQuickAdd callback does: brings the quick-add
// screen in front of any open page or sheet and puts the cursor into its
// title field, keeping what was typed; nothing when no quick-add screen exists.
void focusQuickAddTitle();
