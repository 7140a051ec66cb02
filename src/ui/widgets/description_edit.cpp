/*
 * Keeps a plain-text field's fixed height matched to its wrapped line count. fitToText() runs on
 * each document change and when the field is shown. It counts layout lines block by block, clamps
 * the total to the line range and converts it to pixels.
 */
#include "ui/widgets/description_edit.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

DescriptionEdit::DescriptionEdit(QWidget *parent, int minimumLines, int maximumLines)
    : QPlainTextEdit(parent),
      m_minimumLines(minimumLines),
      m_maximumLines(std::max(minimumLines, maximumLines))
{
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &DescriptionEdit::fitToText);
}

void DescriptionEdit::appendLines(const QString &lines)
{
    const QString text = toPlainText();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QString added = lines;
    // A newline is added only after non-empty text that lacks one, so the new lines never join the
    // last line.
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        added.prepend(u'\n');
    cursor.insertText(added);
}

void DescriptionEdit::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    fitToText();
}

void DescriptionEdit::fitToText()
{
    // Padding and border come from the style sheet, known once polished.
    ensurePolished();
    const QTextDocument *text = document();
    int lines = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, m_minimumLines, m_maximumLines);
    const QMargins frame = contentsMargins();
    // Example: 4 lines at 17 pixels spacing, a 4-pixel document margin, a 1-pixel frame and no
    // contents margins give 68 + 8 + 2 = 78.
    const int height = lines * fontMetrics().lineSpacing() + 2 * int(text->documentMargin()) + frame.top()
        + frame.bottom() + 2 * frameWidth();
    // The height is set only when it differs, so an edit that keeps the line count causes no
    // relayout.
    if (this->height() != height || minimumHeight() != height)
        setFixedHeight(height);
}
