#pragma once

#include "core/models/models.h"
#include "ui/widgets/multi_select_sheet.h"

#include <QList>

// Chooses labels for a card: one row per label of the board with its colour
// swatch and name ("(no name)" when it has none), checked while the label's
// id is in the owner's selection.
//
//     auto *picker = new LabelPickerSheet(this, state.boardLabels(), &m_selectedLabelIds, theme);
//     connect(picker, &MultiSelectSheet::selectionChanged, this, &Owner::render);
//     picker->open();
class LabelPickerSheet : public MultiSelectSheet
{
    Q_OBJECT

public:
    LabelPickerSheet(QWidget *owner, const QList<Label> &labels, QStringList *selection,
                     const ThemeController &theme);

protected:
    void retranslate() override;

private:
    QList<Label> m_labels;
};
