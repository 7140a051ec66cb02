/*
 * Shows id and name rows in a QListView over a QStandardItemModel, with each row's id and marked
 * flag kept in custom roles that RowDelegate paints from. setRows rebuilds the model only when
 * rows or mark change and keeps the keyboard's row. The mouse and key handlers turn a click, Enter
 * or Space into chosen with the row's id, while the view's own selection stays off.
 */
#include "ui/widgets/selection_list.h"

#include "ui/theme/theme_controller.h"
#include "ui/widgets/svg_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// Roles past Qt::UserRole hold the row's id and whether it is the marked one.
constexpr int idRole = Qt::UserRole + 1;
constexpr int markedRole = Qt::UserRole + 2;
constexpr int namePixelSize = 15;
constexpr int checkSize = 18;
constexpr int horizontalPadding = 16;
constexpr int rowHeight = 48;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Draws a row as a whole: the style sheet's item rules know nothing of the
// marked row, which is not the same as the row under the keyboard.
class RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(const ThemeController &theme, QObject *parent) : QStyledItemDelegate(parent), m_theme(theme) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Every row is rowHeight tall whatever its text, matching setUniformItemSizes.
        return {option.rect.width(), rowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const AppTheme &theme = m_theme.theme();
        const bool marked = index.data(markedRole).toBool();
        const QRect row = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);

        // Layers in order: the accent tint for the marked row, then the hover wash over it, then
        // the focus frame.
        if (marked)
            painter->fillRect(row, withAlpha(theme.accent, 0.10));
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(row, withAlpha(theme.text.body, 0.06));
        // The frame shows only while the view itself has focus, not merely on its current row.
        const bool keyboardHere = (option.state & QStyle::State_HasFocus)
            && option.widget && option.widget->hasFocus();
        if (keyboardHere) {
            painter->setPen(QPen(theme.focusRing, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(row.adjusted(1, 1, -1, -2));
        }

        // The divider is the row's last pixel line, which the text rectangle leaves out.
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), theme.divider);

        QRect textRect = row.adjusted(horizontalPadding, 0, -horizontalPadding, -1);
        // For a 400-pixel row the text runs from 16 to 383; a check then takes 366 to 383 and the
        // text ends at 354.
        if (marked) {
            const QRect check(textRect.right() - checkSize + 1, row.top() + (row.height() - checkSize) / 2,
                              checkSize, checkSize);
            const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            painter->drawPixmap(check, SvgIcon::pixmap(SvgIcon::Name::Check, check.size(), theme.focusRing, dpr));
            textRect.setRight(check.left() - 12);
        }
        QFont font = option.font;
        font.setPixelSize(namePixelSize);
        painter->setFont(font);
        painter->setPen(marked ? theme.accentText : theme.text.body);
        const QString name = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, name);
        painter->restore();
    }

private:
    const ThemeController &m_theme;
};

} // namespace

SelectionList::SelectionList(const ThemeController &theme, QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setItemDelegate(new RowDelegate(theme, this));
    setUniformItemSizes(true);
    // Marking is the model's own role, so the view's selection stays off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // Hover on the viewport plus mouse tracking give rows State_MouseOver for the hover wash.
    viewport()->setAttribute(Qt::WA_Hover);
    connect(&theme, &ThemeController::themeChanged, viewport(), qOverload<>(&QWidget::update));
}

void SelectionList::setRows(const QList<Row> &rows, const QString &markedId)
{
    if (rows == m_rows && markedId == m_markedId)
        return;
    // Read before clear(), which drops the current index.
    const QString current = currentIndex().data(idRole).toString();
    m_rows = rows;
    m_markedId = markedId;

    m_model->clear();
    int currentRow = -1;
    for (const Row &row : rows) {
        auto *item = new QStandardItem(row.name);
        item->setData(row.id, idRole);
        item->setData(row.id == markedId, markedRole);
        item->setEditable(false);
        m_model->appendRow(item);
        // The keyboard's row wins over the marked one: with rows a, b, c, current c and marked a,
        // a sets 0 and then c sets 2.
        if (row.id == current || (currentRow < 0 && row.id == markedId))
            currentRow = m_model->rowCount() - 1;
    }
    // The keyboard starts on the chosen row, or on the first.
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(std::max(currentRow, 0), 0));
}

QRect SelectionList::rowRect(const QString &id) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(idRole).toString() == id)
            return visualRect(index);
    }
    return {};
}

void SelectionList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Keypad Enter counts, but any other modifier hands the key to the view, as does a key
        // with no current row.
        if (currentIndex().isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Q_EMIT chosen(currentIndex().data(idRole).toString());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void SelectionList::mousePressEvent(QMouseEvent *event)
{
    // Only a left press records a row; any other press clears it.
    m_pressedId = event->button() == Qt::LeftButton ? idAt(event->position().toPoint()) : QString();
    QListView::mousePressEvent(event);
}

void SelectionList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // Taking the id clears it, so a press is used at most once; releasing off the pressed row
    // chooses nothing.
    const QString pressed = std::exchange(m_pressedId, QString());
    if (event->button() == Qt::LeftButton && !pressed.isEmpty() && idAt(event->position().toPoint()) == pressed)
        Q_EMIT chosen(pressed);
}

void SelectionList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Not passing the event on keeps the view's double-click handling out, and clearing the id
    // makes the release that follows choose nothing.
    m_pressedId.clear();
    event->accept();
}

QString SelectionList::idAt(const QPoint &position) const
{
    // A point off every row gives an invalid index and so an empty id.
    return indexAt(position).data(idRole).toString();
}
