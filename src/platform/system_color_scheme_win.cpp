#include "platform/native_color_scheme.h"

#include <QSettings>
#include <QWinEventNotifier>

#include <windows.h>

namespace {

const wchar_t personalizeSubKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The "apps use light theme" setting of Windows, watched with
// RegNotifyChangeKeyValue so that a change in the system settings reaches the
// program at once.
class RegistryColorScheme : public SystemColorScheme
{
public:
    RegistryColorScheme()
        : m_dark(readPrefersDark())
    {
        // Made if missing (a fresh profile may not have it yet), so that the
        // first change of the setting is seen too.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, personalizeSubKey, 0, nullptr, 0, KEY_NOTIFY, nullptr,
                            &m_key, nullptr)
            != ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        m_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!m_event)
            return;
        m_notifier = new QWinEventNotifier(m_event, this);
        connect(m_notifier, &QWinEventNotifier::activated, this, [this] { onKeyChanged(); });
        watch();
    }

    ~RegistryColorScheme() override
    {
        delete m_notifier;
        if (m_event)
            CloseHandle(m_event);
        if (m_key)
            RegCloseKey(m_key);
    }

    bool prefersDark() const override { return m_dark; }

private:
    static bool readPrefersDark()
    {
        const QSettings personalize(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                           "Themes\\Personalize"),
            QSettings::NativeFormat);
        // Windows versions without the setting only have the light look.
        return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
    }

    // A notification fires once; it is asked for again after every change.
    void watch()
    {
        RegNotifyChangeKeyValue(m_key, FALSE, REG_NOTIFY_CHANGE_LAST_SET, m_event, TRUE);
    }

    void onKeyChanged()
    {
        watch();
        const bool dark = readPrefersDark();
        if (dark == m_dark)
            return;
        m_dark = dark;
        emit changed();
    }

    bool m_dark;
    HKEY m_key = nullptr;
    HANDLE m_event = nullptr;
    QWinEventNotifier *m_notifier = nullptr;
};

} // namespace

std::unique_ptr<SystemColorScheme> nativeSystemColorScheme()
{
    return std::make_unique<RegistryColorScheme>();
}
