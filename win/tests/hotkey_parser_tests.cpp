// The parser as the Windows build compiles it, held to the same table as the
// Linux build.

#include "hotkey_parser_cases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>

namespace HotkeyParserCases {

// Names the row in GoogleTest's messages instead of dumping its bytes.
void PrintTo(const Case &testCase, std::ostream *out)
{
    *out << '"' << testCase.text << "\" -> " << expected(testCase);
}

} // namespace HotkeyParserCases

using namespace HotkeyParserCases;

namespace {

// An empty fixture that only gives TEST_P its parameter type, Case.
class HotkeyParserTable : public testing::TestWithParam<Case>
{
};

// Names each instantiated test by its row index, an underscore and the row name, with every
// non-alphanumeric character replaced by '_'. Row 3 named "ctrl+p" becomes "3_ctrl_p". The index
// prefix keeps two rows distinct even when their names sanitize alike.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    std::string name = std::to_string(info.index) + "_";
    for (const char *c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace

TEST_P(HotkeyParserTable, GivesTheExpectedCombination)
{
    const Case &testCase = GetParam();
    EXPECT_EQ(describe(Hotkey::parseHotKey(testCase.text)), expected(testCase))
        << "text: \"" << testCase.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Texts, HotkeyParserTable, testing::ValuesIn(cases), caseName);

TEST(HotkeyParser, CanonicalTextsRoundTrip)
{
    // Each combination's canonical text must parse back to a combination that describes the same.
    for (const Hotkey::Combination &combination : everyCanonicalCombination()) {
        const std::string text = Hotkey::canonicalText(combination);
        const std::optional<Hotkey::Combination> parsed = Hotkey::parseHotKey(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(describe(parsed), describe(combination)) << text;
    }
}

TEST(HotkeyParser, EveryParseHasItsOwnIdentityAcrossThreads)
{
    std::mutex mutex;
    std::set<std::uint64_t> identities;
    std::vector<std::thread> threads;
    // 4 threads times 1000 parses make 4000 identities. The set reaches 4000 only if no identity
    // repeats, within one thread or across threads.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            std::vector<std::uint64_t> mine;
            for (int i = 0; i < 1000; ++i)
                mine.push_back(Hotkey::parseHotKey("Ctrl+Shift+P")->identity);
            // The lock is taken only to merge, so the parses themselves run concurrently.
            const std::lock_guard lock(mutex);
            identities.insert(mine.begin(), mine.end());
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(identities.size(), 4000u);
}
