/*
 * Shows the delete-card confirmation as an OverlayDialog and turns its answer into an awaitable
 * result. The constructor places the cut card name under the title and wires finished to
 * _answer(), which emits answered at most once. The destructor calls _answer(false), so a dialog
 * destroyed unanswered still answers no. ask() opens a new dialog and awaits an Answer. The Answer
 * resumes the coroutine from the event loop with the value that answered carried.
 */
#include "ui/widgets/delete_card_dialog.h"

#include "core/l10n/app_localizations.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace {

// A very long name is cut; the dialog names the card, it does not show it.
constexpr int maximumNameWidth = 900;

// Waits for DeleteCardDialog::answered.
class Answer
{
public:
    explicit Answer(DeleteCardDialog *dialog) : m_dialog(dialog) {}

    // If the dialog is already gone, no answer can come, so the await completes at once with the
    // default false.
    bool await_ready() const noexcept { return !m_dialog; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The lambda keeps its own reference to the result, so the write stays valid whichever of
        // the lambda and the coroutine frame goes first.
        auto result = m_result;
        // With no context object, the connection lasts as long as the dialog; answered is emitted
        // only once, so the handle is resumed once.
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

DeleteCardDialog::DeleteCardDialog(const ThemeController &theme, QWidget *parent, const QString &cardName)
    : OverlayDialog(theme, parent)
    , m_cardName(plainText(new QLabel(panel())))
    , m_cancel(addButton(QString(), Rejected))
    , m_delete(addButton(QString(), Accepted))
{
    setObjectName(QStringLiteral("deleteCardDialog"));
    const AppTheme &colours = theme.theme();
    // The card's name as the server gave it: plain text, a few lines at most.
    m_cardName->setObjectName(QStringLiteral("deleteCardName"));
    m_cardName->setTextFormat(Qt::PlainText);
    m_cardName->setWordWrap(true);
    // simplified() turns every whitespace run, newlines included, into one space. The result is
    // then cut with an ellipsis past 900 pixels in the label's font.
    m_cardName->setText(QFontMetrics(m_cardName->font())
                            .elidedText(cardName.simplified(), Qt::ElideRight, maximumNameWidth));
    // A blank name hides the label instead of leaving an empty bold line.
    m_cardName->setVisible(!cardName.trimmed().isEmpty());
    QFont nameFont = m_cardName->font();
    nameFont.setWeight(QFont::DemiBold);
    m_cardName->setFont(nameFont);
    // Between the title and the warning: which card, then what happens.
    static_cast<QVBoxLayout *>(panel()->layout())->insertWidget(1, m_cardName);

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setProperty("variant", QStringLiteral("danger"));
    // The red comes straight from the theme's error text colour when the dialog is built.
    m_delete->setStyleSheet(QStringLiteral("color: %1;").arg(colours.errorText.name()));
    // Enter must not delete by accident: the safe answer is the default.
    setDefaultButton(m_cancel);
    // Every way of finishing reaches _answer() here; only the Accepted result counts as yes.
    connect(this, &OverlayDialog::finished, this, [this](int result) { _answer(result == Accepted); });
    retranslate();
}

DeleteCardDialog::~DeleteCardDialog()
{
    // A dialog destroyed before finishing answers no. After a finished answer, this call does
    // nothing.
    _answer(false);
}

QCoro::Task<bool> DeleteCardDialog::ask(const ThemeController &theme, QWidget *parent, QString cardName)
{
    auto *dialog = new DeleteCardDialog(theme, parent, cardName);
    dialog->open();
    // The Answer holds the dialog in a QPointer, so a dialog already destroyed is seen as gone
    // rather than dangling.
    Answer answer(dialog);
    co_return co_await answer;
}

void DeleteCardDialog::changeEvent(QEvent *event)
{
    OverlayDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void DeleteCardDialog::retranslate()
{
    setTitle(AppLocalizations::confirmDeleteCard());
    setText(AppLocalizations::confirmDeleteCardMessage());
    m_cancel->setText(AppLocalizations::mainCancel());
    m_delete->setText(AppLocalizations::mainDelete());
}

bool DeleteCardDialog::isConfirmed() const
{
    return result() == Accepted;
}

void DeleteCardDialog::_answer(bool confirmed)
{
    // Enforces the once-only rule: finishing and then being destroyed still emits answered a
    // single time.
    if (m_answered)
        return;
    m_answered = true;
    emit answered(confirmed);
}
