#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class AvatarLoader;
class ThemeController;
class QAbstractItemView;
class SwipeController;

// Paints one card of the cards list (a CardListModel row) on demand, so that
// only the rows in view cost anything: the label chips, the name with the
// open button at its end, the shortened description, the due date and the
// overlapping member avatars. A swiped row is drawn shifted over the
// background the swipe uncovers. Heights are remembered per card revision
// and list width, so a reload lays out only the rows that changed.
//
// Members that do not fit scroll sideways under the horizontal wheel (or
// Shift and the wheel) over their row.
class CardDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    // Where each part of one row goes, in viewport coordinates of an
    // unshifted row.
    struct Layout
    {
        QRect card;         // the rounded frame
        QList<QRect> chips; // one per label, in label order
        QRect name;
        QRect openButton;
        QRect description;  // empty when the card has none
        QRect dueDate;      // empty when the card has none
        QRect members;      // the visible strip of the avatars; empty without members
        int height = 0;     // of the whole row
    };

    static constexpr int avatarDiameter = 24;
    static constexpr int avatarOverlap = 6;
    static constexpr int openButtonSize = 28;

    CardDelegate(QAbstractItemView *view, SwipeController *swipe, const ThemeController &theme, AvatarLoader *loader);

    // The row of `index` laid out in `rowRect` (its visual rectangle).
    Layout layout(const QRect &rowRect, const QModelIndex &index) const;
    // The avatar of member `position` of the row, as drawn now (the members
    // strip scrolled, not shifted by a swipe).
    QRect avatarRect(const Layout &layout, const QModelIndex &index, int position) const;
    // How far the row's members are scrolled sideways, in pixels.
    int memberScroll(const QModelIndex &index) const;

    // Forgets every remembered height (after a change of font or style).
    void invalidateLayouts();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Fonts
    {
        QFont chip;
        QFont name;
        QFont description;
        QFont dueDate;
    };
    struct CachedHeight
    {
        quint64 revision = 0;
        int width = 0;
        int margins = 0; // above and below the card
        int height = 0;
    };

    const Fonts &fonts() const;
    int rowHeight(const QModelIndex &index, int width) const;
    int membersWidth(int count) const;
    bool scrollMembers(const QPoint &position, int delta);

    void paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const Layout &layout) const;
    void paintChips(QPainter *painter, const QModelIndex &index, const Layout &layout) const;
    void paintMembers(QPainter *painter, const QModelIndex &index, const Layout &layout) const;

    QAbstractItemView *m_view;
    // Compared with what the filter sees: asking m_view for it fails while
    // the view is being destroyed and its viewport still gets events.
    QPointer<QWidget> m_viewport;
    SwipeController *m_swipe;
    const ThemeController &m_theme;
    AvatarLoader *m_loader;
    mutable Fonts m_fonts;
    mutable QFont m_fontsBase;
    mutable bool m_fontsReady = false;
    mutable QHash<QString, CachedHeight> m_heights;
    QHash<QString, int> m_memberScroll;
};
