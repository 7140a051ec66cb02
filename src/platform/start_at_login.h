#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

struct StartAtLoginError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The per-user entry that starts the program when the user logs in.
class StartAtLogin
{
public:
    virtual ~StartAtLogin() = default;

    // Name shown for the entry and the executable it starts (no arguments).
    virtual void setup(const QString &appName, const QString &executablePath) = 0;
    // Writes the entry; writing it again gives the same entry. Throws StartAtLoginError.
    virtual void enable() = 0;
    // Removes the entry where it exists. Throws StartAtLoginError.
    virtual void disable() = 0;
};

// The implementation of this platform (an XDG autostart file on Linux, the
// Run key on Windows).
std::unique_ptr<StartAtLogin> createStartAtLogin();
