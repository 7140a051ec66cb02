#include "platform/win/win_hotkey_map.h"

#include <windows.h>

namespace WinPlatform {

namespace {

unsigned int modifierFlag(Hotkey::Modifier modifier)
{
    switch (modifier) {
    case Hotkey::Modifier::Control: return MOD_CONTROL;
    case Hotkey::Modifier::Shift: return MOD_SHIFT;
    case Hotkey::Modifier::Alt: return MOD_ALT;
    case Hotkey::Modifier::Meta: return MOD_WIN;
    }
    return 0;
}

unsigned int virtualKeyCode(Hotkey::Key key)
{
    const auto index = static_cast<unsigned int>(key);
    const auto digit0 = static_cast<unsigned int>(Hotkey::Key::Digit0);
    const auto f1 = static_cast<unsigned int>(Hotkey::Key::F1);
    // The virtual-key codes of letters and main-row digits are their ASCII
    // upper-case characters; F1 to F12 are consecutive.
    if (index < digit0)
        return 'A' + index;
    if (index < f1)
        return '0' + (index - digit0);
    return VK_F1 + (index - f1);
}

} // namespace

WinHotkey toWinHotkey(const Hotkey::Combination &combination)
{
    // Without MOD_NOREPEAT a held combination would toggle the window over
    // and over at the keyboard's repeat rate.
    unsigned int modifiers = MOD_NOREPEAT;
    for (Hotkey::Modifier modifier : combination.modifiers)
        modifiers |= modifierFlag(modifier);
    return {modifiers, virtualKeyCode(combination.key)};
}

} // namespace WinPlatform
