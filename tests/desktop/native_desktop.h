/*
 * Runs the desktop service on this process's real platform and counts the showWindowRequested,
 * quickAddRequested and quitRequested signals it emits. initialize connects the counters, then
 * passes the service's initialize task to TestSupport::runTask.
 */
#pragma once

#include "platform/windows_desktop_service.h"
#include "support/run_task.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <memory>

// The desktop service on the real platform of this process, counting what it
// signals.
struct NativeDesktop {
    std::unique_ptr<WindowsDesktopService> service =
        std::make_unique<WindowsDesktopService>(DesktopPlatform::native());
    int showWindowCalls = 0;
    int quickAdds = 0;
    int quits = 0;

    void initialize(bool minimizeToTray, bool startMinimized,
                    const QString &hotkey = QStringLiteral("Ctrl+Shift+P"))
    {
        // The counters are connected before initialization starts, so signals emitted during it
        // are counted too. Calling initialize twice would connect them twice and double every
        // count.
        QObject::connect(service.get(), &WindowsDesktopService::showWindowRequested, [this] { ++showWindowCalls; });
        QObject::connect(service.get(), &WindowsDesktopService::quickAddRequested, [this] { ++quickAdds; });
        QObject::connect(service.get(), &WindowsDesktopService::quitRequested, [this] { ++quits; });
        TestSupport::runTask(service->initialize(hotkey, minimizeToTray, startMinimized));
    }

    QWidget *window() const { return service->window(); }
    // Shown, not minimised, and holding the keyboard focus.
    bool isUpAndFocused() const
    {
        const QWidget *w = window();
        // Being visible and not minimised is not enough; this also requires the window to be the
        // application's active window.
        return w->isVisible() && !w->isMinimized() && QApplication::activeWindow() == w;
    }
};
