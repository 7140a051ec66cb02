#include "platform/window_controller_qt.h"

#include "core/services/signal_wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace {

// A window that is never exposed (a desktop that maps it late or not at all)
// holds the rest of the start back no longer than this.
constexpr std::chrono::milliseconds firstFramePatience(500);

} // namespace

QtWindowController::QtWindowController()
    : m_window(new QWidget)
{
    m_window->setObjectName(QStringLiteral("mainWindow"));
}

QtWindowController::~QtWindowController()
{
    delete m_window.data();
}

void QtWindowController::initialize()
{
    // A tray program goes on when its window is closed or hidden; only an
    // explicit quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    if (m_window)
        m_window->installEventFilter(this);
}

void QtWindowController::waitUntilReadyToShow(const WindowOptions &options,
                                              const std::function<void()> &readyToShow)
{
    if (!m_window)
        return;
    m_window->setWindowTitle(options.title);
    m_window->setMinimumSize(options.minimumSize);
    m_window->resize(options.size);
    m_window->setWindowFlag(Qt::Tool, options.skipTaskbar);
    if (options.centered) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            m_window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, options.size,
                                                      screen->availableGeometry()));
        }
    }
    if (readyToShow)
        readyToShow();
}

QCoro::Task<> QtWindowController::waitForFirstFrame()
{
    const QWidget *window = m_window;
    if (m_frameShown || !window || !window->isVisible() || window->isMinimized())
        co_return;
    QWindow *handle = window->windowHandle();
    if (!handle || handle->isExposed())
        co_return;
    handle->installEventFilter(this);
    co_await SignalWait(this, &QtWindowController::firstFrameShown, firstFramePatience);
}

void QtWindowController::setPreventClose(bool preventClose)
{
    m_preventClose = preventClose;
}

void QtWindowController::addListener(WindowListener *listener)
{
    m_listener = listener;
}

void QtWindowController::removeListener(WindowListener *listener)
{
    if (m_listener == listener)
        m_listener = nullptr;
}

bool QtWindowController::isVisible() const
{
    const QWidget *window = m_window;
    return window && window->isVisible() && !window->isMinimized();
}

bool QtWindowController::isActive() const
{
    return isVisible() && (m_window->isActiveWindow() || m_focusedSinceShown);
}

void QtWindowController::show()
{
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
}

void QtWindowController::focus()
{
    if (!m_window)
        return;
    m_focusedSinceShown = true;
    m_window->raise();
    m_window->activateWindow();
    // Shown again soon after it was hidden, Qt still counts the window as
    // focused (its focus-out is deferred) while the widgets already let go;
    // the coming focus-in would then change nothing and leave keys without a
    // focus widget.
    if (QGuiApplication::focusWindow() == m_window->windowHandle()
        && QApplication::activeWindow() != m_window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(m_window);
        QT_WARNING_POP
    }
}

void QtWindowController::hide()
{
    m_focusedSinceShown = false;
    if (m_window)
        m_window->hide();
}

void QtWindowController::minimize()
{
    m_focusedSinceShown = false;
    if (m_window)
        m_window->showMinimized();
}

void QtWindowController::destroy()
{
    m_destroying = true;
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
}

QWidget *QtWindowController::widget() const
{
    return m_window;
}

bool QtWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose)
        noteExposure(qobject_cast<QWindow *>(watched));
    if (watched == m_window && event->type() == QEvent::WindowDeactivate)
        m_focusedSinceShown = false;
    if (watched != m_window || event->type() != QEvent::Close || m_destroying)
        return QObject::eventFilter(watched, event);
    return filterClose(event);
}

void QtWindowController::noteExposure(QWindow *window)
{
    if (m_frameShown || !window || !window->isExposed())
        return;
    m_frameShown = true;
    window->removeEventFilter(this);
    // The window paints and flushes the frame while handling this event;
    // the news goes out once that is done.
    QTimer::singleShot(0, this, &QtWindowController::firstFrameShown);
}

bool QtWindowController::filterClose(QEvent *event)
{
    // The window closes only when the close is not held back, or when the
    // listener destroys it while handling the request.
    event->setAccepted(!m_preventClose);
    if (m_listener)
        m_listener->onWindowClose();
    if (m_destroying)
        event->accept();
    return true;
}
