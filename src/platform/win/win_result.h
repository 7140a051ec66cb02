#pragma once

// Outcome of a Win32 call, with the system's error code when it failed.

#include <cstdint>

namespace WinPlatform {

struct WinResult {
    bool ok = true;
    std::uint32_t error = 0; // a Win32 error code (winerror.h), 0 when ok

    static WinResult success() { return {}; }
    static WinResult failure(std::uint32_t code) { return {false, code}; }
};

} // namespace WinPlatform
