#include "ui/widgets/wrapping_text_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace {

// `text` with a line break wherever a line of `width` pixels in `font` ends;
// a word longer than a line is broken where the line is full.
QString brokenToFit(const QString &text, const QFont &font, qreal width)
{
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The space where a line was broken ends that line; shown, it
            // could push the line over the edge again.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

const QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

void WrappingTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QStyleOptionViewItem broken = brokenOption(option, index, option.rect.width());
    styleOf(broken)->drawControl(QStyle::CE_ItemViewItem, &broken, painter, broken.widget);
}

QSize WrappingTextDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // As wide as the view shows, never wider: that is what makes it wrap.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    if (width <= 0)
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyleOptionViewItem broken = brokenOption(option, index, width);
    const QSize natural = styleOf(broken)->sizeFromContents(QStyle::CT_ItemViewItem, &broken, QSize(), broken.widget);
    return QSize(std::min(natural.width(), width), natural.height());
}

QStyleOptionViewItem WrappingTextDelegate::brokenOption(const QStyleOptionViewItem &option, const QModelIndex &index,
                                                        int width) const
{
    QStyleOptionViewItem broken(option);
    initStyleOption(&broken, index);
    broken.rect.setWidth(width);
    const QStyle *style = styleOf(broken);
    // The room the style leaves the text, less the margin it keeps on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, broken.widget) + 1;
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &broken, broken.widget);
    const qreal room = std::max(1, textArea.width() - 2 * margin - 1);
    broken.text = brokenToFit(broken.text, broken.font, room);
    return broken;
}
