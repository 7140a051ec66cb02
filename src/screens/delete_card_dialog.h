#pragma once

#include <QCoroTask>
#include <QMessageBox>

class QPushButton;

// Asks whether a card shall really be deleted: the title "Delete Card", the
// warning that this cannot be undone, "Cancel" and a red "Delete". Only
// "Delete" answers yes; Cancel (also the default for Enter), Escape and
// closing the window answer no. Window-modal; it deletes itself once answered.
//
//     const QPointer<QWidget> self(this);
//     if (!co_await DeleteCardDialog::ask(this) || !self)
//         co_return;
class DeleteCardDialog : public QMessageBox
{
    Q_OBJECT

public:
    explicit DeleteCardDialog(QWidget *parent);
    ~DeleteCardDialog() override;

    // Opens a dialog over `parent` and completes with the answer. A dialog
    // that goes away unanswered (with its parent) answers no; the caller
    // resumes from the event loop then, never inside a destructor.
    static QCoro::Task<bool> ask(QWidget *parent);

    // Whether the user chose "Delete".
    bool isConfirmed() const;

    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // Once: when the dialog has closed, or with false when it is destroyed
    // before that.
    void answered(bool confirmed);

private:
    void _answer(bool confirmed);

    QPushButton *m_cancel;
    QPushButton *m_delete;
    bool m_answered = false;
};
