#pragma once

class QAbstractButton;

// Lets Enter and Return press `button` while it has the focus, as Space
// does: outside dialogs Qt's buttons leave Enter to the widget around them.
void clickOnEnter(QAbstractButton *button);
