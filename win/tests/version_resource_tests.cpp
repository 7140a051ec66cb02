// The version resource and icon, compiled by the MinGW resource compiler into
// the probe program and read back with the functions Explorer uses.

#include "probe_path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Checks the probe program built beside the tests. It reads the probe's version resource through
// the version-info API and compares the fixed numbers and string table with the build's version
// macros and the expected texts. It also loads the same file as a resource-only image to find its
// icon group, and parses the PE header to check the subsystem. SetUp reads the whole version block
// once per test, and fixedInfo and text both query that buffer, so they depend on SetUp having
// passed. widen copies each char to one wide char, which holds for ASCII text such as version
// strings.
std::wstring widen(const char *text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class VersionResource : public testing::Test
{
protected:
    std::vector<BYTE> m_block;

    void SetUp() override
    {
        const std::wstring path = probePath();
        DWORD ignored = 0;
        // A size of 0 means the file could not be read or has no version resource. The second
        // argument is filled by the API but not needed.
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version information, error " << GetLastError();
        m_block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, m_block.data()));
    }

    const VS_FIXEDFILEINFO *fixedInfo()
    {
        void *data = nullptr;
        UINT length = 0;
        // The root query "\\" returns the fixed-info struct. The length check rejects a block too
        // short to hold it.
        if (!VerQueryValueW(m_block.data(), L"\\", &data, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO *>(data);
    }

    // A text of the string table named by the first translation entry, as
    // Explorer looks it up.
    std::wstring text(const std::wstring &name)
    {
        struct Translation {
            WORD language;
            WORD codePage;
        };
        void *data = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &data, &length)
            || length < sizeof(Translation))
            return L"<no translation>";
        const auto *translation = static_cast<const Translation *>(data);
        // The query is built from the first translation entry. For example, language 0x1234 and
        // code page 0x5678 with ProductName give \StringFileInfo\12345678\ProductName. Failures
        // return placeholder text, so a mismatch message shows what was missing.
        wchar_t query[64];
        swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name.c_str());
        if (!VerQueryValueW(m_block.data(), query, &data, &length) || length == 0)
            return L"<missing>";
        // The length counts the terminating zero.
        return std::wstring(static_cast<const wchar_t *>(data), length - 1);
    }
};

TEST_F(VersionResource, NumericVersionsAreTheProjectVersion)
{
    const VS_FIXEDFILEINFO *info = fixedInfo();
    ASSERT_NE(info, nullptr);
    // dwSignature must hold the fixed constant that the API defines for this struct.
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    // MAKELONG(low, high): the MS word holds major in its high half and minor in its low half, and
    // the LS word holds patch in its high half and 0 in its low half. For example, version 1.4.2
    // gives MS 0x00010004 and LS 0x00020000.
    const DWORD high = MAKELONG(KORVEL_VERSION_MINOR, KORVEL_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, KORVEL_VERSION_PATCH);
    EXPECT_EQ(info->dwFileVersionMS, high);
    EXPECT_EQ(info->dwFileVersionLS, low);
    EXPECT_EQ(info->dwProductVersionMS, high);
    EXPECT_EQ(info->dwProductVersionLS, low);
    EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionResource, TextsNameTheProductAndVersion)
{
    const struct {
        const wchar_t *name;
        std::wstring expected;
    } cases[] = {
        {L"ProductName", L"KORVEL Notes"},
        {L"FileDescription", L"KORVEL Notes"},
        {L"CompanyName", L"The KORVEL Notes team"},
        {L"FileVersion", widen(KORVEL_VERSION)},
        {L"ProductVersion", widen(KORVEL_VERSION)},
        {L"OriginalFilename", L"korvel-notes.exe"},
    };
    // Each failure names the value being checked. The name is narrowed to char one unit at a time
    // for the stream.
    for (const auto &c : cases)
        EXPECT_EQ(text(c.name), c.expected) << "value " << std::string(c.name, c.name + wcslen(c.name));
}

TEST(ProgramResources, IconAndGuiSubsystem)
{
    const std::wstring path = probePath();
    // Loading as a data file and image resource maps the file for its resources only, without
    // running its code or resolving its imports.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    // IDI_ICON1 is looked up by string name as a group-icon resource.
    EXPECT_NE(FindResourceW(module, L"IDI_ICON1", RT_GROUP_ICON), nullptr);
    FreeLibrary(module);

    // The PE header of the file on disk: a GUI program opens no console.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Only the first 4096 bytes are read. The assertions that follow check that both the DOS
    // header and the NT header lie within what was read.
    std::vector<char> head(4096);
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &read, nullptr));
    CloseHandle(file);
    ASSERT_GE(read, sizeof(IMAGE_DOS_HEADER));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(head.data());
    ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
    ASSERT_LE(static_cast<DWORD>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64), read);
    // The NT header is read through the 64-bit layout at the offset given by e_lfanew.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(head.data() + dos->e_lfanew);
    ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

} // namespace
