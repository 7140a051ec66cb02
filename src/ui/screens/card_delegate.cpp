/*
 * Paints each card of a CardListModel as a rounded frame holding wrapping label chips, the name
 * beside an open button, a description preview, a due date and an overlapping strip of avatars.
 * layout() derives every one of these rectangles from the row rectangle and serves sizing,
 * painting, tooltips and wheel handling alike, so measured and drawn geometry agree. Row heights
 * are cached per card id until its revision, the width, the row's margins or the view font change.
 * A viewport event filter turns sideways wheel movement over an overflowing avatar strip into a
 * per-card offset. A swipe shifts the card over a clipped background.
 */
#include "ui/screens/card_delegate.h"

#include "core/l10n/app_localizations.h"
#include "ui/screens/card_list_model.h"
#include "ui/screens/card_text.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/label_colors.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/avatar_painter.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/swipe_controller.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The gap of the background colour around an avatar that overlaps another.
constexpr qreal avatarRingWidth = 2.0;

constexpr int marginX = 12; // around the card's frame
constexpr int rowGap = 8;   // between two cards, and above the first and below the last
constexpr int padding = 12; // inside the frame
constexpr qreal cardRadius = 10;
constexpr int chipGap = 4;
constexpr int chipPaddingX = 6;
constexpr int chipPaddingY = 2;
constexpr qreal chipRadius = 3;
constexpr int chipsBottomGap = 8;
constexpr int nameGap = 8;
// Names longer than 3 lines and descriptions longer than 8 lines are cut by drawWrapped(), which
// ends the last line in an ellipsis.
constexpr int nameMaxLines = 3;
constexpr int lineGap = 4;
constexpr int descriptionMaxLines = 8;
constexpr int membersTopGap = 8;
constexpr int openIconSize = 18;
constexpr int initialsPixelSize = 10;
// One notch of a standard wheel reports 120 in angleDelta, and moves the avatar strip 36 pixels.
// Finer-grained devices move it proportionally less.
constexpr int wheelNotch = 120;
constexpr int pixelsPerNotch = 36;

// Null for an invalid index or another model. layout, rowHeight, paint, helpEvent and
// scrollMembers each return early on null.
const CardListModel *cardModel(const QModelIndex &index)
{
    return qobject_cast<const CardListModel *>(index.model());
}

// Each row keeps half the gap between cards above and below its card; the
// first and the last row keep the whole gap towards the list's edge.
int topMargin(const QModelIndex &index)
{
    // With rowGap 8, the first card has 8 pixels above it and every other card has 4. Neighbouring
    // cards are therefore 4 + 4 = 8 apart.
    return index.row() == 0 ? rowGap : rowGap / 2;
}

int bottomMargin(const QModelIndex &index)
{
    // A single row is both the first and the last, so it gets 8 pixels on both sides.
    return index.row() == index.model()->rowCount() - 1 ? rowGap : rowGap / 2;
}

// Lays `text` out in lines of `width`, breaking between words where it can
// and anywhere else where it must; at most `maxLines`. Whether text was left
// over is returned through `truncated`.
int layoutLines(QTextLayout &layout, int width, int maxLines, bool *truncated = nullptr)
{
    // Measuring and drawing both set up the layout here, so their lines break in the same places.
    // A word wider than the width is split mid-word.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    int lines = 0;
    int end = 0;
    layout.beginLayout();
    // The loop ends at maxLines, or earlier once createLine returns an invalid line because the
    // text has run out.
    while (lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // end is the position just past the last laid-out line. Any text beyond it is what the
        // line limit cut off.
        end = line.textStart() + line.textLength();
        ++lines;
    }
    layout.endLayout();
    if (truncated)
        *truncated = end < layout.text().size();
    // Line heights are fractional, so the sum is rounded up to keep the last line from being
    // clipped. For example, three lines of 17.4 sum to 52.2 and give 53.
    return int(std::ceil(y));
}

int wrappedHeight(const QString &text, const QFont &font, int width, int maxLines)
{
    QTextLayout layout(text, font);
    // Only the height is kept. Because this goes through the same layoutLines as drawWrapped, the
    // measured and drawn heights match.
    return layoutLines(layout, width, maxLines);
}

// Draws `text` as wrappedHeight() measured it; the last line ends in "…"
// when the text did not fit.
void drawWrapped(QPainter *painter, const QRect &rect, const QString &text, const QFont &font, int maxLines)
{
    QTextLayout layout(text, font);
    bool truncated = false;
    layoutLines(layout, rect.width(), maxLines, &truncated);
    painter->setFont(font);
    const int count = layout.lineCount();
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (i == count - 1 && truncated) {
            // The cut line is redrawn from its own start with all remaining text, whitespace
            // collapsed. "…" is appended before eliding, so the line ends in an ellipsis even when
            // the rest would fit the width.
            const QString rest = text.mid(line.textStart()).simplified();
            const QString shown = QFontMetrics(font).elidedText(rest + QChar(0x2026), Qt::ElideRight, rect.width());
            const QRectF lineRect(rect.left(), rect.top() + line.y(), rect.width(), line.height());
            painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        } else {
            // Lines that fit are drawn by the layout at their positions relative to the rect's
            // top-left.
            line.draw(painter, rect.topLeft());
        }
    }
}

QFont sized(QFont font, int pixelSize, QFont::Weight weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

CardDelegate::CardDelegate(QAbstractItemView *view, SwipeController *swipe, const ThemeController &theme,
                           AvatarLoader *loader)
    : QAbstractItemDelegate(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_swipe(swipe)
    , m_theme(theme)
    , m_loader(loader)
{
    m_view->viewport()->installEventFilter(this);
}

// Derived fonts are rebuilt lazily, whenever the view's font differs from the one they were last
// made from. Row heights depend on these fonts, so the height cache is cleared at the same moment.
const CardDelegate::Fonts &CardDelegate::fonts() const
{
    const QFont base = m_view->font();
    if (!m_fontsReady || base != m_fontsBase) {
        m_fontsBase = base;
        m_fonts.chip = sized(base, 11, QFont::Medium);
        m_fonts.name = sized(base, 14, QFont::Medium);
        m_fonts.description = sized(base, 12, QFont::Normal);
        m_fonts.dueDate = sized(base, 11, QFont::Normal);
        m_fontsReady = true;
        m_heights.clear();
    }
    return m_fonts;
}

void CardDelegate::invalidateLayouts()
{
    // The next fonts() call rebuilds the fonts, and every row is measured again on its next
    // sizeHint.
    m_fontsReady = false;
    m_heights.clear();
}

// Returns an empty Layout without a CardListModel. Rectangles are in rowRect's coordinates. For
// example, a row 400 wide at x 0 gives content starting at x 24 with width 400 - 2 * (12 + 12) =
// 352.
CardDelegate::Layout CardDelegate::layout(const QRect &rowRect, const QModelIndex &index) const
{
    Layout result;
    const CardListModel *model = cardModel(index);
    if (!model)
        return result;
    const Fonts &f = fonts();
    const int row = index.row();
    const Card &card = model->card(row);

    const int left = rowRect.left() + marginX + padding;
    // max(1) keeps the width positive for a row narrower than its margins, so the text layouts
    // still get a valid width.
    const int width = std::max(1, rowRect.width() - 2 * (marginX + padding));
    const int top = rowRect.top() + topMargin(index);
    int y = top + padding;

    // Chips flow left to right and start a new line when the next one would pass the right edge. A
    // chip is capped at the content width, so a chip at a line's start always fits. For example,
    // with width 352, chips 200 and 160 wide: the second would end at 204 + 160 = 364 > 352, so it
    // moves down by chipHeight + 4.
    if (model->labelCount(row) > 0) {
        const QFontMetricsF metrics(f.chip);
        const int chipHeight = int(std::ceil(metrics.height())) + 2 * chipPaddingY;
        int x = left;
        for (const Label &label : model->labels(row)) {
            const int textWidth = int(std::ceil(metrics.horizontalAdvance(label.name.value_or(QString()))));
            const int chipWidth = std::min(textWidth + 2 * chipPaddingX, width);
            if (x > left && x + chipWidth > left + width) {
                x = left;
                y += chipHeight + chipGap;
            }
            result.chips.append(QRect(x, y, chipWidth, chipHeight));
            x += chipWidth + chipGap;
        }
        y += chipHeight + chipsBottomGap;
    }

    // The name loses the open button's width plus an 8-pixel gap. The row takes the taller of the
    // name and the button, and each is centred vertically in it.
    const int nameWidth = std::max(1, width - openButtonSize - nameGap);
    const int nameHeight = wrappedHeight(card.name, f.name, nameWidth, nameMaxLines);
    const int nameRowHeight = std::max(nameHeight, openButtonSize);
    result.name = QRect(left, y + (nameRowHeight - nameHeight) / 2, nameWidth, nameHeight);
    result.openButton =
        QRect(left + width - openButtonSize, y + (nameRowHeight - openButtonSize) / 2, openButtonSize, openButtonSize);
    y += nameRowHeight;

    // An empty description adds nothing, not even its line gap.
    if (card.description && !card.description->isEmpty()) {
        y += lineGap;
        const int height =
            wrappedHeight(CardText::descriptionPreview(*card.description), f.description, width, descriptionMaxLines);
        result.description = QRect(left, y, width, height);
        y += height;
    }
    if (card.dueDate) {
        y += lineGap;
        const int height = QFontMetrics(f.dueDate).height();
        result.dueDate = QRect(left, y, width, height);
        y += height;
    }
    if (model->memberCount(row) > 0) {
        y += membersTopGap;
        result.members = QRect(left, y, width, avatarDiameter);
        y += avatarDiameter;
    }
    // The frame runs from top through the bottom padding. height adds the bottom margin and is
    // measured from the row's top, so a row rectangle at y 0 yields it directly.
    y += padding;

    result.card = QRect(rowRect.left() + marginX, top, std::max(1, rowRect.width() - 2 * marginX), y - top);
    result.height = y + bottomMargin(index) - rowRect.top();
    return result;
}

// The avatar at position p starts p * (avatarDiameter - avatarOverlap) right of the strip's left
// edge, less the card's scroll offset. Avatars that fall outside the strip are skipped by
// paintMembers.
QRect CardDelegate::avatarRect(const Layout &layout, const QModelIndex &index, int position) const
{
    // Each avatar is drawn shifted left by 6 times its position: they overlap.
    const int x = layout.members.left() + position * (avatarDiameter - avatarOverlap) - memberScroll(index);
    return QRect(x, layout.members.top(), avatarDiameter, avatarDiameter);
}

// Offsets are keyed by card id, not by row, so they follow a card when the rows move. A card that
// was never scrolled reads 0.
int CardDelegate::memberScroll(const QModelIndex &index) const
{
    return m_memberScroll.value(index.data(CardListModel::CardIdRole).toString());
}

int CardDelegate::membersWidth(int count) const
{
    // One full diameter, plus one step of diameter minus overlap for each further avatar. No
    // members take no width.
    return count > 0 ? avatarDiameter + (count - 1) * (avatarDiameter - avatarOverlap) : 0;
}

// Returns the cached height only when revision, width and margins all match. Otherwise it lays the
// row out at the origin and stores the result under the card's id.
int CardDelegate::rowHeight(const QModelIndex &index, int width) const
{
    const CardListModel *model = cardModel(index);
    if (!model)
        return 0;
    fonts(); // a new font forgets the remembered heights
    const QString &id = model->card(index.row()).id;
    const quint64 revision = model->revision(index.row());
    // A row that became the first or the last one needs another margin.
    const int margins = topMargin(index) + bottomMargin(index);
    const auto found = m_heights.constFind(id);
    if (found != m_heights.constEnd() && found->revision == revision && found->width == width
        && found->margins == margins)
        return found->height;
    const int height = layout(QRect(0, 0, width, 0), index).height;
    m_heights.insert(id, CachedHeight{revision, width, margins, height});
    return height;
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Every row is as wide as the viewport. max(1) guards against a zero-width viewport.
    const int width = std::max(1, m_view->viewport()->width());
    return QSize(width, rowHeight(index, width));
}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!cardModel(index))
        return;
    const Layout rowLayout = layout(option.rect, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // During a swipe, the background is painted in the unshifted frame, clipped to its rounded
    // shape. The painter is then translated, so the card slides by `shift` pixels over it.
    const int shift = m_swipe ? m_swipe->offset(index) : 0;
    if (shift != 0) {
        painter->save();
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rowLayout.card), cardRadius, cardRadius);
        painter->setClipPath(frame, Qt::IntersectClip);
        m_swipe->paintBackground(painter, rowLayout.card, index);
        painter->restore();
        painter->translate(shift, 0);
    }
    paintCard(painter, option, index, rowLayout);
    // This restore undoes both the antialiasing hint and any swipe translation.
    painter->restore();
}

void CardDelegate::paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                             const Layout &layout) const
{
    const AppTheme &theme = m_theme.theme();
    const Fonts &f = fonts();
    const Card &card = cardModel(index)->card(index.row());

    // The current row, while the list has the focus, is framed in the accent.
    const bool current = option.state.testFlag(QStyle::State_HasFocus);
    // Focused cards get a 2-pixel border. The rectangle is inset by half the pen width, so the
    // stroke stays inside the card frame.
    const qreal borderWidth = current ? 2.0 : 1.0;
    painter->setPen(QPen(current ? theme.focusRing : theme.divider, borderWidth));
    painter->setBrush(theme.card);
    const qreal inset = borderWidth / 2.0;
    painter->drawRoundedRect(QRectF(layout.card).adjusted(inset, inset, -inset, -inset), cardRadius, cardRadius);

    paintChips(painter, index, layout);

    painter->setPen(theme.text.titleMedium);
    drawWrapped(painter, layout.name, card.name, f.name, nameMaxLines);
    const QRect icon(layout.openButton.center().x() - openIconSize / 2 + 1,
                     layout.openButton.center().y() - openIconSize / 2 + 1, openIconSize, openIconSize);
    painter->drawPixmap(icon, SvgIcon::pixmap(SvgIcon::Name::OpenExternal, icon.size(), theme.text.bodySmall,
                                              painter->device()->devicePixelRatioF()));

    painter->setPen(theme.text.bodySmall);
    // Description and due date are drawn only when layout() gave them a rectangle, that is, when
    // the card has them.
    if (!layout.description.isEmpty())
        drawWrapped(painter, layout.description, CardText::descriptionPreview(*card.description), f.description,
                    descriptionMaxLines);
    if (!layout.dueDate.isEmpty()) {
        painter->setFont(f.dueDate);
        painter->drawText(layout.dueDate, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(f.dueDate).elidedText(CardText::formatDateString(*card.dueDate),
                                                             Qt::ElideRight, layout.dueDate.width()));
    }
    paintMembers(painter, index, layout);
}

void CardDelegate::paintChips(QPainter *painter, const QModelIndex &index, const Layout &layout) const
{
    if (layout.chips.isEmpty())
        return;
    const QFont &font = fonts().chip;
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    const QList<Label> labels = cardModel(index)->labels(index.row());
    // Labels pair with chips by index, and the loop stops at the shorter of the two lists.
    for (qsizetype i = 0; i < labels.size() && i < layout.chips.size(); ++i) {
        const QRect &chip = layout.chips.at(i);
        painter->setPen(Qt::NoPen);
        painter->setBrush(getLabelColor(labels.at(i).color));
        painter->drawRoundedRect(QRectF(chip), chipRadius, chipRadius);
        const QRect text = chip.adjusted(chipPaddingX, 0, -chipPaddingX, 0);
        painter->setPen(getLabelTextColor(labels.at(i).color));
        // Only a chip as wide as the card cuts its name.
        const QString name = labels.at(i).name.value_or(QString());
        const bool fits = metrics.horizontalAdvance(name) <= text.width();
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          fits ? name : metrics.elidedText(name, Qt::ElideRight, text.width()));
    }
}

void CardDelegate::paintMembers(QPainter *painter, const QModelIndex &index, const Layout &layout) const
{
    if (layout.members.isEmpty())
        return;
    const CardListModel *model = cardModel(index);
    const int row = index.row();
    painter->save();
    // The clip keeps avatars that are scrolled partly out of the strip from spilling over the
    // card.
    painter->setClipRect(layout.members, Qt::IntersectClip);
    // Only the avatars inside the strip are drawn; later ones lie on top,
    // each cut out of the one before by a ring of the card's colour so that
    // neighbours stay apart.
    const qsizetype count = model->memberCount(row);
    const QColor ring = m_theme.theme().card;
    for (qsizetype i = 0; i < count; ++i) {
        const QRect avatar = avatarRect(layout, index, int(i));
        // Avatars scrolled wholly off the left are skipped. The first one past the right edge ends
        // the loop, since every later one lies further right.
        if (avatar.right() < layout.members.left())
            continue;
        if (avatar.left() > layout.members.right())
            break;
        if (i > 0) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(ring);
            painter->drawEllipse(QRectF(avatar).adjusted(-avatarRingWidth, -avatarRingWidth, avatarRingWidth, avatarRingWidth));
            painter->restore();
        }
        AvatarPainter::paint(painter, avatar, model->member(row, i), initialsPixelSize, m_loader);
    }
    painter->restore();
}

bool CardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    // Events other than tooltips, and rows from other models, go to the base class.
    if (!event || event->type() != QEvent::ToolTip || !cardModel(index))
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    const QRect button = layout(option.rect, index).openButton;
    // Only the open button has a tooltip. Passing its rectangle keeps the tip up while the pointer
    // stays inside it.
    if (button.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), AppLocalizations::mainOpenInKorvel(), view->viewport(), button);
        return true;
    }
    // Hovering elsewhere on the card hides any tip left over from the button.
    QToolTip::hideText();
    return false;
}

bool CardDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Sideways wheel movement is used first. A plain vertical wheel counts as sideways only
        // while Shift is held.
        int delta = wheel->angleDelta().x();
        if (delta == 0 && wheel->modifiers().testFlag(Qt::ShiftModifier))
            delta = wheel->angleDelta().y();
        // The event is consumed only when scrollMembers moved a strip. Otherwise it passes on, so
        // the list scrolls as usual.
        if (delta != 0 && scrollMembers(wheel->position().toPoint(), delta))
            return true;
    }
    return QAbstractItemDelegate::eventFilter(watched, event);
}

bool CardDelegate::scrollMembers(const QPoint &position, int delta)
{
    const QModelIndex index = m_view->indexAt(position);
    const CardListModel *model = cardModel(index);
    if (!model)
        return false;
    // The strip's position is taken from visualRect, so the hit test matches where the row was
    // painted.
    const Layout rowLayout = layout(m_view->visualRect(index), index);
    const int overflow = membersWidth(int(model->memberCount(index.row()))) - rowLayout.members.width();
    if (!rowLayout.members.contains(position) || overflow <= 0)
        return false;
    const QString id = model->card(index.row()).id;
    // One notch (delta 120) moves the strip 120 * 36 / 120 = 36 pixels, and a positive delta moves
    // it back toward the start. For example, an offset of 50 becomes 14 after +120, and after -240
    // it becomes 122, clamped to the overflow.
    const int scrolled = std::clamp(m_memberScroll.value(id) - delta * pixelsPerNotch / wheelNotch, 0, overflow);
    m_memberScroll.insert(id, scrolled);
    // Only this row is repainted, because scrolling does not change its height.
    m_view->viewport()->update(m_view->visualRect(index));
    return true;
}
