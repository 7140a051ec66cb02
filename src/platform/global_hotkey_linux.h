#pragma once

#include "platform/global_hotkey.h"

#include <QDBusConnection>

#include <memory>

// The two Linux backends, for createGlobalHotkey to choose from.

// Key grabs on Qt's own X connection; nullptr when Qt does not run on X11.
std::unique_ptr<GlobalHotkey> createX11GlobalHotkey();

// The desktop's org.freedesktop.portal.GlobalShortcuts on `bus` (the
// session bus in the program).
std::unique_ptr<GlobalHotkey> createPortalGlobalHotkey(const QDBusConnection &bus);

// A desktop without any global hotkeys (the offscreen platform).
std::unique_ptr<GlobalHotkey> createUnsupportedGlobalHotkey();
