// RegisterHotKey for real: the system's hotkey table decides, no fake.

#include "platform/win/win_hotkey_registrar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <thread>
#include <vector>

using WinPlatform::WinResult;

namespace {

// Tests the hotkey registrar against the system's real hotkey table. Registrations are made on the
// test thread, on a second thread and for a message-only window, and each must collide with the
// others on the same combination until it is unregistered. parsed turns text into a combination,
// and registerElsewhere takes the combination from a fresh thread and gives it back at once. The
// parameterised HotkeyPress suite sends synthetic key presses with SendInput, then drains this
// thread's message queue and expects exactly one WM_HOTKEY for the registered id. On the success
// path, each test releases everything it registered, so later tests start with nothing held.
Hotkey::Combination parsed(const char *text)
{
    const auto combination = Hotkey::parseHotKey(text);
    EXPECT_TRUE(combination) << text;
    // value_or lets the caller go on with a default-constructed combination once EXPECT_TRUE has
    // recorded the parse failure.
    return combination.value_or(Hotkey::Combination{});
}

// Registers on another thread, as another program would hold it.
WinResult registerElsewhere(const Hotkey::Combination &combination)
{
    // The lambda captures result by reference; join() finishes the write on the other thread
    // before the read on the return line.
    WinResult result;
    std::thread([&] {
        result = WinPlatform::registerHotkey(nullptr, 7, combination);
        // A null-window registration belongs to the thread that made it, so the release also
        // happens on that thread. A true result therefore means the combination was free, and the
        // thread leaves nothing held behind.
        if (result.ok)
            WinPlatform::unregisterHotkey(nullptr, 7);
    }).join();
    return result;
}

// A message-only window to receive WM_HOTKEY.
class MessageWindow
{
public:
    // HWND_MESSAGE as parent makes an invisible message-only window of the predefined STATIC
    // class, used only to own registrations. Creation can fail and leave the handle null, which
    // RegistersForAWindow checks.
    MessageWindow()
        : m_handle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~MessageWindow()
    {
        if (m_handle)
            DestroyWindow(m_handle);
    }
    // Copying is deleted so that two objects can never both call DestroyWindow on one handle.
    MessageWindow(const MessageWindow &) = delete;
    MessageWindow &operator=(const MessageWindow &) = delete;
    HWND handle() const { return m_handle; }

private:
    HWND m_handle;
};

} // namespace

TEST(HotkeyRegistrar, SecondRegistrationIsRefusedUntilTheFirstIsReleased)
{
    const Hotkey::Combination combination = parsed("Ctrl+Shift+P");
    const WinResult first = WinPlatform::registerHotkey(nullptr, 1, combination);
    ASSERT_TRUE(first.ok) << first.error;

    // The id differs but the combination is the same, so the system refuses it. The combination,
    // not the id, decides a collision.
    const WinResult second = WinPlatform::registerHotkey(nullptr, 2, combination);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error, WinPlatform::hotkeyAlreadyRegistered);
    EXPECT_EQ(second.error, static_cast<std::uint32_t>(ERROR_HOTKEY_ALREADY_REGISTERED));

    // A different thread is refused too, so the table is shared beyond this thread.
    const WinResult elsewhere = registerElsewhere(combination);
    EXPECT_FALSE(elsewhere.ok);
    EXPECT_EQ(elsewhere.error, WinPlatform::hotkeyAlreadyRegistered);

    // After id 1 is released, id 2 can take the combination. Once id 2 is released as well,
    // another thread can take it.
    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, 1).ok);
    const WinResult again = WinPlatform::registerHotkey(nullptr, 2, combination);
    EXPECT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, 2).ok);
    EXPECT_TRUE(registerElsewhere(combination).ok);
}

TEST(HotkeyRegistrar, SameKeyWithOtherModifiersIsAnotherCombination)
{
    const WinResult ctrlShift = WinPlatform::registerHotkey(nullptr, 1, parsed("Ctrl+Shift+K"));
    ASSERT_TRUE(ctrlShift.ok) << ctrlShift.error;
    // Repeated modifiers and other spellings name the same system combination.
    EXPECT_EQ(WinPlatform::registerHotkey(nullptr, 2, parsed("shift+control+ctrl+k")).error,
              WinPlatform::hotkeyAlreadyRegistered);
    // K with Ctrl+Alt, and a bare K, are separate combinations, so both succeed while Ctrl+Shift+K
    // is held.
    const WinResult ctrlAlt = WinPlatform::registerHotkey(nullptr, 3, parsed("Ctrl+Alt+K"));
    EXPECT_TRUE(ctrlAlt.ok) << ctrlAlt.error;
    const WinResult bare = WinPlatform::registerHotkey(nullptr, 4, parsed("K"));
    EXPECT_TRUE(bare.ok) << bare.error;
    // Id 2 was refused, so only ids 1, 3 and 4 need releasing.
    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, 1).ok);
    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, 3).ok);
    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, 4).ok);
}

TEST(HotkeyRegistrar, ReleasingWhatIsNotRegisteredReportsTheError)
{
    // Id 42 is never registered, so the release reports ERROR_HOTKEY_NOT_REGISTERED instead of
    // succeeding.
    const WinResult result = WinPlatform::unregisterHotkey(nullptr, 42);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, static_cast<std::uint32_t>(ERROR_HOTKEY_NOT_REGISTERED));
}

TEST(HotkeyRegistrar, RegistersForAWindow)
{
    const MessageWindow window;
    ASSERT_NE(window.handle(), nullptr) << GetLastError();
    const Hotkey::Combination combination = parsed("Alt+F5");

    ASSERT_TRUE(WinPlatform::registerHotkey(window.handle(), 1, combination).ok);
    // The window holds the combination, so a null-window registration with the same id and a
    // registration from another thread both get the already-registered code.
    EXPECT_EQ(WinPlatform::registerHotkey(nullptr, 1, combination).error,
              WinPlatform::hotkeyAlreadyRegistered);
    EXPECT_EQ(registerElsewhere(combination).error, WinPlatform::hotkeyAlreadyRegistered);
    EXPECT_TRUE(WinPlatform::unregisterHotkey(window.handle(), 1).ok);
    // Registering again after the release proves the release freed the combination.
    EXPECT_TRUE(WinPlatform::registerHotkey(window.handle(), 1, combination).ok);
    EXPECT_TRUE(WinPlatform::unregisterHotkey(window.handle(), 1).ok);
}

TEST(HotkeyRegistrar, RecognisesItsPressMessage)
{
    // The MSG is built by hand, so no queue is involved. For example, WM_HOTKEY with wParam 3
    // matches id 3 but not id 4, and WM_KEYDOWN with wParam 3 matches nothing.
    MSG press{};
    press.message = WM_HOTKEY;
    press.wParam = 3;
    EXPECT_TRUE(WinPlatform::isHotkeyMessage(&press, 3));
    EXPECT_FALSE(WinPlatform::isHotkeyMessage(&press, 4));
    press.message = WM_KEYDOWN;
    EXPECT_FALSE(WinPlatform::isHotkeyMessage(&press, 3));
}

// The whole road: registered, then pressed on the keyboard. A near miss (one
// modifier short) is pressed first; only the exact combination may arrive, as
// WM_HOTKEY for the registration's id.
namespace {

// One keyboard case: the text to parse, the virtual keys held as modifiers in press order, and the
// main key.
struct PressCase {
    const char *text;
    std::vector<WORD> modifierKeys;
    WORD key;
};

// Makes gtest print a case as its quoted text instead of raw struct bytes.
void PrintTo(const PressCase &pressCase, std::ostream *out) { *out << '"' << pressCase.text << '"'; }

// Builds a single batch. For example, {VK_CONTROL, VK_SHIFT} with 'P' gives six events: Ctrl down,
// Shift down, P down, P up, Shift up, Ctrl up. Modifiers are released in reverse order.
void press(const std::vector<WORD> &modifierKeys, WORD key)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD modifier : modifierKeys)
        add(modifier, false);
    add(key, false);
    add(key, true);
    for (auto it = modifierKeys.rbegin(); it != modifierKeys.rend(); ++it)
        add(*it, true);
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // SendInput returns how many events it inserted, and a lower count means the input was
    // blocked.
    EXPECT_EQ(sent, inputs.size()) << GetLastError();
}

// Hotkey messages for `id` that have arrived once the first one is there
// (or none after about five seconds).
int hotkeyMessagesUntilFirst(int id)
{
    int count = 0;
    MSG message{};
    // Polls for up to 250 rounds with a 20 ms sleep after each empty round, which is about five
    // seconds. Every round drains the whole queue, and polling stops after the first round that
    // found a match. Any other matching message already queued in the same drain is counted as
    // well, giving a result above 1.
    for (int tries = 0; tries < 250 && count == 0; ++tries) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (WinPlatform::isHotkeyMessage(&message, id))
                ++count;
        }
        if (count == 0)
            Sleep(20);
    }
    return count;
}

class HotkeyPress : public testing::TestWithParam<PressCase>
{
};

} // namespace

TEST_P(HotkeyPress, OnlyTheExactCombinationPostsItsMessage)
{
    const PressCase &pressCase = GetParam();
    constexpr int id = 5;
    ASSERT_TRUE(WinPlatform::registerHotkey(nullptr, id, parsed(pressCase.text)).ok);

    // The near miss drops the last modifier, so {Ctrl, Shift}+P becomes Ctrl+P. A case with no
    // modifiers adds Shift instead, so F9 becomes Shift+F9.
    std::vector<WORD> nearMiss = pressCase.modifierKeys;
    if (nearMiss.empty())
        nearMiss.push_back(VK_SHIFT);
    else
        nearMiss.pop_back();
    // The near miss is sent first, so a message from it would be queued together with the exact
    // one and would raise the count to 2.
    press(nearMiss, pressCase.key);
    press(pressCase.modifierKeys, pressCase.key);
    EXPECT_EQ(hotkeyMessagesUntilFirst(id), 1);

    EXPECT_TRUE(WinPlatform::unregisterHotkey(nullptr, id).ok);
}

// The cases cover two modifiers, one, the left Win key, Shift+Alt in that spelling order, and none
// at all.
INSTANTIATE_TEST_SUITE_P(Keyboard, HotkeyPress, testing::Values(
    PressCase{"Ctrl+Shift+P", {VK_CONTROL, VK_SHIFT}, 'P'},
    PressCase{"Alt+F5", {VK_MENU}, VK_F5},
    PressCase{"Ctrl+Win+7", {VK_CONTROL, VK_LWIN}, '7'},
    PressCase{"Shift+Alt+F12", {VK_SHIFT, VK_MENU}, VK_F12},
    PressCase{"F9", {}, VK_F9}));
