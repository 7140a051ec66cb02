#pragma once

// What the label and member pickers share: a bottom sheet over the owner's
// window with one row per offered record, which adds its id to the owner's
// ordered selection or removes it, at once, while the sheet stays open.
// The rows are the ones given when the sheet was built; a reload of the
// state meanwhile does not change them. Closing the sheet undoes nothing.

#include "ui/widgets/bottom_sheet.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class PickerRow;
class QLabel;
class QVBoxLayout;
class ThemeController;

class MultiSelectSheet : public BottomSheet
{
    Q_OBJECT

public:
    // The owner's selection, changed in place. Its ids keep the order in
    // which they were chosen; one removed and chosen again goes to the end.
    QStringList selection() const { return m_selection ? *m_selection : QStringList(); }
    QList<PickerRow *> rows() const { return m_rows; }

    // Adds `id` at the end of `selection` when `wasSelected` is false,
    // removes it otherwise.
    static void toggle(QStringList &selection, const QString &id, bool wasSelected);

signals:
    // After each change of the owner's selection.
    void selectionChanged();

protected:
    // `selection` belongs to `owner`; when the owner goes the sheet closes.
    MultiSelectSheet(QWidget *owner, QStringList *selection, const ThemeController &theme);

    PickerRow *addRow(const QString &id, const QString &text);
    // Shows `emptyText` instead of rows when none were added.
    void setEmptyText(const QString &emptyText);
    // Sets the title and the row texts in the language in force.
    virtual void retranslate() = 0;

    void changeEvent(QEvent *event) override;

private:
    void rowClicked(PickerRow *row);
    void syncChecks();

    const ThemeController &m_theme;
    QPointer<QWidget> m_owner;
    QStringList *m_selection;
    QWidget *m_body;
    QVBoxLayout *m_rowsLayout;
    QLabel *m_emptyLabel;
    QList<PickerRow *> m_rows;
    bool m_startsOnChosenRow = false;
};
