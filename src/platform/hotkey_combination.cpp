/*
 * Turns hotkey text such as "ctrl + shift + F5" into a Combination and writes a Combination back
 * as canonical text. parseHotKey splits the text at each "+", trims every part with trimmed, and
 * tries each part first as a modifier word and then as a key name, all compared case-blind through
 * equalsIgnoringCase. Each successful parse takes a fresh identity from a shared atomic counter.
 * canonicalText and keyName read the same keyNames table that logicalKeyFromString searches.
 */
#include "platform/hotkey_combination.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace Hotkey {

namespace {

// The position of each name must equal its Key value, because lookups cast the index to Key and
// keyName indexes by Key.
constexpr std::array<std::string_view, 48> keyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

// White space as Unicode defines it, in UTF-8: the ASCII blanks plus the
// no-break and typographic spaces that pasted text tends to carry.
constexpr std::array<std::string_view, 25> whiteSpace = {
    " ", "\t", "\n", "\v", "\f", "\r",
    "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
    "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

std::string_view trimmed(std::string_view text)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (std::string_view space : whiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
            }
        }
    }
    return text;
}

// ASCII only: every accepted word is ASCII, and a full Unicode mapping would
// let look-alikes such as the dotless "ı" pass for "I".
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

std::optional<Modifier> modifierFromWord(std::string_view word)
{
    struct Word { std::string_view text; Modifier modifier; };
    // "win" and "cmd" both give Meta, so canonical text written with "Win" parses back to the same
    // modifier.
    static constexpr std::array<Word, 7> words = {{
        {"ctrl", Modifier::Control}, {"control", Modifier::Control},
        {"shift", Modifier::Shift},  {"alt", Modifier::Alt},
        {"meta", Modifier::Meta},    {"win", Modifier::Meta},
        {"cmd", Modifier::Meta},
    }};
    for (const Word &candidate : words) {
        if (equalsIgnoringCase(word, candidate.text))
            return candidate.modifier;
    }
    return std::nullopt;
}

std::uint64_t nextIdentity()
{
    static std::atomic<std::uint64_t> counter{0};
    // Pre-increment from 0 makes the first identity 1; being atomic, parses on different threads
    // never get the same value.
    return ++counter;
}

} // namespace

std::optional<Key> logicalKeyFromString(std::string_view name)
{
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        if (equalsIgnoringCase(name, keyNames[i]))
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::optional<Combination> parseHotKey(std::string_view text)
{
    std::vector<Modifier> modifiers;
    std::optional<Key> key;
    // Every "+" separates two parts, so "Ctrl+" ends in an empty part that
    // names no key.
    for (std::size_t start = 0;;) {
        const std::size_t plus = text.find('+', start);
        // When plus is npos, the length overflows to a huge value, which substr clamps to the rest
        // of the text.
        const std::string_view part = trimmed(text.substr(start, plus - start));
        // "A+Ctrl" still yields key A, but "A+Q" yields Q and "A+X1" yields no key, so the parse
        // fails.
        if (const std::optional<Modifier> modifier = modifierFromWord(part))
            modifiers.push_back(*modifier);
        else
            key = logicalKeyFromString(part); // the last key part wins, even when it names none
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    if (!key)
        return std::nullopt;
    return Combination{*key, std::move(modifiers), nextIdentity()};
}

std::string keyName(Key key)
{
    // at() throws std::out_of_range for a Key value of 48 or more.
    return std::string(keyNames.at(static_cast<std::size_t>(key)));
}

std::string canonicalText(const Combination &combination)
{
    static constexpr std::array<std::pair<Modifier, std::string_view>, 4> order = {{
        {Modifier::Control, "Ctrl"}, {Modifier::Shift, "Shift"},
        {Modifier::Alt, "Alt"},      {Modifier::Meta, "Win"},
    }};
    std::string text;
    // Walking the fixed order drops repeats and reorders: modifiers {Alt, Control, Alt} with key P
    // give "Ctrl+Alt+P".
    for (const auto &[modifier, word] : order) {
        for (Modifier used : combination.modifiers) {
            if (used == modifier) {
                text.append(word).append("+");
                break;
            }
        }
    }
    return text + keyName(combination.key);
}

} // namespace Hotkey
