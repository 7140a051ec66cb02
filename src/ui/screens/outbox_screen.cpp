/*
 * Lists the captures held in the notifier's outbox, one item per capture showing its title, its
 * target and why it is waiting, and offers resend, edit, move and discard for the selected one.
 * render rebuilds the whole list from the outbox on every outbox change and on a language change,
 * and it keeps the selection by capture id rather than by row. renderButtons enables the footer
 * buttons from that selection and from the notifier's selected list. Every action passes a capture
 * id to the notifier, and edit and discard act only after their overlay dialog is accepted.
 */
#include "ui/screens/outbox_screen.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/app_notifier.h"
#include "core/services/outside_text.h"
#include "ui/screens/capture_edit_dialog.h"
#include "ui/screens/main_screen.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/overlay_dialog.h"
#include "ui/widgets/wrapping_text_delegate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The item data role that holds the capture id; the selection is tracked by this id because render
// recreates every item.
constexpr int idRole = Qt::UserRole + 1;
// Enough to recognise a thought; the whole text is in the edit dialog.
constexpr qsizetype shownTitleLength = 200;

QString shortened(const QString &text)
{
    // simplified collapses runs of whitespace, newlines included, into single spaces and trims the
    // ends, so each part stays on one line of the three-line item; a 250-unit title keeps its
    // first 200 units and gets one marker character appended.
    const QString line = text.simplified();
    return line.size() > shownTitleLength ? line.left(shownTitleLength) + QChar(0x2026) : line;
}

} // namespace

OutboxScreen::OutboxScreen(AppNotifier &notifier, const ThemeController &theme, QWidget *parent)
    : TitledPage(parent), m_notifier(notifier), m_theme(theme)
{
    setObjectName(QStringLiteral("outboxScreen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    m_empty = new QLabel(content);
    m_empty->setObjectName(QStringLiteral("outboxEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_list = new QListWidget(content);
    m_list->setObjectName(QStringLiteral("outboxList"));
    // A long title wraps, a word too long for a line included, rather than
    // running out of the list.
    m_list->setWordWrap(true);
    m_list->setItemDelegate(new WrappingTextDelegate(m_list));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMinimumHeight(260);
    column->addWidget(m_empty);
    column->addWidget(m_list, 1);

    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 8, 16, 16);
    // Each call adds one button to the footer row and connects its click to the given member
    // action, so the call order fixes the order on screen: resend, edit, move, discard.
    auto makeButton = [&](const char *name, void (OutboxScreen::*action)()) {
        auto *button = new QPushButton(footer);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    m_resend = makeButton("resendButton", &OutboxScreen::resend);
    m_edit = makeButton("editButton", &OutboxScreen::edit);
    m_move = makeButton("moveButton", &OutboxScreen::moveHere);
    m_discard = makeButton("discardButton", &OutboxScreen::discard);
    setContent(content, footer);

    connect(&m_notifier.outbox(), &CaptureOutbox::changed, this, &OutboxScreen::render);
    // The buttons are checked again whenever the selection changes, and also on every state
    // publication because the move button depends on the selected list.
    connect(m_list, &QListWidget::currentRowChanged, this, &OutboxScreen::renderButtons);
    connect(&m_notifier, &AppNotifier::stateChanged, this, &OutboxScreen::renderButtons);
    retranslate();
    render();
    // Focusing the page puts the keyboard in the list.
    setFocusProxy(m_list);
}

QString OutboxScreen::reasonText(const Capture &capture)
{
    switch (capture.reason) {
    case Capture::Reason::Offline: return AppLocalizations::outboxReasonOffline();
    case Capture::Reason::ServerError: return AppLocalizations::outboxReasonServerError();
    case Capture::Reason::SessionEnded: return AppLocalizations::outboxReasonSessionEnded();
    case Capture::Reason::ListGone: return AppLocalizations::outboxReasonListGone();
    case Capture::Reason::Refused:
        // The server's message goes through OutsideText::isolatedPart before it is placed inside
        // the localized sentence.
        return AppLocalizations::outboxReasonRefused(OutsideText::isolatedPart(capture.serverMessage));
    case Capture::Reason::None: break;
    }
    // Reason::None falls through to the pending text.
    return AppLocalizations::outboxReasonPending();
}

void OutboxScreen::render()
{
    // The id is read before clear(), which removes every item and with it the current one.
    const QString current = currentId();
    const QList<Capture> &captures = m_notifier.outbox().captures();
    m_list->clear();
    for (const Capture &capture : captures) {
        // Plain item text: what the user or the server wrote is never markup.
        auto *item = new QListWidgetItem(
            shortened(capture.title) + u'\n' + shortened(capture.targetName) + u'\n' + reasonText(capture), m_list);
        item->setData(idRole, capture.id);
        // The capture that was selected stays selected after the rebuild; if it has left the
        // outbox, the first row is chosen below, and an empty outbox leaves no current item.
        if (capture.id == current)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_empty->setVisible(captures.isEmpty());
    m_list->setVisible(!captures.isEmpty());
    renderButtons();
}

void OutboxScreen::renderButtons()
{
    // With no current item, currentId is empty, so every button is disabled.
    const bool chosen = !currentId().isEmpty();
    for (QPushButton *button : {m_resend, m_edit, m_discard})
        button->setEnabled(chosen);
    // Move also needs a selected list: with a capture chosen and no list selected, resend, edit
    // and discard are enabled while move is not.
    m_move->setEnabled(chosen && m_notifier.state().selectedList().has_value());
}

void OutboxScreen::retranslate()
{
    titleBar()->setTitle(AppLocalizations::outboxTitle());
    m_empty->setText(AppLocalizations::outboxEmpty());
    m_resend->setText(AppLocalizations::outboxResend());
    m_edit->setText(AppLocalizations::outboxEdit());
    m_move->setText(AppLocalizations::outboxMoveHere());
    m_discard->setText(AppLocalizations::outboxDiscard());
    m_list->setAccessibleName(AppLocalizations::outboxTitle());
}

QString OutboxScreen::currentId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(idRole).toString() : QString();
}

void OutboxScreen::resend()
{
    if (const QString id = currentId(); !id.isEmpty())
        m_notifier.resendCapture(id);
}

void OutboxScreen::edit()
{
    // When no capture matches the current id, nothing opens.
    const std::optional<Capture> capture = m_notifier.outbox().find(currentId());
    if (!capture)
        return;
    auto *dialog = new CaptureEditDialog(capture->title, capture->description, m_theme, this);
    // The lambda holds the capture's id rather than a row, so the edit reaches the same capture
    // even if the list is rebuilt while the dialog is open; it reads the dialog's fields only once
    // it is accepted.
    connect(dialog, &OverlayDialog::finished, this, [this, dialog, id = capture->id](int result) {
        if (result != OverlayDialog::Accepted)
            return;
        m_notifier.editCapture(id, dialog->title(), dialog->description());
        m_list->setFocus();
    });
    dialog->open();
}

void OutboxScreen::moveHere()
{
    const QString id = currentId();
    if (!id.isEmpty())
        m_notifier.moveCaptureToSelectedList(id, MainScreen::targetName(m_notifier.state()));
}

void OutboxScreen::discard()
{
    const std::optional<Capture> capture = m_notifier.outbox().find(currentId());
    if (!capture)
        return;
    auto *dialog = new OverlayDialog(m_theme, this);
    dialog->setObjectName(QStringLiteral("discardCaptureDialog"));
    dialog->setTitle(AppLocalizations::outboxDiscard());
    dialog->setText(AppLocalizations::outboxDiscardConfirm());
    // Keeping the card is the answer Enter gives.
    dialog->setDefaultButton(dialog->addButton(AppLocalizations::mainCancel(), OverlayDialog::Rejected));
    dialog->addButton(AppLocalizations::outboxDiscard(), OverlayDialog::Accepted);
    connect(dialog, &OverlayDialog::finished, this, [this, id = capture->id](int result) {
        if (result != OverlayDialog::Accepted)
            return;
        // Focus goes back to the list after a discard.
        m_notifier.discardCapture(id);
        m_list->setFocus();
    });
    dialog->open();
}

void OutboxScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The item texts hold localized reason texts fixed when the items were built, so the list
        // is rebuilt after the fixed labels are retranslated.
        retranslate();
        render();
    }
    TitledPage::changeEvent(event);
}
