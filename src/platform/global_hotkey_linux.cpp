#include "platform/global_hotkey_linux.h"

#include <QGuiApplication>

namespace {

class UnsupportedGlobalHotkey final : public GlobalHotkey
{
public:
    HotkeyStatus registerHotkey(const Hotkey::Combination &, std::function<void()>) override
    {
        return HotkeyStatus::Unsupported;
    }
    void unregisterHotkey(const Hotkey::Combination &) override {}
};

} // namespace

std::unique_ptr<GlobalHotkey> createUnsupportedGlobalHotkey()
{
    return std::make_unique<UnsupportedGlobalHotkey>();
}

// Chosen from the platform Qt runs on: under X11 the program grabs the key
// itself; a Wayland compositor lets no client do that, so there the desktop
// is asked through its portal. Offscreen there is no desktop to ask.
std::unique_ptr<GlobalHotkey> createGlobalHotkey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        if (std::unique_ptr<GlobalHotkey> x11 = createX11GlobalHotkey())
            return x11;
    }
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return createUnsupportedGlobalHotkey();
    return createPortalGlobalHotkey(QDBusConnection::sessionBus());
}
