#pragma once

#include <QStyledItemDelegate>

// Item text that wraps within the width of its view instead of running out
// of it: at word boundaries, and inside a word that is longer than a line.
// The view's style still draws everything (colours, padding, selection); the
// delegate only breaks the lines. The view wants setWordWrap(true), so that
// it lays its items out again when its width changes.
//
//     list->setWordWrap(true);
//     list->setItemDelegate(new WrappingTextDelegate(list));
class WrappingTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The option for `index` with its text broken into lines that fit
    // `width` pixels of item.
    QStyleOptionViewItem brokenOption(const QStyleOptionViewItem &option, const QModelIndex &index, int width) const;
};
