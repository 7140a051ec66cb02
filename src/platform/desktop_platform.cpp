/*
 * Assembles the native platform services into one DesktopPlatform.
 */
#include "platform/desktop_platform.h"

#include "platform/app_process_qt.h"
#include "platform/tray_icon_qt.h"
#include "platform/window_controller_qt.h"

DesktopPlatform DesktopPlatform::native()
{
    DesktopPlatform platform;
    platform.window = std::make_unique<QtWindowController>();
    platform.tray = std::make_unique<QtTrayIcon>();
    // The hotkey backend is chosen from the platform Qt runs on, so this needs an existing
    // QApplication.
    platform.hotkey = createGlobalHotkey();
    platform.startAtLogin = createStartAtLogin();
    platform.process = std::make_unique<QtAppProcess>();
    return platform;
}
