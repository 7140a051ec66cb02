#pragma once

// The current user's start-up entry of the Windows shell. Plain Win32, no Qt.
//
// Two registry values under HKEY_CURRENT_USER, both named after the
// application: the command under runKey (the quoted executable path), and
// Explorer's marker under approvedKey, which Task Manager's start-up page
// reads and writes (12 bytes; an even first byte, 0x02, means enabled).

#include "platform/win/win_result.h"

#include <string>

namespace WinPlatform {

class WinStartAtLogin
{
public:
    static constexpr const wchar_t *runKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const wchar_t *approvedKey =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

    struct Entry {
        bool exists = false;   // the Run value is there
        bool approved = false; // and no marker, or a marker that says enabled
        std::wstring path;     // the executable path it starts, quotes removed
        bool enabled() const { return exists && approved; }
    };

    WinStartAtLogin(std::wstring applicationName, std::wstring executablePath);

    // Writes both values; enabling again writes the very same entry.
    WinResult enable() const;
    // Removes both values; values that are not there are no failure.
    WinResult disable() const;
    // Reads the entry back; an absent entry is not an error.
    WinResult read(Entry &entry) const;

private:
    std::wstring m_name;
    std::wstring m_path;
};

} // namespace WinPlatform
