/*
 * Runs the delete question as something a coroutine can await. ask() opens a dialog that deletes
 * itself on close, then suspends on an Answer until the dialog emits answered. The finished signal
 * and the destructor both go through _answer, whose flag lets answered fire only once. A dialog
 * closed by a button therefore reports that button, and one destroyed first reports no.
 */
#include "screens/delete_card_dialog.h"

#include "l10n/app_localizations.h"
#include "theme/theme_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <coroutine>
#include <memory>

namespace {

// Waits for DeleteCardDialog::answered.
class Answer
{
public:
    explicit Answer(DeleteCardDialog *dialog) : m_dialog(dialog) {}

    // When the dialog is already gone, the coroutine does not suspend, and await_resume returns
    // the false the result started with.
    bool await_ready() const noexcept { return !m_dialog; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The slot keeps its own share of the result instead of this awaiter's address, and writes
        // the answer into it before it queues the resume.
        auto result = m_result;
        QObject::connect(m_dialog, &DeleteCardDialog::answered, [waiting, result](bool confirmed) {
            *result = confirmed;
            // Not from inside the signal: it may come from a destructor.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        });
    }
    bool await_resume() const noexcept { return *m_result; }

private:
    QPointer<DeleteCardDialog> m_dialog;
    std::shared_ptr<bool> m_result = std::make_shared<bool>(false);
};

} // namespace

DeleteCardDialog::DeleteCardDialog(QWidget *parent)
    : QMessageBox(parent)
    , m_cancel(addButton(AppLocalizations::mainCancel(), QMessageBox::RejectRole))
    , m_delete(addButton(AppLocalizations::mainDelete(), QMessageBox::DestructiveRole))
{
    setObjectName(QStringLiteral("deleteCardDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(AppLocalizations::confirmDeleteCard());
    setText(AppLocalizations::confirmDeleteCardMessage());
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setStyleSheet(QStringLiteral("color: %1;").arg(themeController()->theme().error.name()));
    // Enter must not delete by accident: the safe answer is the default.
    setDefaultButton(m_cancel);
    setEscapeButton(m_cancel);
    // finished comes for a button, for Escape and for closing the window; only a click on the
    // delete button makes isConfirmed true.
    connect(this, &QDialog::finished, this, [this] { _answer(isConfirmed()); });
}

DeleteCardDialog::~DeleteCardDialog()
{
    // A dialog destroyed unanswered, for instance with its parent, still answers no; after a
    // normal close, the flag makes this call do nothing.
    _answer(false);
}

QCoro::Task<bool> DeleteCardDialog::ask(QWidget *parent)
{
    auto *dialog = new DeleteCardDialog(parent);
    dialog->open();
    Answer answer(dialog);
    co_return co_await answer;
}

bool DeleteCardDialog::isConfirmed() const
{
    return clickedButton() == m_delete;
}

void DeleteCardDialog::_answer(bool confirmed)
{
    if (m_answered)
        return;
    m_answered = true;
    emit answered(confirmed);
}
