#pragma once

#include "platform/app_process.h"
#include "platform/global_hotkey.h"
#include "platform/start_at_login.h"
#include "platform/tray_icon.h"
#include "platform/window_controller.h"

#include <memory>

// The platform services the desktop service drives, one object each.
struct DesktopPlatform {
    std::unique_ptr<WindowController> window;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<GlobalHotkey> hotkey;
    std::unique_ptr<StartAtLogin> startAtLogin;
    std::unique_ptr<AppProcess> process;

    // The real services of this platform. Needs a QApplication.
    static DesktopPlatform native();
};
