// Passing the foreground right to another process. Wine accepts the call
// without keeping track of foreground rights, so what can be checked here is
// that a live process id is passed on and that ids meaning "any process" or
// "no process" never are; whether the other window then really comes to the
// front only shows on Windows itself.

#include "platform/win/win_foreground.h"
#include "probe_path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

using WinPlatform::allowForegroundFor;
using WinPlatform::WinResult;

namespace {

// A second process that exists for the length of a test, like a running
// first instance.
class LiveProcess
{
public:
    LiveProcess()
    {
        std::wstring command = L"\"" + probePath() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           nullptr, &startup, &m_info)) {
            m_started = true;
        }
    }
    ~LiveProcess()
    {
        if (!m_started)
            return;
        TerminateProcess(m_info.hProcess, 0);
        WaitForSingleObject(m_info.hProcess, 5000);
        CloseHandle(m_info.hThread);
        CloseHandle(m_info.hProcess);
    }
    LiveProcess(const LiveProcess &) = delete;
    LiveProcess &operator=(const LiveProcess &) = delete;

    bool started() const { return m_started; }
    std::uint32_t id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
};

TEST(AllowForeground, RunningProcessGetsTheRight)
{
    LiveProcess first;
    ASSERT_TRUE(first.started()) << "error " << GetLastError();
    const WinResult result = allowForegroundFor(first.id());
    EXPECT_TRUE(result.ok) << "error " << result.error;
    EXPECT_EQ(result.error, 0u);
}

TEST(AllowForeground, NoneAndAnyAreRefused)
{
    for (const std::uint32_t id : {std::uint32_t{0}, static_cast<std::uint32_t>(ASFW_ANY)}) {
        const WinResult result = allowForegroundFor(id);
        EXPECT_FALSE(result.ok) << "process id " << id;
        EXPECT_EQ(result.error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER)) << "process id " << id;
    }
}

} // namespace
