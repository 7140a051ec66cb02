/*
 * Shows a short message in a rounded bar near the bottom centre of a widget's top-level window,
 * with at most one visible bar per window. showMessage hides the bar already showing, then builds,
 * shows, raises and announces a new one. Each bar positions itself through place(): once when
 * built, on every step of its rise animation, and whenever the window is resized. A single-shot
 * timer dismisses the bar after the duration shared by all bars, and the timer pauses while the
 * pointer is over it. A click also dismisses it, and dismissing hides the bar before deleting it
 * later.
 */
#include "widgets/snack_bar.h"

#include "widgets/plain_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int outerMargin = 16;   // from the window's edges
constexpr int widestBar = 560;
constexpr int cornerRadius = 8;
constexpr int riseDistance = 16;  // slides up by this much as it appears
constexpr int riseMs = 150;

const QColor successColor(0x22, 0xC5, 0x5E);
const QColor errorColor(0xEF, 0x44, 0x44);

int s_durationMs = SnackBar::defaultDurationMs;

// Screen readers read a snack bar out as an alert with its text.
class AccessibleSnackBar : public QAccessibleWidget
{
public:
    // AlertMessage is the role screen readers report for the bar.
    explicit AccessibleSnackBar(SnackBar *bar) : QAccessibleWidget(bar, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Description)
            return static_cast<SnackBar *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleSnackBar(const QString &className, QObject *object)
{
    // Only objects of class SnackBar get this interface. Returning nullptr for every other class
    // leaves them to the other factories and to Qt's defaults.
    if (className == QLatin1String("SnackBar") && object && object->isWidgetType())
        return new AccessibleSnackBar(static_cast<SnackBar *>(object));
    return nullptr;
}

} // namespace

SnackBar *SnackBar::showMessage(QWidget *host, const QString &text, Kind kind)
{
    if (!host)
        return nullptr;
    // The bar is parented to the top-level window rather than to `host`, so it sits at the
    // window's bottom whichever widget asked for it.
    QWidget *window = host->window();
    // dismiss() hides the old bar at once, so it is not found again even though its deletion is
    // still pending.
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
        // A dismissed bar is hidden while it waits for deleteLater, so this check skips it.
        if (bar->isVisibleTo(window))
            return bar;
    }
    return nullptr;
}

void SnackBar::setDuration(int milliseconds)
{
    // The interval is read only when a bar is built, so a new duration applies to bars shown
    // afterwards, not to one already running.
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
    // The static local runs its initialiser once per process, so the factory is installed on the
    // first bar and never again.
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
    // The colour is worked out once, from the kind and the palette at this moment.
    m_label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(textColor().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);

    m_timer->setSingleShot(true);
    m_timer->setInterval(s_durationMs);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
    m_timer->start();

    // The lift runs from 16 to 0 pixels. With an 800×600 window and a 44-pixel-high bar, the top
    // edge moves from y 556 to y 540 while x stays at 120.
    m_rise->setStartValue(qreal(riseDistance));
    m_rise->setEndValue(0.0);
    m_rise->setDuration(riseMs);
    m_rise->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_rise, &QVariantAnimation::valueChanged, this, &SnackBar::place);
    m_rise->start();

    // The filter only watches the window for resizes and passes every event on, so the window
    // itself still receives them all.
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
    return palette().color(QPalette::Active, QPalette::ToolTipBase);
}

QColor SnackBar::textColor() const
{
    if (m_kind == Kind::Neutral)
        return palette().color(QPalette::Active, QPalette::ToolTipText);
    return QColor(Qt::white);
}

void SnackBar::dismiss()
{
    // Stopping the timer first keeps a pending timeout from calling dismiss a second time.
    m_timer->stop();
    hide();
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
    // Accepting the press keeps it from reaching the window underneath.
    event->accept();
    dismiss();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// Reading a long message takes longer than four seconds: the pointer on it
// holds it.
void SnackBar::enterEvent(QEnterEvent *event)
{
    m_timer->stop();
    QWidget::enterEvent(event);
}

void SnackBar::leaveEvent(QEvent *event)
{
    // start() begins a full interval again, so the pointer leaving gives the reader the whole
    // duration once more.
    m_timer->start();
    QWidget::leaveEvent(event);
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    // The bar is the window's width less 16 pixels on each side, at most 560 pixels, and at least
    // 1 pixel even in a window narrower than 32. For an 800-pixel-wide window: min(768, 560) =
    // 560.
    const int width = std::max(std::min(window->width() - 2 * outerMargin, widestBar), 1);
    // The label wraps, so the height depends on the width just chosen.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                      : layout()->totalSizeHint().height();
    // Once the animation has stopped, the bar rests with no lift.
    const int lift = m_rise->state() == QAbstractAnimation::Running ? qRound(m_rise->currentValue().toReal())
                                                                     : 0;
    setGeometry((window->width() - width) / 2, window->height() - outerMargin - height + lift, width, height);
}

void SnackBar::announce()
{
    // Screen readers then speak the text through AccessibleSnackBar.
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
