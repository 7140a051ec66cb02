#pragma once

// The hotkey text format and its parser. Plain C++ without Qt, so that the
// same code serves the Linux backend and the Win32 units built with MinGW.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hotkey {

enum class Modifier { Control, Shift, Alt, Meta };

// The 48 accepted keys: letters, main-row digits, F1 to F12.
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct Combination {
    Key key;
    std::vector<Modifier> modifiers; // in the order the text names them, repeats kept
    std::uint64_t identity;          // new for every parse (thread-safe), never 0
};

// The key for one key name (any case), or none.
std::optional<Key> logicalKeyFromString(std::string_view name);
// The combination a hotkey text names, or none. Parts are split at every "+",
// trimmed and compared without regard to (ASCII) case; the last part that is
// not a modifier word decides the key, even when it names none.
std::optional<Combination> parseHotKey(std::string_view text);
// Canonical upper-case name of a key ("P", "7", "F5").
std::string keyName(Key key);
// Canonical text: modifiers in the order Ctrl, Shift, Alt, Win, then the key.
std::string canonicalText(const Combination &combination);

} // namespace Hotkey
