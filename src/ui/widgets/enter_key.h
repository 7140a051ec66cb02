#pragma once

// Lets Enter and Return press whichever button has the focus, as Space
// does: outside dialogs Qt's buttons leave Enter to the widget around them.
// Installed once on the application; covers every button in every window.
// Calling it again does nothing.
void pressButtonsOnEnter();
