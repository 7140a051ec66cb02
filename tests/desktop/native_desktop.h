#pragma once

#include "platform/windows_desktop_service.h"
#include "support/run_task.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <memory>

// The desktop service on the real platform of this process, with callbacks
// that count their calls.
struct NativeDesktop {
    std::unique_ptr<WindowsDesktopService> service =
        std::make_unique<WindowsDesktopService>(DesktopPlatform::native());
    int showWindowCalls = 0;
    int quickAdds = 0;
    int quits = 0;

    void initialize(bool minimizeToTray, bool startMinimized,
                    const QString &hotkey = QStringLiteral("Ctrl+Shift+P"))
    {
        TestSupport::runTask(service->initialize(
            hotkey, minimizeToTray, startMinimized, [this] { ++showWindowCalls; },
            [this] { ++quickAdds; }, [this] { ++quits; }));
    }

    QWidget *window() const { return service->window(); }
    // Shown, not minimised, and holding the keyboard focus.
    bool isUpAndFocused() const
    {
        const QWidget *w = window();
        return w->isVisible() && !w->isMinimized() && QApplication::activeWindow() == w;
    }
};
