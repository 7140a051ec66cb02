#pragma once

// Hotkey texts and what the parser makes of them. Plain C++: the Linux QTest
// and the Windows GoogleTest (built with MinGW, run under Wine) both walk this
// one table, so the two builds of the parser are held to the same answers.

#include "platform/hotkey_combination.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HotkeyParserCases {

using Hotkey::Key;
using Hotkey::Modifier;

struct Case {
    const char *name;
    std::string_view text;
    std::optional<Key> key; // none: the text gives no combination
    std::vector<Modifier> modifiers;
};

constexpr Modifier Ctrl = Modifier::Control;
constexpr Modifier Shift = Modifier::Shift;
constexpr Modifier Alt = Modifier::Alt;
constexpr Modifier Meta = Modifier::Meta;
constexpr std::nullopt_t none = std::nullopt;

inline const std::vector<Case> cases = {
    // The default and its spellings.
    {"default", "Ctrl+Shift+P", Key::P, {Ctrl, Shift}},
    {"lower case", "ctrl+shift+p", Key::P, {Ctrl, Shift}},
    {"mixed case", "cTRL+sHiFt+p", Key::P, {Ctrl, Shift}},
    {"spaces around parts", " Ctrl + Shift + P ", Key::P, {Ctrl, Shift}},
    {"tabs and newline", "\tCtrl\t+Shift +\tP\n", Key::P, {Ctrl, Shift}},
    {"no-break spaces", "Ctrl\u00A0+\u00A0Shift+P\u00A0", Key::P, {Ctrl, Shift}},
    {"control", "control+shift+p", Key::P, {Ctrl, Shift}},
    {"Control capitalised", "Control+P", Key::P, {Ctrl}},

    // Every word for the Windows key gives Meta.
    {"win", "Win+E", Key::E, {Meta}},
    {"cmd", "cmd+E", Key::E, {Meta}},
    {"meta", "Meta+e", Key::E, {Meta}},
    {"WIN upper case", "WIN+e", Key::E, {Meta}},

    // Canonical texts of other kinds.
    {"alt with function key", "Alt+F5", Key::F5, {Alt}},
    {"digit with Win", "Ctrl+Win+7", Key::Digit7, {Ctrl, Meta}},
    {"all four modifiers", "Ctrl+Shift+Alt+Win+Z", Key::Z, {Ctrl, Shift, Alt, Meta}},
    {"F10", "Ctrl+Shift+F10", Key::F10, {Ctrl, Shift}},
    {"f12 lower case", "alt+f12", Key::F12, {Alt}},
    {"digit 0", "Shift+0", Key::Digit0, {Shift}},

    // No modifier is needed.
    {"bare key", "P", Key::P, {}},
    {"bare key lower case", "p", Key::P, {}},
    {"bare function key", "F1", Key::F1, {}},
    {"bare digit", "9", Key::Digit9, {}},

    // Empty parts.
    {"empty text", "", none, {}},
    {"only spaces", "   ", none, {}},
    {"lone plus", "+", none, {}},
    {"trailing plus", "Ctrl+Shift+P+", none, {}},
    {"modifier and trailing plus", "Ctrl+", none, {}},
    {"trailing plus and space", "Ctrl+P+ ", none, {}},
    {"leading plus", "+P", Key::P, {}},
    {"double plus", "Ctrl++P", Key::P, {Ctrl}},

    // Modifiers alone.
    {"only modifiers", "Ctrl+Shift", none, {}},
    {"only one modifier", "Alt", none, {}},

    // Keys outside the 48.
    {"space", "Ctrl+Space", none, {}},
    {"enter", "Ctrl+Shift+Enter", none, {}},
    {"escape", "Alt+Escape", none, {}},
    {"F13", "Ctrl+F13", none, {}},
    {"bare F13", "F13", none, {}},
    {"F0", "Ctrl+F0", none, {}},
    {"F01", "Ctrl+F01", none, {}},
    {"keypad digit", "Ctrl+Num1", none, {}},
    {"keypad digit, other spelling", "Ctrl+Numpad1", none, {}},
    {"keypad digit, X11 spelling", "Ctrl+KP_1", none, {}},
    {"arrow", "Ctrl+Left", none, {}},
    {"punctuation", "Ctrl+,", none, {}},
    {"two letters", "Ctrl+AB", none, {}},
    {"dotless i", "Ctrl+\u0131", none, {}},
    {"full-width letter", "Ctrl+\uFF30", none, {}},
    {"dashes instead of plus", "Ctrl-Shift-P", none, {}},

    // The last part that is not a modifier decides the key.
    {"last key wins", "Ctrl+A+B", Key::B, {Ctrl}},
    {"last key names none", "Ctrl+A+Space", none, {}},
    {"key after an unknown part", "Ctrl+Space+A", Key::A, {Ctrl}},
    {"unknown word before the key", "CtrlShift+P", Key::P, {}},

    // Modifiers in text order, repeats kept, wherever they stand.
    {"text order", "Shift+Ctrl+P", Key::P, {Shift, Ctrl}},
    {"repeated modifier", "Ctrl+Ctrl+P", Key::P, {Ctrl, Ctrl}},
    {"repeated through synonyms", "ctrl+Control+Win+cmd+P", Key::P, {Ctrl, Ctrl, Meta, Meta}},
    {"modifier after the key", "P+Ctrl", Key::P, {Ctrl}},
};

inline std::string modifierName(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Control: return "Control";
    case Modifier::Shift: return "Shift";
    case Modifier::Alt: return "Alt";
    case Modifier::Meta: return "Meta";
    }
    return "?";
}

// A readable form that keeps the modifiers' order and repeats, so that a
// failing comparison shows exactly what differs: "Shift+Control+P", "none".
inline std::string describe(const std::optional<Key> &key, const std::vector<Modifier> &modifiers)
{
    if (!key)
        return "none";
    std::string text;
    for (Modifier modifier : modifiers)
        text += modifierName(modifier) + "+";
    return text + Hotkey::keyName(*key);
}

inline std::string describe(const std::optional<Hotkey::Combination> &combination)
{
    return combination ? describe(combination->key, combination->modifiers) : "none";
}

inline std::string expected(const Case &testCase)
{
    return describe(testCase.key, testCase.modifiers);
}

// Every key with every set of modifiers, for the round trip through the
// canonical text.
inline std::vector<Hotkey::Combination> everyCanonicalCombination()
{
    std::vector<Hotkey::Combination> all;
    for (int key = 0; key < 48; ++key) {
        for (unsigned subset = 0; subset < 16; ++subset) {
            Hotkey::Combination combination{static_cast<Key>(key), {}, 0};
            for (Modifier modifier : {Ctrl, Shift, Alt, Meta}) {
                if (subset & (1u << static_cast<unsigned>(modifier)))
                    combination.modifiers.push_back(modifier);
            }
            all.push_back(combination);
        }
    }
    return all;
}

} // namespace HotkeyParserCases
