#pragma once

#include "ui/widgets/overlay_dialog.h"

class QPushButton;

// Asks, inside the program's window, what becomes of unsaved changes when a
// form is being closed: "Save", "Discard" or "Keep editing". Keep editing is
// the default for Enter and the answer of Escape, a click beside the dialog
// and closing: only a deliberate choice loses anything. It deletes itself
// once answered.
//
//     auto *question = new UnsavedChangesDialog(theme, this);
//     connect(question, &OverlayDialog::finished, this, [this](int answer) {
//         if (answer == UnsavedChangesDialog::Discard) ...
//     });
//     question->open();
class UnsavedChangesDialog : public OverlayDialog
{
    Q_OBJECT

public:
    // The results finished() carries.
    enum Answer { KeepEditing = Rejected, Save = Accepted, Discard = Accepted + 1 };

    UnsavedChangesDialog(const ThemeController &theme, QWidget *host);

    QPushButton *saveButton() const { return m_save; }
    QPushButton *discardButton() const { return m_discard; }
    QPushButton *keepEditingButton() const { return m_keepEditing; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QPushButton *m_discard;
    QPushButton *m_keepEditing;
    QPushButton *m_save;
};
