#include "platform/global_hotkey.h"

#include "platform/win/win_hotkey_registrar.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// Ids RegisterHotKey leaves to applications.
constexpr int firstId = 1;
constexpr int lastId = 0xBFFF;

// Global hotkeys through RegisterHotKey on the UI thread's own message queue
// (no window): WM_HOTKEY arrives as a thread message, which Qt's event
// dispatcher shows to the native event filters before anything else.
class WinGlobalHotkey final : public GlobalHotkey, public QAbstractNativeEventFilter
{
public:
    WinGlobalHotkey() { QCoreApplication::instance()->installNativeEventFilter(this); }

    ~WinGlobalHotkey() override
    {
        for (const Registration &registration : m_registrations)
            WinPlatform::unregisterHotkey(nullptr, registration.id);
    }

    HotkeyStatus registerHotkey(const Hotkey::Combination &combination,
                                std::function<void()> onKeyDown) override
    {
        const int id = nextId();
        // Refused mostly because another program holds the combination
        // (ERROR_HOTKEY_ALREADY_REGISTERED); nothing is registered then.
        if (!WinPlatform::registerHotkey(nullptr, id, combination).ok)
            return HotkeyStatus::Refused;
        m_registrations.push_back({combination.identity, id, std::move(onKeyDown)});
        return HotkeyStatus::Active;
    }

    void unregisterHotkey(const Hotkey::Combination &combination) override
    {
        auto it = std::ranges::find(m_registrations, combination.identity, &Registration::identity);
        if (it == m_registrations.end())
            return;
        WinPlatform::unregisterHotkey(nullptr, it->id);
        m_registrations.erase(it);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_dispatcher_MSG" && eventType != "windows_generic_MSG")
            return false;
        for (const Registration &registration : m_registrations) {
            if (WinPlatform::isHotkeyMessage(message, registration.id)) {
                // A copy: the handler may replace the registration.
                const std::function<void()> onKeyDown = registration.onKeyDown;
                onKeyDown();
                return true;
            }
        }
        return false;
    }

private:
    struct Registration {
        std::uint64_t identity;
        int id;
        std::function<void()> onKeyDown;
    };

    int nextId()
    {
        m_lastId = m_lastId >= lastId ? firstId : m_lastId + 1;
        return m_lastId;
    }

    std::vector<Registration> m_registrations;
    int m_lastId = firstId - 1;
};

} // namespace

std::unique_ptr<GlobalHotkey> createGlobalHotkey()
{
    return std::make_unique<WinGlobalHotkey>();
}
