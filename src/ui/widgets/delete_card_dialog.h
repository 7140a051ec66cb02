#pragma once

#include "ui/widgets/overlay_dialog.h"

#include <QCoroTask>

class QLabel;
class QPushButton;

// Asks, inside the program's window, whether a card shall really be deleted:
// the title "Delete Card", the card's name, the warning that this cannot be
// undone, "Cancel" and a red "Delete". Only "Delete" answers yes; Cancel (also
// the default for Enter), Escape, a click beside it and closing answer no.
// It deletes itself once answered.
//
//     const QPointer<QWidget> self(this);
//     if (!co_await DeleteCardDialog::ask(theme, this, cardName) || !self)
//         co_return;
class DeleteCardDialog : public OverlayDialog
{
    Q_OBJECT

public:
    DeleteCardDialog(const ThemeController &theme, QWidget *parent, const QString &cardName);
    ~DeleteCardDialog() override;

    // Opens a dialog over `parent` and completes with the answer. A dialog
    // that goes away unanswered (with its parent) answers no; the caller
    // resumes from the event loop then, never inside a destructor.
    static QCoro::Task<bool> ask(const ThemeController &theme, QWidget *parent, QString cardName);

    // Whether the user chose "Delete".
    bool isConfirmed() const;

    QLabel *cardNameLabel() const { return m_cardName; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // Once: when the dialog has closed, or with false when it is destroyed
    // before that.
    void answered(bool confirmed);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _answer(bool confirmed);
    void retranslate();

    QLabel *m_cardName;
    QPushButton *m_cancel;
    QPushButton *m_delete;
    bool m_answered = false;
};
