#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// The fixed look of the main window, applied once while it is still hidden.
struct WindowOptions {
    QString title;
    QSize size;
    QSize minimumSize;
    bool centered = true;
    bool skipTaskbar = false;
};

class WindowListener
{
public:
    // The user (or the system) asked the window to close.
    virtual void onWindowClose() = 0;

protected:
    ~WindowListener() = default;
};

// The program's one main window. It is created hidden; only its owner shows it.
class WindowController
{
public:
    virtual ~WindowController() = default;

    virtual void initialize() = 0;
    // Applies the options, then runs readyToShow once the window can be shown.
    virtual void waitUntilReadyToShow(const WindowOptions &options,
                                      const std::function<void()> &readyToShow) = 0;
    // Completes once the shown window's first frame is on the screen (at once
    // when it is hidden, minimised or already there), so that work the first
    // frame does not need can wait for it.
    virtual QCoro::Task<> waitForFirstFrame() { co_return; }
    // When set, a close request is only reported; the window stays.
    virtual void setPreventClose(bool preventClose) = 0;
    virtual void addListener(WindowListener *listener) = 0;
    virtual void removeListener(WindowListener *listener) = 0;

    // Shown and not minimised: what the user can see of it.
    virtual bool isVisible() const = 0;
    // Visible and the window the user works in (it has the keyboard).
    virtual bool isActive() const = 0;
    // Shows the window, restoring it first when it is minimised.
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void hide() = 0;
    // Puts the window on the taskbar, minimised (shown first when hidden).
    virtual void minimize() = 0;
    virtual void destroy() = 0;

    // The top-level widget the program's views live in; null where there is none.
    virtual QWidget *widget() const = 0;
};
