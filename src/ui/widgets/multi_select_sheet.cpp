/*
 * Builds a bottom sheet whose body holds a separator, a column of picker rows and a hidden
 * empty-state label, and keeps every row's check mark in step with a string list owned by another
 * widget. Subclasses call addRow once per record and then setEmptyText. A click on a row passes
 * the check mark the user saw to toggle, which edits the owner's list in place. syncChecks then
 * re-reads the list for every row, and selectionChanged follows. When the owner is destroyed the
 * list pointer is cleared, so later clicks, reads and new rows see no selection.
 */
#include "ui/widgets/multi_select_sheet.h"

#include "ui/widgets/picker_row.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// m_body starts without a parent and goes to setContent only after its layout is filled.
MultiSelectSheet::MultiSelectSheet(QWidget *owner, QStringList *selection, const ThemeController &theme)
    : BottomSheet(owner),
      m_theme(theme),
      m_owner(owner),
      m_selection(selection),
      m_body(new QWidget),
      m_rowsLayout(new QVBoxLayout),
      m_emptyLabel(plainText(new QLabel(m_body)))
{
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    auto *separator = new QFrame(m_body);
    separator->setFrameShape(QFrame::HLine);
    layout->addWidget(separator);
    layout->addSpacing(4);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    layout->addLayout(m_rowsLayout);
    m_emptyLabel->setObjectName(QStringLiteral("emptyText"));
    m_emptyLabel->setProperty("variant", QStringLiteral("secondary"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setContentsMargins(16, 24, 16, 24);
    // Stays hidden until setEmptyText decides, so a sheet that has rows never flashes the empty
    // message.
    m_emptyLabel->hide();
    layout->addWidget(m_emptyLabel);
    setContent(m_body);

    // The selection lives in the owner: once the owner goes, so does the sheet.
    connect(owner, &QObject::destroyed, this, [this] {
        // Cleared before dismiss(), so nothing reached during the dismissal touches the freed
        // list.
        m_selection = nullptr;
        dismiss();
    });
}

void MultiSelectSheet::toggle(QStringList &selection, const QString &id, bool wasSelected)
{
    // Removing first keeps each id in the list at most once; re-adding moves it to the end:
    // ["a","b"] with toggle("a", true) gives ["b"], then toggle("a", false) gives ["b","a"].
    selection.removeAll(id);
    if (!wasSelected)
        selection.append(id);
}

PickerRow *MultiSelectSheet::addRow(const QString &id, const QString &text)
{
    auto *row = new PickerRow(text, m_theme, m_body);
    row->setId(id);
    // With no selection (owner gone) the new row starts unchecked.
    row->setChecked(m_selection && m_selection->contains(id));
    connect(row, &PickerRow::clicked, this, [this, row] { rowClicked(row); });
    m_rowsLayout->addWidget(row);
    m_rows.append(row);
    // The keyboard starts on the topmost chosen row, so its highlight never
    // sits on an unchosen row while another shows the check mark.
    if (row->isChecked() && !m_startsOnChosenRow) {
        setInitialFocus(row);
        m_startsOnChosenRow = true;
    }
    return row;
}

void MultiSelectSheet::setEmptyText(const QString &emptyText)
{
    m_emptyLabel->setText(emptyText);
    // Judged when called: rows added afterwards do not hide the label, so this belongs after the
    // last addRow.
    m_emptyLabel->setVisible(m_rows.isEmpty());
}

void MultiSelectSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BottomSheet::changeEvent(event);
}

void MultiSelectSheet::rowClicked(PickerRow *row)
{
    // m_owner is a QPointer and reads null once the owner is gone; clicks while isOpen() is false
    // are ignored too.
    if (!m_selection || !m_owner || !isOpen())
        return;
    // The row's check mark is what the user saw when tapping it.
    toggle(*m_selection, row->id(), row->isChecked());
    // Every row is re-read, not just the clicked one.
    syncChecks();
    emit selectionChanged();
}

void MultiSelectSheet::syncChecks()
{
    for (PickerRow *row : std::as_const(m_rows))
        row->setChecked(m_selection && m_selection->contains(row->id()));
}
