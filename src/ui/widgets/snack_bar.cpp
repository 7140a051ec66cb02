/*
 * showMessage replaces any bar visible in the host's window with a new SnackBar, a child of that
 * window, which places itself, slides up and is announced to screen readers. A single-shot timer
 * dismisses each bar and pauses while the pointer is over it. place() sets the geometry from the
 * window's size, the rise and any areas registered through keepClear, which live as named children
 * of their owners. The duration is one shared value.
 */
#include "ui/widgets/snack_bar.h"

#include "ui/theme/color_contrast.h"
#include "ui/widgets/plain_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int outerMargin = 16;   // from the window's edges
constexpr int widestBar = 560;
constexpr int cornerRadius = 8;
constexpr int riseDistance = 16;  // slides up by this much as it appears
constexpr int riseMs = 150;

const QColor successColor(0x22, 0xC5, 0x5E);
const QColor errorColor(0xEF, 0x44, 0x44);

// Read by the constructor, so setDuration affects only bars built afterwards.
int s_durationMs = SnackBar::defaultDurationMs;

// Screen readers read a snack bar out as an alert with its text.
class AccessibleSnackBar : public QAccessibleWidget
{
public:
    explicit AccessibleSnackBar(SnackBar *bar) : QAccessibleWidget(bar, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        // The name and description are the message itself; other texts come from the base.
        if (t == QAccessible::Name || t == QAccessible::Description)
            return static_cast<SnackBar *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleSnackBar(const QString &className, QObject *object)
{
    if (className == QLatin1String("SnackBar") && object && object->isWidgetType())
        return new AccessibleSnackBar(static_cast<SnackBar *>(object));
    return nullptr;
}

// An area of its owner widget that snack bars leave uncovered.
class KeepClearArea : public QObject
{
public:
    // Parented to the owner, so the area goes when the owner is deleted; the object name lets
    // areasToKeepClear find it.
    KeepClearArea(QWidget *owner, std::function<QRect()> area) : QObject(owner), m_area(std::move(area))
    {
        setObjectName(QStringLiteral("snackBarKeepClear"));
    }

    // In the coordinates of the owner's window; empty while it is hidden.
    QRect areaInWindow() const
    {
        auto *owner = static_cast<QWidget *>(parent());
        if (!owner->isVisible() || !m_area)
            return {};
        const QRect area = m_area();
        if (area.isEmpty())
            return {};
        // Only the top-left needs mapping: moving between the owner's and the window's coordinates
        // keeps the size.
        return QRect(owner->mapTo(owner->window(), area.topLeft()), area.size());
    }

private:
    std::function<QRect()> m_area;
};

} // namespace

void SnackBar::keepClear(QWidget *owner, std::function<QRect()> area)
{
    if (owner)
        new KeepClearArea(owner, std::move(area));
}

QList<QRect> SnackBar::areasToKeepClear() const
{
    QList<QRect> areas;
    // The search is recursive from the window, the bar's parent, and dynamic_cast skips other
    // objects with the same name.
    const auto all = parentWidget()->findChildren<QObject *>(QStringLiteral("snackBarKeepClear"));
    for (const QObject *object : all) {
        if (const auto *keep = dynamic_cast<const KeepClearArea *>(object)) {
            if (const QRect area = keep->areaInWindow(); !area.isEmpty())
                areas.append(area);
        }
    }
    return areas;
}

SnackBar *SnackBar::showMessage(QWidget *host, const QString &text, Kind kind)
{
    if (!host)
        return nullptr;
    QWidget *window = host->window();
    // A window shows one bar: the old one is hidden and deleted before the new one appears.
    if (SnackBar *old = current(window))
        old->dismiss();
    auto *bar = new SnackBar(window, text, kind);
    bar->show();
    bar->raise();
    bar->announce();
    return bar;
}

SnackBar *SnackBar::showSuccess(QWidget *host, const QString &text)
{
    return showMessage(host, text, Kind::Success);
}

SnackBar *SnackBar::showError(QWidget *host, const QString &text)
{
    return showMessage(host, text, Kind::Error);
}

SnackBar *SnackBar::current(const QWidget *window)
{
    if (!window)
        return nullptr;
    const auto bars = window->findChildren<SnackBar *>(QString(), Qt::FindDirectChildrenOnly);
    for (SnackBar *bar : bars) {
        // A dismissed bar is already hidden, so it no longer counts while its deletion waits.
        if (bar->isVisibleTo(window))
            return bar;
    }
    return nullptr;
}

void SnackBar::setDuration(int milliseconds)
{
    s_durationMs = milliseconds;
}

int SnackBar::duration()
{
    return s_durationMs;
}

SnackBar::SnackBar(QWidget *window, const QString &text, Kind kind)
    : QWidget(window),
      m_kind(kind),
      m_label(plainText(new QLabel(text, this))),
      m_timer(new QTimer(this)),
      m_rise(new QVariantAnimation(this))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleSnackBar);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setObjectName(QStringLiteral("snackBar"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);

    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText); // server texts are never markup
    m_label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(textColor().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);

    m_timer->setSingleShot(true);
    // The interval is fixed here; leaveEvent restarts the full interval.
    m_timer->setInterval(s_durationMs);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
    m_timer->start();

    m_rise->setStartValue(qreal(riseDistance));
    m_rise->setEndValue(0.0);
    m_rise->setDuration(riseMs);
    m_rise->setEasingCurve(QEasingCurve::OutCubic);
    // Each step moves the bar through place(); the value is a downward offset falling from 16 to 0
    // pixels over 150 ms.
    connect(m_rise, &QVariantAnimation::valueChanged, this, &SnackBar::place);
    m_rise->start();

    window->installEventFilter(this);
    place();
}

QString SnackBar::text() const
{
    return m_label->text();
}

QColor SnackBar::backgroundColor() const
{
    switch (m_kind) {
    case Kind::Success: return successColor;
    case Kind::Error: return errorColor;
    case Kind::Neutral: break;
    }
    // Neutral bars use the palette's tooltip colours.
    return palette().color(QPalette::Active, QPalette::ToolTipBase);
}

QColor SnackBar::textColor() const
{
    if (m_kind == Kind::Neutral)
        return palette().color(QPalette::Active, QPalette::ToolTipText);
    // White on the green or the red fill does not reach a readable contrast.
    const QColor fill = backgroundColor();
    const QColor dark(0x1A, 0x1A, 0x1A);
    const QColor light(Qt::white);
    // Whichever text gives more contrast on the fill wins; a tie goes to the dark one.
    return contrastRatio(dark, fill) >= contrastRatio(light, fill) ? dark : light;
}

void SnackBar::dismiss()
{
    m_timer->stop();
    hide();
    // Deletion waits for the event loop, so dismiss may run from the bar's own timeout or mouse
    // press.
    deleteLater();
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

void SnackBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dismiss();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window's resizes count; every event still goes on to the base filter.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// Reading a long message takes longer than four seconds: the pointer on it
// holds it.
void SnackBar::enterEvent(QEnterEvent *event)
{
    // Stopping here and starting in leaveEvent gives the full duration again once the pointer
    // leaves.
    m_timer->stop();
    QWidget::enterEvent(event);
}

void SnackBar::leaveEvent(QEvent *event)
{
    m_timer->start();
    QWidget::leaveEvent(event);
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    // An 800-pixel window gives a bar 560 wide at x 120; a 300-pixel one gives 268 wide at x 16;
    // the width is at least 1.
    const int width = std::max(std::min(window->width() - 2 * outerMargin, widestBar), 1);
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                      : layout()->totalSizeHint().height();
    // While rising, the bar sits lift pixels below its place.
    const int lift = m_rise->state() == QAbstractAnimation::Running ? qRound(m_rise->currentValue().toReal())
                                                                     : 0;
    const int left = (window->width() - width) / 2;
    const int bottom = window->height() - outerMargin - height;
    // The bottom edge unless that covers an area to keep clear; then just
    // above or below such an area, else the top edge.
    const QList<QRect> areas = areasToKeepClear();
    // With a window 600 high and a bar 48 high, bottom is 536; an area from 500 to 579 meets it,
    // so the candidate above, 500 - 8 - 48 = 444, is tried next and wins.
    QList<int> candidates{bottom};
    for (const QRect &area : areas)
        candidates << area.top() - outerMargin / 2 - height << area.bottom() + 1 + outerMargin / 2;
    candidates << outerMargin;
    int top = bottom;
    for (const int y : candidates) {
        const QRect bar(left, y, width, height);
        // A candidate must stay half the outer margin from the top and bottom and meet no area;
        // when none does, the bar stays at the bottom.
        const bool inside = y >= outerMargin / 2 && bar.bottom() <= window->height() - outerMargin / 2;
        const bool clear = std::none_of(areas.begin(), areas.end(), [&bar](const QRect &area) { return area.intersects(bar); });
        if (inside && clear) {
            top = y;
            break;
        }
    }
    setGeometry(left, top + lift, width, height);
}

void SnackBar::announce()
{
    // The Alert event makes screen readers read out the new message, which the factory exposes as
    // an alert with its text.
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
