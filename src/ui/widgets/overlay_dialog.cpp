/*
 * Shows a modal question inside the host's top-level window. The dialog widget covers the whole
 * window, paints a translucent black backdrop and receives presses that miss the panel. A
 * DialogPanel child holds the title, the text, an extra body layout and a right-aligned row of
 * buttons. The state moves Created, then Open, then Finished: open() runs once, and the first
 * done() hides the dialog, emits finished and schedules deletion. The destructor emits Rejected if
 * no answer came first. Event filters on the window and on the panel re-centre the panel, and Tab
 * movement is handed to m_focusTrap between open() and done().
 */
#include "ui/widgets/overlay_dialog.h"

#include "ui/theme/theme_controller.h"
#include "ui/widgets/plain_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panel is the window's width less two windowMargin, capped at this width.
constexpr int maximumPanelWidth = 400;
constexpr int windowMargin = 16;
constexpr int cornerRadius = 14;
// Alpha out of 255 for the black backdrop fill.
constexpr int backdropAlpha = 140;

// The panel: a raised surface with a frame that shows in both themes.
class DialogPanel : public QWidget
{
public:
    DialogPanel(const ThemeController &theme, QWidget *parent) : QWidget(parent), m_theme(theme) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = m_theme.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // On the dark page a divider-coloured frame would vanish.
        const QColor frame = theme.isDark() ? theme.inputFields.hint : theme.divider;
        painter.setPen(QPen(frame, 1));
        painter.setBrush(theme.isDark() ? theme.card : theme.background);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so the stroke is not clipped
        // at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    }

private:
    const ThemeController &m_theme;
};

// Announced as a dialog, named by its title, described by its text.
QAccessibleInterface *accessibleOverlayDialog(const QString &className, QObject *object)
{
    // Answers only when asked with the object's own most derived class name, so subclasses of
    // OverlayDialog get the Dialog role as well; any other object gets nullptr.
    if (object && object->isWidgetType() && qobject_cast<OverlayDialog *>(object)
        && className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

// The parent is host's window, not host, so the backdrop covers the whole window even when host is
// a small page.
OverlayDialog::OverlayDialog(const ThemeController &theme, QWidget *host)
    : QWidget(host->window())
    , m_theme(theme)
    , m_panel(new DialogPanel(theme, this))
    , m_title(plainText(new QLabel(m_panel)))
    , m_text(plainText(new QLabel(m_panel)))
    , m_body(new QVBoxLayout)
    , m_buttons(new QHBoxLayout)
    , m_focusTrap(m_panel)
{
    // A function-local static, so the factory is installed once per process, on the first
    // construction.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleOverlayDialog);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("overlayDialog"));
    m_panel->setObjectName(QStringLiteral("overlayDialogPanel"));
    // The background is not filled before paintEvent, so the page behind shows through the
    // translucent backdrop.
    setAttribute(Qt::WA_NoSystemBackground);
    // Hidden until open(), so a dialog that is built but never opened blocks nothing.
    hide();

    m_title->setObjectName(QStringLiteral("overlayDialogTitle"));
    m_title->setProperty("variant", QStringLiteral("titleLarge"));
    // Plain text, so a title containing '<' is shown as typed, not read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_text->setObjectName(QStringLiteral("overlayDialogText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);

    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    m_buttons->setSpacing(8);
    // The stretch comes first, so every button added later sits at the right end.
    m_buttons->addStretch(1);

    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addLayout(m_body);
    layout->addLayout(m_buttons);

    // Together these feed eventFilter: the window's Resize and the panel's LayoutRequest both
    // re-centre the panel.
    m_panel->installEventFilter(this);
    parentWidget()->installEventFilter(this);
    // A question about a page that has gone is no longer asked. The page is
    // half destroyed by then: what it connected to the answer is not called.
    connect(host, &QObject::destroyed, this, [this, host] {
        // Only the host's own connections are cut; other receivers of finished still hear
        // Rejected.
        disconnect(this, &OverlayDialog::finished, host, nullptr);
        reject();
    });
}

OverlayDialog::~OverlayDialog()
{
    // Whoever waits for the answer must not wait for ever.
    if (m_state != State::Finished) {
        // Set before emitting, so a done() called from a finished handler is ignored.
        m_state = State::Finished;
        emit finished(Rejected);
    }
}

QString OverlayDialog::title() const
{
    return m_title->text();
}

void OverlayDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    // The title also names both the dialog and the panel for accessibility, whichever of them a
    // screen reader asks.
    setWindowTitle(title);
    setAccessibleName(title);
    m_panel->setAccessibleName(title);
}

QString OverlayDialog::text() const
{
    return m_text->text();
}

void OverlayDialog::setText(const QString &text)
{
    m_text->setText(text);
    // An empty text hides its label, so no gap of layout spacing is left under the title.
    m_text->setVisible(!text.isEmpty());
    setAccessibleDescription(text);
    m_panel->setAccessibleDescription(text);
}

QPushButton *OverlayDialog::addButton(const QString &text, int result)
{
    auto *button = new QPushButton(text, m_panel);
    // Enter is the dialog's to handle: only the focused or the default
    // button answers it.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    // done() ignores a click that arrives after the dialog has already finished.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_buttons->addWidget(button);
    return button;
}

void OverlayDialog::setDefaultButton(QPushButton *button)
{
    // Held in a QPointer: once the button is deleted it reads null, and Enter then presses only a
    // focused button.
    m_default = button;
}

void OverlayDialog::open()
{
    // A second open(), or an open() after done(), does nothing.
    if (m_state != State::Created)
        return;
    m_state = State::Open;
    // The geometry is set before show(), so the first paint already covers the whole window.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    layoutPanel();
    // Passes the default button, which may be null.
    m_focusTrap.enter(m_default.data());
    QAccessibleEvent started(this, QAccessible::DialogStart);
    QAccessible::updateAccessibility(&started);
    opened();
}

void OverlayDialog::done(int result)
{
    if (m_state == State::Finished)
        return;
    // The state changes first, so a call to done() from a finished handler returns at once;
    // deleteLater() comes last, so those handlers can still read result().
    m_state = State::Finished;
    m_result = result;
    m_focusTrap.leave();
    QAccessibleEvent ended(this, QAccessible::DialogEnd);
    QAccessible::updateAccessibility(&ended);
    hide();
    emit finished(result);
    deleteLater();
}

bool OverlayDialog::event(QEvent *event)
{
    // Escape and Enter belong to the dialog, not to shortcuts behind it.
    if (isOpen() && FocusTrap::claimKeys(event, {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}))
        return true;
    return QWidget::event(event);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A window resize, or a size change inside the panel (such as new body content), both
    // recompute; a hidden dialog skips this because open() lays it out anyway.
    if ((watched == parentWidget() && event->type() == QEvent::Resize)
        || (watched == m_panel && event->type() == QEvent::LayoutRequest)) {
        if (isVisible()) {
            setGeometry(parentWidget()->rect());
            layoutPanel();
        }
    }
    // Events are only watched here, never swallowed.
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, backdropAlpha));
}

// Presses that reach the dialog itself fell on the backdrop.
void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // A press inside the panel sets the flag false, so dragging from the panel onto the backdrop
    // and releasing there does not reject.
    m_backdropPressed = event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint());
    event->accept();
}

void OverlayDialog::mouseReleaseEvent(QMouseEvent *event)
{
    const bool outside = !m_panel->geometry().contains(event->position().toPoint());
    if (m_backdropPressed && event->button() == Qt::LeftButton && outside)
        reject();
    m_backdropPressed = false;
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    // KeypadModifier alone still counts as plain, so keypad Enter works; Shift+Escape, for
    // example, does nothing.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        reject();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A focused button is used only if it lies inside the panel; otherwise the default button,
        // which may be null.
        QPushButton *button = focused && m_panel->isAncestorOf(focused) ? focused : m_default.data();
        if (button && button->isEnabled())
            button->click();
    }
    // Keys the dialog's controls leave alone stop here, not in the page behind.
    event->accept();
}

void OverlayDialog::closeEvent(QCloseEvent *event)
{
    // Ignored, so the widget is not simply hidden; reject() does the hiding, the signal and the
    // deletion.
    event->ignore();
    reject();
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    return m_focusTrap.focusNextPrevChild(next);
}

void OverlayDialog::layoutPanel()
{
    // Example: a 300-pixel window gives min(268, 400) = 268; a 1000-pixel window gives 400; a
    // 20-pixel window gives max(1, -12) = 1.
    const int width = std::max(1, std::min(this->width() - 2 * windowMargin, maximumPanelWidth));
    QLayout *layout = m_panel->layout();
    // Height-for-width lets word-wrapped labels report the height they need at exactly this width.
    const int wanted = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // Capped to the window less its margins, even below the minimum: wanted 300 in a 200-pixel
    // window gives 168.
    const int height = std::min(std::max(wanted, layout->totalMinimumSize().height()), this->height() - 2 * windowMargin);
    // Centred in both directions within the covering widget.
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, std::max(1, height));
}
