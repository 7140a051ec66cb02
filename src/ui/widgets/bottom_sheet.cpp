/*
 * Implements a sheet that covers its host's window, dims it by m_progress and slides a
 * horizontally centred panel up from the bottom. Its state moves from Created through Open and
 * Closing to Closed. open() lays the panel out, traps focus and animates progress to 1. dismiss()
 * releases focus, lets mouse input pass and animates progress to 0, after which finishClosing
 * hides the sheet, emits closed() once and schedules deletion. Every change of progress, size or
 * content goes through layoutPanel, which takes its height from panelHeight. Event filters on the
 * window, panel, body and header trigger relayout and drag handling.
 */
#include "ui/widgets/bottom_sheet.h"

#include "core/l10n/app_localizations.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/svg_icon.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <coroutine>

namespace {

// The panel's width is capped here; a wider window shows backdrop on both sides of it.
constexpr int maximumPanelWidth = 640;
constexpr int cornerRadius = 16;
// This is the backdrop's alpha at full progress; paintEvent scales it down while the sheet is
// lower.
constexpr int backdropAlpha = 128;
constexpr int gripAreaHeight = 20;
// A drag that pulls the sheet down further than this share of its height
// (or than dragCloseDistance pixels) closes it; a shorter one springs back.
constexpr qreal dragCloseShare = 0.3;
constexpr int dragCloseDistance = 120;

// The panel: page background, rounded top corners, a hairline on top.
class SheetPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Extending the bottom by cornerRadius pushes the lower rounded corners out of the widget,
        // so only the top corners show rounded; the half-pixel insets keep the 1-pixel outline
        // from being clipped at the top and sides.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, cornerRadius);
        QPainterPath path;
        path.addRoundedRect(area, cornerRadius, cornerRadius);
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Active, QPalette::Window));
        painter.drawPath(path);
    }
};

// The small bar at the top that says "this can be dragged".
class Grip : public QWidget
{
public:
    explicit Grip(QWidget *parent) : QWidget(parent) { setFixedHeight(gripAreaHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Active, QPalette::Mid));
        // This is a 32×4 bar centred in the grip: in a 400-wide grip it sits at x 184, y 8.
        const QRectF bar(width() / 2.0 - 16, height() / 2.0 - 2, 32, 4);
        painter.drawRoundedRect(bar, 2, 2);
    }
};

// Resumes the awaiting coroutine from the event loop once the sheet has
// emitted closed(): never inside the emission, which may run in the sheet's
// destructor.
// Trivially destructible and awaited as a named object on purpose: GCC 12
// destroys the members of a brace-initialised temporary awaiter twice.
struct ClosedAwaiter
{
    BottomSheet *sheet;
    bool alreadyClosed;

    bool await_ready() const noexcept { return alreadyClosed; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // The queued connection resumes from the event loop. The single-shot connection cannot
        // resume the same handle twice. Using qApp as the context lets the resume run even after
        // the emitting sheet is gone.
        QObject::connect(sheet, &BottomSheet::closed, qApp, [awaiting] { awaiting.resume(); },
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}
};

} // namespace

// The sheet is parented to the host's top-level window so that it can cover the whole window, not
// just the host.
BottomSheet::BottomSheet(QWidget *host)
    : QWidget(host->window()),
      m_panel(new SheetPanel(this)),
      m_panelLayout(new QVBoxLayout(m_panel)),
      m_header(new QHBoxLayout),
      m_headerArea(new QWidget(m_panel)),
      m_title(plainText(new QLabel(m_headerArea))),
      m_closeButton(new QToolButton(m_headerArea)),
      m_focusTrap(m_panel),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bottomSheet"));
    m_panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    // Nothing is filled in for the sheet itself; paintEvent draws the translucent backdrop over
    // what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();

    auto *headerLayout = new QVBoxLayout(m_headerArea);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(new Grip(m_headerArea));
    headerLayout->addLayout(m_header);
    m_header->setContentsMargins(16, 0, 8, 4);
    m_title->setProperty("variant", QStringLiteral("titleMedium"));
    m_title->setTextFormat(Qt::PlainText);
    m_header->addWidget(m_title, 1);
    QToolButton *close = m_closeButton;
    close->setIcon(SvgIcon::icon(SvgIcon::Name::Close));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::StrongFocus);
    connect(close, &QToolButton::clicked, this, &BottomSheet::requestClose);
    m_header->addWidget(close);
    // This sets the first tooltip and accessible name; changeEvent repeats it when the language
    // changes.
    retranslateCloseButton();

    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);
    // The header keeps its full height, however little the body needs.
    m_headerArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_panelLayout->addWidget(m_headerArea);
    // Mouse events on the header go through handleDrag in eventFilter.
    m_headerArea->installEventFilter(this);
    m_panel->installEventFilter(this); // a body that changes its size hint

    m_animation->setDuration(animationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        // Each animation step moves the panel and repaints the backdrop with the new alpha.
        layoutPanel();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // finished also fires after the rising animation; only a closing one ends the sheet.
        if (m_state == State::Closing)
            finishClosing();
    });
    // Resizes of the window are watched so that the sheet keeps covering it.
    parentWidget()->installEventFilter(this);
}

BottomSheet::~BottomSheet()
{
    // Whoever awaits the sheet must not wait for ever when the window goes first.
    if (!m_closedEmitted) {
        // This runs only when finishClosing never did; the flag keeps closed() to a single
        // emission.
        m_closedEmitted = true;
        emit closed();
    }
}

QString BottomSheet::title() const
{
    return m_title->text();
}

void BottomSheet::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
    m_panel->setAccessibleName(title);
}

void BottomSheet::setContent(QWidget *content)
{
    // Deleting the old holder later also removes a previous body that was wrapped in a scroll
    // area.
    if (m_contentHolder) {
        m_panelLayout->removeWidget(m_contentHolder);
        m_contentHolder->deleteLater();
    }
    // The body's LayoutRequest events reach eventFilter, which refits the panel height.
    if (content)
        content->installEventFilter(this); // follows the body's size
    m_content = content;
    m_contentHolder = content;
    // A body that already scrolls is added as it is; any other body is wrapped. m_content still
    // points to the body itself, so panelHeight measures the body and not the wrapper.
    if (content && !qobject_cast<QAbstractScrollArea *>(content)) {
        auto *scroll = new QScrollArea(m_panel);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        m_contentHolder = scroll;
    }
    if (m_contentHolder)
        m_panelLayout->addWidget(m_contentHolder, 1);
    if (isVisible())
        layoutPanel();
}

QWidget *BottomSheet::content() const
{
    return m_content;
}

QToolButton *BottomSheet::closeButton() const
{
    return m_closeButton;
}

bool BottomSheet::isOpen() const
{
    return m_state == State::Open;
}

void BottomSheet::addHeaderWidget(QWidget *widget)
{
    // The close button is the header's last item, so inserting at count() - 1 keeps it last. With
    // only the title and close (count 2), the first widget added goes to index 1.
    m_header->insertWidget(m_header->count() - 1, widget);
}

void BottomSheet::setInitialFocus(QWidget *widget)
{
    m_initialFocus = widget;
}

void BottomSheet::setMaximumHeightRatio(qreal ratio)
{
    // Out-of-range values are pulled in: 0 becomes 0.1 and 2 becomes 1.
    m_maximumHeightRatio = std::clamp(ratio, 0.1, 1.0);
    if (isVisible())
        layoutPanel();
}

void BottomSheet::open()
{
    // Only a fresh sheet opens; a second call, or a call after closing, does nothing.
    if (m_state != State::Created)
        return;
    m_state = State::Open;
    // Progress is still 0 here, so the first layout places the panel just below the window's
    // bottom edge.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    layoutPanel();

    QWidget *target = m_initialFocus;
    if (!target) {
        const QList<QWidget *> chain = m_focusTrap.chain();
        // By default focus goes to the first Tab stop inside the body's holder; with none, it goes
        // to the close button.
        auto inBody = std::find_if(chain.begin(), chain.end(), [this](QWidget *widget) {
            return m_contentHolder && m_contentHolder->isAncestorOf(widget);
        });
        target = inBody != chain.end() ? *inBody : m_closeButton;
    }
    m_focusTrap.enter(target);
    animateTo(1.0);
}

void BottomSheet::dismiss()
{
    if (m_state == State::Closing || m_state == State::Closed)
        return;
    // A sheet that was never opened skips the slide but still emits closed() and deletes itself.
    if (m_state == State::Created) {
        finishClosing();
        return;
    }
    m_state = State::Closing;
    m_dragging = false;
    // Hand the keyboard back at once; the slide is only a picture.
    m_focusTrap.leave();
    // Clicks during the slide pass through to the window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animateTo(0.0);
}

void BottomSheet::requestClose()
{
    dismiss();
}

QCoro::Task<> BottomSheet::untilClosed()
{
    // m_closedEmitted is read now: when closed() has already fired, await_ready is true and the
    // task completes without suspending.
    ClosedAwaiter closing{this, m_closedEmitted};
    co_await closing;
}

bool BottomSheet::event(QEvent *event)
{
    // Escape belongs to the sheet, not to a window shortcut behind it.
    if (isOpen() && FocusTrap::claimKeys(event, {Qt::Key_Escape}))
        return true;
    return QWidget::event(event);
}

void BottomSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCloseButton();
    QWidget::changeEvent(event);
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // When the window is resized, the sheet covers it again and refits the panel.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    } else if ((watched == m_content || watched == m_panel) && event->type() == QEvent::LayoutRequest
               && isVisible()) {
        layoutPanel();
    } else if (watched == m_headerArea && handleDrag(event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The backdrop darkens with progress: at 0.5 the alpha is 64 of 255.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(backdropAlpha * std::clamp(m_progress, 0.0, 1.0))));
}

// Presses that reach the sheet itself fell on the backdrop: the panel and
// everything in it lie above.
void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Only a left press made while the sheet is open counts; the release decides.
    m_backdropPressed = event->button() == Qt::LeftButton && isOpen();
    event->accept();
}

void BottomSheet::mouseReleaseEvent(QMouseEvent *event)
{
    // A press on the backdrop that is released over the panel does not close the sheet.
    if (m_backdropPressed && event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()))
        requestClose();
    m_backdropPressed = false;
    event->accept();
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        requestClose();
        event->accept();
        return;
    }
    // Keys the sheet's controls leave alone stop here, not in the page behind.
    event->accept();
}

void BottomSheet::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps Qt from hiding the sheet directly; closing goes through
    // requestClose, which subclasses may refuse.
    event->ignore();
    requestClose();
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab cycle inside the trap instead of leaving the sheet.
    return m_focusTrap.focusNextPrevChild(next);
}

void BottomSheet::layoutPanel()
{
    const QRect area = rect();
    const int width = std::min(area.width(), maximumPanelWidth);
    const int height = panelHeight();
    // Take a window 800 high and a panel 450 high. At progress 0.5 the top is 800 − 225 = 575, so
    // the panel's upper half shows. At progress 0 the top is 800, just off-screen.
    const int top = area.height() - qRound(height * m_progress);
    m_panel->setGeometry((area.width() - width) / 2, top, width, height);
}

int BottomSheet::panelHeight() const
{
    // The height is capped at the window's height times the ratio, and at least 1: 800 × 9/16
    // gives 450.
    const int limit = std::max(1, qRound(height() * m_maximumHeightRatio));
    const int width = std::min(rect().width(), maximumPanelWidth);
    int wanted = m_headerArea->sizeHint().height();
    if (m_content) {
        // Bodies whose height depends on their width are measured at the panel's actual width.
        const int hinted = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                          : m_content->sizeHint().height();
        wanted += std::max({hinted, m_content->minimumSizeHint().height(), m_content->minimumHeight()});
    }
    // Never less than the header and what the layout cannot do without.
    wanted = std::max(wanted, m_panelLayout->minimumSize().height());
    // The header's height beats the cap. With wanted 600 and limit 450 the result is 450; with
    // limit 30 and a 44-high header it is 44.
    return std::max(std::min(wanted, limit), m_headerArea->sizeHint().height());
}

void BottomSheet::animateTo(qreal target)
{
    m_animation->stop();
    // A rising sheet eases out and a falling one eases in.
    m_animation->setEasingCurve(target > m_progress ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    // A sheet dragged half-way travels only the rest of the way.
    m_animation->setDuration(std::max(1, qRound(animationMs * std::abs(target - m_progress))));
    m_animation->start();
}

void BottomSheet::finishClosing()
{
    m_state = State::Closed;
    // The sheet is hidden before closed() is emitted. deleteLater keeps it alive until the
    // handlers of closed() and the current call stack have returned.
    hide();
    if (!m_closedEmitted) {
        m_closedEmitted = true;
        emit closed();
    }
    deleteLater();
}

// Dragging by the grip or the header pulls the sheet down; letting go far
// enough closes it, otherwise it springs back up.
bool BottomSheet::handleDrag(QEvent *event)
{
    if (!isOpen())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_animation->stop();
        m_dragging = true;
        // Global coordinates keep the distance right while the header moves under the mouse.
        m_dragStartY = qRound(mouse->globalPosition().y());
        m_dragStartProgress = m_progress;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Pulling upward counts as zero, so a drag cannot raise the sheet above where it started.
        const int pulled = std::max(0, qRound(mouse->globalPosition().y()) - m_dragStartY);
        const int height = std::max(1, m_panel->height());
        // With a 400-high panel pulled 100 px from progress 1, progress becomes 0.75.
        m_progress = std::clamp(m_dragStartProgress - qreal(pulled) / height, 0.0, 1.0);
        layoutPanel();
        update();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        m_dragging = false;
        const qreal pulled = (1.0 - m_progress) * m_panel->height();
        // The threshold is the smaller of 30% of the panel's height and 120 px: a 200-high panel
        // closes past 60 px, and a 1000-high one past 120 px.
        if (pulled > std::min(dragCloseShare * m_panel->height(), qreal(dragCloseDistance)))
            requestClose();
        // Not let go of (it asked first): back up.
        if (isOpen())
            animateTo(1.0);
        return true;
    }
    default:
        return false;
    }
}

void BottomSheet::retranslateCloseButton()
{
    // The text is read afresh each time, so a LanguageChange picks up the new language.
    const QString close = AppLocalizations::commonClose();
    m_closeButton->setToolTip(close);
    m_closeButton->setAccessibleName(close);
}
