#pragma once

#include "app/app_services.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>

class KorvelProNotesApp;

// Brings the program up, each step awaited before the next:
//  1. reads the stored settings;
//  2. builds the root view into the main window while it is still hidden,
//     in the stored theme and language, so the first frame shows them;
//  3. prepares the desktop: window options, tray icon and menu, the stored
//     hotkey, start at login; shows the window unless startMinimized. The
//     hotkey, the tray and a second start of the program then put the cursor
//     into the quick-add screen's title field;
//  4. starts the automatic update checks when autoUpdate is on.
// The root view then loads the settings into the state.
//
// It never fails and the program always comes up: on the default settings
// when the stored ones cannot be read; on the defaults too when reading them
// takes longer than `settingsPatience` (a keyring waiting for its password),
// in which case the stored hotkey and window behaviour are put in force, and
// the update checks started, once they come (the state receives them through
// loadSettings); with the window shown when the desktop cannot be prepared
// (without the tray or the hotkey that failed); without automatic update
// checks when they cannot start.
//
// Returns the root view, which lives in the desktop service's window.
QCoro::Task<QPointer<KorvelProNotesApp>> startUp(AppServices services,
                                                 std::chrono::milliseconds settingsPatience = std::chrono::seconds(3));

// The program's start: startUp with the program's own services, not awaited.
// The root view goes (and releases the services) when the event loop ends.
// With `quickAdd` (korvel-notes --quick-add) the window comes up for quick
// entry even when it would start minimized.
void startKorvelNotes(bool quickAdd = false);
