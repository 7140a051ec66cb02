/*
 * Keeps a card title to one line however text arrives. A keyboard paste, the context menu's paste,
 * a middle-button selection paste and a multi-line drop all go through insertPasted(). It splits
 * the text on line breaks, inserts the first non-blank line trimmed, and emits the remaining lines
 * through extraLinesPasted. The counter label is created on the parent. renderCounter() refreshes
 * it on every textChanged and on a language change, and shows it only once the length reaches
 * counterFrom.
 */
#include "ui/widgets/card_title_edit.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/plain_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

constexpr int counterPixelSize = 12;

QStringList linesOf(const QString &text)
{
    // CRLF counts as one break, as do a lone CR or LF, the Unicode line and paragraph separators,
    // vertical tab and form feed, so "a\r\nb" gives two lines and not three with an empty one
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}\\v\\f]"));
    return text.split(lineBreak);
}

bool isBlank(const QString &line)
{
    // A line of only spaces or tabs counts as blank and is dropped like an empty one.
    return line.trimmed().isEmpty();
}

} // namespace

CardTitleEdit::CardTitleEdit(QWidget *parent)
    : QLineEdit(parent), m_counter(plainText(new QLabel(parent)))
{
    // QLineEdit enforces this in UTF-16 units, the same unit text().size() counts in
    // renderCounter().
    setMaxLength(maximumTitleLength);
    m_counter->setObjectName(QStringLiteral("titleCounter"));
    QFont small = m_counter->font();
    small.setPixelSize(counterPixelSize);
    m_counter->setFont(small);
    m_counter->setForegroundRole(QPalette::PlaceholderText);
    connect(this, &QLineEdit::textChanged, this, &CardTitleEdit::renderCounter);
    // Sets the counter for the initial empty title, before any textChanged has fired.
    renderCounter();
}

void CardTitleEdit::insertPasted(const QString &text)
{
    if (isReadOnly())
        return;
    QStringList lines = linesOf(text);
    // Text with no break goes in untouched, spaces at either end included, and nothing is emitted.
    if (lines.size() == 1) {
        insert(text);
        return;
    }
    // Example: "\n  Title \n\nbody\n" splits to ["", "  Title ", "", "body", ""], and trimming
    // both ends leaves ["  Title ", "", "body"].
    while (!lines.isEmpty() && isBlank(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    // If only blank lines were pasted, nothing is inserted.
    if (lines.isEmpty())
        return;
    // Continuing the example, the title takes "Title". The blank line after it is then skipped, so
    // only "body" is emitted, with no leading empty line.
    insert(lines.takeFirst().trimmed());
    while (!lines.isEmpty() && isBlank(lines.first()))
        lines.removeFirst();
    // Blank lines inside the rest are kept, so the description gets the paste's paragraph breaks.
    if (!lines.isEmpty())
        emit extraLinesPasted(lines.join(u'\n'));
}

// Every way a paste comes in goes through insertPasted(): the shortcut, the
// context menu, the middle button's selection and a drop.
void CardTitleEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        insertPasted(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CardTitleEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once, so the menu frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Cuts the menu's own paste handling so that its paste goes through insertPasted() like
        // the other paths. If no action has that object name, the standard paste stays.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { insertPasted(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void CardTitleEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Applies only where the platform has a selection clipboard; anywhere else, the release goes
    // to QLineEdit as usual.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // Deselecting first keeps insert() from replacing any selected text with the selection
        // clipboard.
        deselect();
        insertPasted(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CardTitleEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *dropped = event->mimeData();
    // Non-text and single-line drops keep the base behaviour, which includes moving text within
    // the field.
    if (!dropped->hasText() || linesOf(dropped->text()).size() == 1 || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    // Puts the cursor under the drop point so the first line lands where it was dropped.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertPasted(dropped->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void CardTitleEdit::changeEvent(QEvent *event)
{
    // The counter's wording comes from AppLocalizations, so a language change re-renders it.
    if (event->type() == QEvent::LanguageChange)
        renderCounter();
    QLineEdit::changeEvent(event);
}

void CardTitleEdit::renderCounter()
{
    // Counted in UTF-16 units, so a character outside the Basic Multilingual Plane counts as 2.
    const int length = int(text().size());
    const QString count = QString::number(length);
    const QString limit = QString::number(maximumTitleLength);
    m_counter->setText(AppLocalizations::mainTitleLength(count, limit));
    m_counter->setAccessibleName(AppLocalizations::mainTitleLengthAccessible(count, limit));
    // Example: at 899 the counter hides; at 900 it shows with 900 and 1024.
    m_counter->setVisible(length >= counterFrom);
}
