// The start-up entry in the real registry (the Wine prefix's HKCU). Every test
// uses application names of its own and removes them again.

#include "platform/win/win_start_at_login.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

using WinPlatform::WinResult;
using WinPlatform::WinStartAtLogin;

namespace {

// Tests WinStartAtLogin against the current user's registry. enable writes the quoted path under
// runKey and a binary marker under approvedKey, disable deletes both values, and read reports
// existence, approval and path. rawValue and writeRaw bypass the class, either to check the exact
// bytes that were stored or to plant values that another tool would leave. The fixture disables
// its entry in SetUp and TearDown. Tests that use other names clean those up themselves.
const std::wstring appName = L"KORVEL Notes Test";
// The path contains a space, which is why the stored value must be quoted.
const std::wstring appPath = L"C:\\Program Files\\KORVEL Notes\\korvel-notes.exe";

// The defaulted == compares both type and bytes, so REG_SZ and REG_EXPAND_SZ with the same text
// count as different.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    bool operator==(const RawValue &) const = default;
};

// Reads a value the plain way, to check what really landed in the registry.
std::optional<RawValue> rawValue(const wchar_t *subKey, const std::wstring &name)
{
    RawValue value;
    DWORD size = 0;
    // The first call passes a null buffer and only learns the size. RRF_RT_ANY accepts every type,
    // and RRF_NOEXPAND returns REG_EXPAND_SZ text unexpanded. A missing value yields nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, subKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                     &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    if (RegGetValueW(HKEY_CURRENT_USER, subKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                     &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second call may report fewer bytes than the first, so the vector is trimmed to that
    // size.
    value.bytes.resize(size);
    return value;
}

RawValue wideText(DWORD type, const std::wstring &text)
{
    const auto *bytes = reinterpret_cast<const BYTE *>(text.c_str());
    // Includes the terminating zero, as stored string values do. For example, L"C:\\x" has 4
    // characters and gives 10 bytes.
    return {type, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

void writeRaw(const wchar_t *subKey, const std::wstring &name, const RawValue &value)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, subKey, name.c_str(), value.type,
                              value.bytes.data(), static_cast<DWORD>(value.bytes.size())),
              ERROR_SUCCESS);
}

WinStartAtLogin::Entry readBack(const WinStartAtLogin &startAtLogin)
{
    WinStartAtLogin::Entry entry;
    // The entry is returned even when read fails; the failure is only recorded.
    const WinResult result = startAtLogin.read(entry);
    EXPECT_TRUE(result.ok) << result.error;
    return entry;
}

class StartAtLogin : public testing::Test
{
protected:
    // disable succeeds when nothing exists, so SetUp fails only on a real registry error. TearDown
    // ignores the result.
    void SetUp() override { ASSERT_TRUE(service.disable().ok); }
    void TearDown() override { service.disable(); }

    WinStartAtLogin service{appName, appPath};
};

} // namespace

TEST_F(StartAtLogin, EnableWritesTheQuotedPathAndTheEnabledMarker)
{
    const WinResult result = service.enable();
    ASSERT_TRUE(result.ok) << result.error;

    // The Run value must be REG_SZ holding the path wrapped in double quotes. The marker is
    // compared byte for byte, all 12 bytes.
    EXPECT_EQ(rawValue(WinStartAtLogin::runKey, appName), wideText(REG_SZ, L"\"" + appPath + L"\""));
    const RawValue marker{REG_BINARY, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(rawValue(WinStartAtLogin::approvedKey, appName), marker);

    // read hands back the path without the quotes it wrote.
    const WinStartAtLogin::Entry entry = readBack(service);
    EXPECT_TRUE(entry.exists);
    EXPECT_TRUE(entry.approved);
    EXPECT_TRUE(entry.enabled());
    EXPECT_EQ(entry.path, appPath);
}

TEST_F(StartAtLogin, EnablingTwiceWritesTheSameEntry)
{
    ASSERT_TRUE(service.enable().ok);
    // Snapshots taken before the second enable must match afterwards, so enable neither appends
    // nor changes the type.
    const auto run = rawValue(WinStartAtLogin::runKey, appName);
    const auto marker = rawValue(WinStartAtLogin::approvedKey, appName);
    ASSERT_TRUE(run && marker);

    ASSERT_TRUE(service.enable().ok);
    EXPECT_EQ(rawValue(WinStartAtLogin::runKey, appName), run);
    EXPECT_EQ(rawValue(WinStartAtLogin::approvedKey, appName), marker);
    EXPECT_TRUE(readBack(service).enabled());
}

TEST_F(StartAtLogin, EnablingFromAnotherPathOverwritesTheEntry)
{
    ASSERT_TRUE(service.enable().ok);
    const std::wstring movedPath = L"D:\\Tools\\korvel-notes.exe";
    // A second object with the same name but a new path replaces the value. Reading through the
    // original object shows that read goes by name and not by its own stored path.
    ASSERT_TRUE(WinStartAtLogin(appName, movedPath).enable().ok);
    EXPECT_EQ(readBack(service).path, movedPath);
    EXPECT_EQ(rawValue(WinStartAtLogin::runKey, appName), wideText(REG_SZ, L"\"" + movedPath + L"\""));
}

TEST_F(StartAtLogin, DisableRemovesBothValuesAndMayRunAgain)
{
    ASSERT_TRUE(service.enable().ok);

    WinResult result = service.disable();
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(rawValue(WinStartAtLogin::runKey, appName));
    EXPECT_FALSE(rawValue(WinStartAtLogin::approvedKey, appName));
    const WinStartAtLogin::Entry entry = readBack(service);
    EXPECT_FALSE(entry.exists);
    EXPECT_FALSE(entry.enabled());
    // After a disable, read reports an empty path, not a stale one.
    EXPECT_TRUE(entry.path.empty());

    // Disabling again when nothing is left still succeeds.
    result = service.disable();
    EXPECT_TRUE(result.ok) << result.error;
}

TEST_F(StartAtLogin, DisableWithoutAnyEntrySucceeds)
{
    const WinStartAtLogin neverEnabled(L"KORVEL Notes Test never enabled", appPath);
    const WinResult result = neverEnabled.disable();
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(readBack(neverEnabled).exists);
}

TEST_F(StartAtLogin, DisableRemovesAMarkerLeftWithoutRunValue)
{
    // Plants only a marker. disable must delete it even though no Run value exists.
    writeRaw(WinStartAtLogin::approvedKey, appName, {REG_BINARY, {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0}});
    ASSERT_TRUE(service.disable().ok);
    EXPECT_FALSE(rawValue(WinStartAtLogin::approvedKey, appName));
}

TEST_F(StartAtLogin, OtherEntriesStayUntouched)
{
    // This name is separate from the fixture's, so the test disables it at the end itself.
    const WinStartAtLogin other(L"KORVEL Notes Test other", L"C:\\Other\\other.exe");
    ASSERT_TRUE(other.enable().ok);
    ASSERT_TRUE(service.enable().ok);
    ASSERT_TRUE(service.disable().ok);
    EXPECT_TRUE(readBack(other).enabled());
    EXPECT_EQ(readBack(other).path, L"C:\\Other\\other.exe");
    EXPECT_TRUE(other.disable().ok);
}

// Task Manager switches an entry off by rewriting the marker with an odd first
// byte and the time; the Run value stays.
TEST_F(StartAtLogin, EntrySwitchedOffInTheShellReadsAsDisabledUntilEnabledAgain)
{
    ASSERT_TRUE(service.enable().ok);
    // Only the marker is overwritten and the Run value stays. The entry then reads as existing but
    // not approved, and enabled() is false. A later enable rewrites the marker so the entry reads
    // as enabled again.
    writeRaw(WinStartAtLogin::approvedKey, appName, {REG_BINARY, {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0}});

    WinStartAtLogin::Entry entry = readBack(service);
    EXPECT_TRUE(entry.exists);
    EXPECT_FALSE(entry.approved);
    EXPECT_FALSE(entry.enabled());

    ASSERT_TRUE(service.enable().ok);
    entry = readBack(service);
    EXPECT_TRUE(entry.enabled());
}

// Entries written by other tools: no marker means the shell starts it, and
// the path may be unquoted.
TEST_F(StartAtLogin, ReadsAnEntryWithoutMarker)
{
    // A plain unquoted REG_SZ with no marker reads as existing and enabled, and its path comes
    // back exactly as written.
    writeRaw(WinStartAtLogin::runKey, appName, wideText(REG_SZ, L"C:\\Tools\\korvel-notes.exe"));
    const WinStartAtLogin::Entry entry = readBack(service);
    EXPECT_TRUE(entry.exists);
    EXPECT_TRUE(entry.enabled());
    EXPECT_EQ(entry.path, L"C:\\Tools\\korvel-notes.exe");
}

TEST_F(StartAtLogin, ReadsAnEntryWithAnExpandablePath)
{
    // read must expand %SystemRoot% and strip the quotes. The expected path is built from the
    // process environment, and GetEnvironmentVariableW returns 0 when the variable is unset.
    writeRaw(WinStartAtLogin::runKey, appName,
             wideText(REG_EXPAND_SZ, L"\"%SystemRoot%\\korvel-notes.exe\""));
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"SystemRoot", windows, MAX_PATH), 0u);
    EXPECT_EQ(readBack(service).path, std::wstring(windows) + L"\\korvel-notes.exe");
}

TEST_F(StartAtLogin, WorksWithTheRunningExecutablesPath)
{
    // Uses a MAX_PATH buffer, trimmed to the returned length, so the stored path is one that
    // really exists on disk.
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    ASSERT_GT(length, 0u);
    path.resize(length);

    const WinStartAtLogin running(appName, path);
    ASSERT_TRUE(running.enable().ok);
    EXPECT_EQ(readBack(running).path, path);
}

TEST_F(StartAtLogin, RefusesWhatWouldWriteAnotherValue)
{
    // An empty name would be the Run key's default value.
    const WinStartAtLogin noName(L"", appPath);
    // Both calls are refused, and the check that follows confirms the Run key's default value was
    // not written.
    EXPECT_EQ(noName.enable().error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(noName.disable().error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(rawValue(WinStartAtLogin::runKey, L""));

    // A quote would end the quoted path early.
    const WinStartAtLogin quote(appName, L"C:\\a\" --evil \"b.exe");
    EXPECT_EQ(quote.enable().error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
    // The fixture removed appName beforehand, so the entry not existing here shows that the
    // refused enable wrote nothing.
    EXPECT_FALSE(readBack(quote).exists);

    const WinStartAtLogin noPath(appName, L"");
    // An empty path is refused with the same error.
    EXPECT_EQ(noPath.enable().error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
}
