/*
 * Checks that toWinHotkey turns a parsed combination into the modifier flags and virtual-key code
 * Windows takes for a hotkey. The parameterized suite runs each table text through
 * Hotkey::parseHotKey, then toWinHotkey. The second test walks the Key values by index and works
 * out each expected code from the key's name.
 */
#include "platform/win/win_hotkey_map.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <set>
#include <string>

namespace {

struct MapCase {
    const char *text;
    unsigned int modifiers; // without MOD_NOREPEAT, which every mapping adds
    unsigned int virtualKey;
};

// Makes GoogleTest name a failing row by its text instead of dumping the struct's bytes.
void PrintTo(const MapCase &mapCase, std::ostream *out) { *out << '"' << mapCase.text << '"'; }

class HotkeyMap : public testing::TestWithParam<MapCase>
{
};

} // namespace

TEST_P(HotkeyMap, GivesModifierFlagsAndVirtualKey)
{
    const MapCase &mapCase = GetParam();
    const auto combination = Hotkey::parseHotKey(mapCase.text);
    ASSERT_TRUE(combination);
    const WinPlatform::WinHotkey hotkey = WinPlatform::toWinHotkey(*combination);
    EXPECT_EQ(hotkey.modifiers, mapCase.modifiers | MOD_NOREPEAT);
    EXPECT_EQ(hotkey.virtualKey, mapCase.virtualKey);
}

// The rows cover modifiers in any order ("Shift+Ctrl+0"), a repeated modifier that yields one flag
// ("Ctrl+Ctrl+9"), "cmd" and "meta" both as MOD_WIN, and lower-case names.
INSTANTIATE_TEST_SUITE_P(Combinations, HotkeyMap, testing::Values(
    MapCase{"Ctrl+Shift+P", MOD_CONTROL | MOD_SHIFT, 'P'},
    MapCase{"Alt+F5", MOD_ALT, VK_F5},
    MapCase{"Ctrl+Win+7", MOD_CONTROL | MOD_WIN, '7'},
    MapCase{"cmd+F12", MOD_WIN, VK_F12},
    MapCase{"meta+a", MOD_WIN, 'A'},
    MapCase{"Ctrl+Shift+Alt+Win+Z", MOD_CONTROL | MOD_SHIFT | MOD_ALT | MOD_WIN, 'Z'},
    MapCase{"Shift+Ctrl+0", MOD_CONTROL | MOD_SHIFT, '0'},
    MapCase{"Ctrl+Ctrl+9", MOD_CONTROL, '9'},
    MapCase{"F1", 0, VK_F1},
    MapCase{"f10", 0, VK_F10},
    MapCase{"Q", 0, 'Q'}));

// Every one of the 48 keys has the code Windows gives the key of that name:
// letters and main-row digits their character (not VK_NUMPAD*), F1..F12 the
// consecutive VK_F1..VK_F12.
TEST(HotkeyMapKeys, EveryKeyHasTheCodeOfItsName)
{
    std::set<unsigned int> codes;
    for (int index = 0; index < 48; ++index) {
        const auto key = static_cast<Hotkey::Key>(index);
        const std::string name = Hotkey::keyName(key);
        // Single-character names map to that character. Otherwise the number after the first
        // character counts up from VK_F1, so "F7" gives 7 - 1 = 6 and VK_F1 + 6.
        const unsigned int expected = name.size() == 1
            ? static_cast<unsigned int>(name[0])
            : VK_F1 + static_cast<unsigned int>(std::stoi(name.substr(1)) - 1);
        const unsigned int code = WinPlatform::toWinHotkey({key, {}, 0}).virtualKey;
        EXPECT_EQ(code, expected) << name;
        codes.insert(code);
    }
    // 48 distinct codes means no two keys share a virtual key.
    EXPECT_EQ(codes.size(), 48u);
}
