#pragma once

#include <windows.h>

#include <string>

// The resource probe, built beside the test program.
inline std::wstring probePath()
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + L"korvel_resource_probe.exe";
}
