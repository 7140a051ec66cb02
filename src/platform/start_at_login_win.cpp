/*
 * Backs start at login with the shell's per-user start-up entry. setup stores the name and the
 * executable path, with native separators, in a WinStartAtLogin; enable and disable forward to it
 * and turn a failed WinResult into a StartAtLoginError that carries the error code.
 */
#include "platform/start_at_login.h"

#include "platform/win/win_start_at_login.h"

#include <QDir>

#include <optional>
#include <string>

namespace {

// The shell's start-up entry of the current user: the Run value and
// Explorer's StartupApproved marker, both named after the application.
class WinRunStartAtLogin final : public StartAtLogin
{
public:
    void setup(const QString &appName, const QString &executablePath) override
    {
        // A second setup replaces the first, so later writes use the newest name and path.
        m_entry.emplace(appName.toStdWString(), QDir::toNativeSeparators(executablePath).toStdWString());
    }

    void enable() override { check(entry().enable(), "Cannot write the start-up entry"); }
    void disable() override { check(entry().disable(), "Cannot remove the start-up entry"); }

private:
    const WinPlatform::WinStartAtLogin &entry() const
    {
        // Calling enable or disable before setup throws without touching the registry.
        if (!m_entry)
            throw StartAtLoginError("Start at login is not set up");
        return *m_entry;
    }

    static void check(WinPlatform::WinResult result, const char *what)
    {
        if (!result.ok)
            throw StartAtLoginError(std::string(what) + " (error " + std::to_string(result.error) + ")");
    }

    std::optional<WinPlatform::WinStartAtLogin> m_entry;
};

} // namespace

std::unique_ptr<StartAtLogin> createStartAtLogin()
{
    return std::make_unique<WinRunStartAtLogin>();
}
