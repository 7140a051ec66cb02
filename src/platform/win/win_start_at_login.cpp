#include "platform/win/win_start_at_login.h"

#include <windows.h>

#include <array>
#include <utility>
#include <vector>

namespace WinPlatform {

namespace {

// Explorer's marker: a 32-bit flag (2 enabled, 3 switched off) and the
// FILETIME at which the entry was switched off, zero while enabled.
constexpr std::array<BYTE, 12> approvedMarker = {0x02};

bool isMissing(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
}

WinResult fromStatus(LSTATUS status)
{
    return status == ERROR_SUCCESS ? WinResult::success()
                                   : WinResult::failure(static_cast<std::uint32_t>(status));
}

WinResult setValue(const wchar_t *subKey, const std::wstring &name, DWORD type,
                   const void *data, std::size_t size)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, subKey, 0, nullptr, 0,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return fromStatus(status);
    status = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE *>(data),
                            static_cast<DWORD>(size));
    RegCloseKey(key);
    return fromStatus(status);
}

WinResult deleteValue(const wchar_t *subKey, const std::wstring &name)
{
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, subKey, name.c_str());
    return isMissing(status) ? WinResult::success() : fromStatus(status);
}

// The raw bytes of a value, asked twice when it grew in between.
LSTATUS readValue(const wchar_t *subKey, const std::wstring &name, DWORD flags,
                  std::vector<BYTE> &data)
{
    for (;;) {
        DWORD size = 0;
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, subKey, name.c_str(), flags,
                                      nullptr, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return status;
        data.resize(size);
        status = RegGetValueW(HKEY_CURRENT_USER, subKey, name.c_str(), flags, nullptr,
                              data.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        data.resize(size);
        return status;
    }
}

std::wstring withoutQuotes(std::wstring command)
{
    if (command.size() >= 2 && command.front() == L'"') {
        const std::size_t close = command.find(L'"', 1);
        if (close != std::wstring::npos)
            return command.substr(1, close - 1);
    }
    return command;
}

} // namespace

WinStartAtLogin::WinStartAtLogin(std::wstring applicationName, std::wstring executablePath)
    : m_name(std::move(applicationName)), m_path(std::move(executablePath))
{
}

WinResult WinStartAtLogin::enable() const
{
    // An empty name would overwrite the Run key's default value; a quote in
    // the path would break the quoting that keeps paths with spaces whole.
    if (m_name.empty() || m_path.empty() || m_path.find(L'"') != std::wstring::npos)
        return WinResult::failure(ERROR_INVALID_PARAMETER);
    const std::wstring command = L"\"" + m_path + L"\"";
    const WinResult run = setValue(runKey, m_name, REG_SZ, command.c_str(),
                                   (command.size() + 1) * sizeof(wchar_t));
    if (!run.ok)
        return run;
    return setValue(approvedKey, m_name, REG_BINARY, approvedMarker.data(), approvedMarker.size());
}

WinResult WinStartAtLogin::disable() const
{
    if (m_name.empty())
        return WinResult::failure(ERROR_INVALID_PARAMETER);
    const WinResult run = deleteValue(runKey, m_name);
    const WinResult marker = deleteValue(approvedKey, m_name);
    return run.ok ? marker : run;
}

WinResult WinStartAtLogin::read(Entry &entry) const
{
    entry = Entry{};
    if (m_name.empty())
        return WinResult::failure(ERROR_INVALID_PARAMETER);

    std::vector<BYTE> data;
    LSTATUS status = readValue(runKey, m_name, RRF_RT_REG_SZ, data); // REG_EXPAND_SZ comes expanded
    if (isMissing(status))
        return WinResult::success();
    if (status != ERROR_SUCCESS)
        return fromStatus(status);
    entry.exists = true;
    // RegGetValueW guarantees the terminating null.
    if (data.size() >= sizeof(wchar_t))
        entry.path = withoutQuotes(reinterpret_cast<const wchar_t *>(data.data()));

    status = readValue(approvedKey, m_name, RRF_RT_REG_BINARY, data);
    if (isMissing(status)) {
        entry.approved = true; // no marker: the shell starts the entry
        return WinResult::success();
    }
    if (status != ERROR_SUCCESS)
        return fromStatus(status);
    // An odd first byte (0x03, 0x07) is how the shell marks an entry switched off.
    entry.approved = !data.empty() && (data.front() & 1) == 0;
    return WinResult::success();
}

} // namespace WinPlatform
