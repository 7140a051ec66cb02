/*
 * Adds one row per label in the given order, each painting a 16px rounded swatch in the label's
 * colour before its name. The labels are copied so that retranslate() can re-set the row texts by
 * index. An unnamed or empty-named label shows the localised no-name text.
 */
#include "ui/widgets/label_picker_sheet.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/picker_row.h"
#include "ui/theme/label_colors.h"

#include <QPainter>

namespace {

constexpr int swatchSize = 16;
constexpr qreal swatchRadius = 3.0;

QString labelText(const Label &label)
{
    return label.name && !label.name->isEmpty() ? *label.name : AppLocalizations::mainNoName();
}

} // namespace

LabelPickerSheet::LabelPickerSheet(QWidget *owner, const QList<Label> &labels, QStringList *selection,
                                   const ThemeController &theme)
    : MultiSelectSheet(owner, selection, theme), m_labels(labels)
{
    setObjectName(QStringLiteral("labelPicker"));
    for (const Label &label : std::as_const(m_labels)) {
        PickerRow *row = addRow(label.id, labelText(label));
        const QColor colour = getLabelColor(label.color);
        // The colour is resolved once and captured by value. save() and restore() keep the pen and
        // brush changes out of the row's own painting.
        row->setLeading(QSize(swatchSize, swatchSize), [colour](QPainter *painter, const QRect &area) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawRoundedRect(QRectF(area), swatchRadius, swatchRadius);
            painter->restore();
        });
    }
    retranslate();
}

void LabelPickerSheet::retranslate()
{
    setTitle(AppLocalizations::mainLabels());
    setEmptyText(AppLocalizations::mainNoLabelsAvailable());
    const QList<PickerRow *> all = rows();
    // Bounded by both lists, so rows and labels pair up by index only where each has an entry.
    for (qsizetype i = 0; i < all.size() && i < m_labels.size(); ++i)
        all.at(i)->setText(labelText(m_labels.at(i)));
}
