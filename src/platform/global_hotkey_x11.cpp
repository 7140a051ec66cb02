#include "platform/global_hotkey_linux.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint16_t modifierStateMask = 0xff; // Shift .. Mod5; the rest are buttons

xcb_keysym_t keysymFor(Hotkey::Key key)
{
    const int index = static_cast<int>(key);
    if (key <= Hotkey::Key::Z)
        return XK_a + index;
    if (key <= Hotkey::Key::Digit9)
        return XK_0 + (index - static_cast<int>(Hotkey::Key::Digit0));
    return XK_F1 + (index - static_cast<int>(Hotkey::Key::F1));
}

// The keycodes that produce a keysym on the current keyboard map.
std::vector<xcb_keycode_t> keycodesFor(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    std::vector<xcb_keycode_t> result;
    if (xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t *code = codes; *code != XCB_NO_SYMBOL; ++code)
            result.push_back(*code);
        std::free(codes);
    }
    return result;
}

// Which of the eight modifier bits the server gives Alt, the Windows key and
// NumLock (they vary with the keyboard map).
struct ModifierBits {
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t meta = XCB_MOD_MASK_4;
    std::uint16_t numLock = 0;
};

ModifierBits readModifierBits(xcb_connection_t *connection, xcb_key_symbols_t *symbols)
{
    ModifierBits bits;
    xcb_get_modifier_mapping_reply_t *reply =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!reply)
        return bits;
    const xcb_keycode_t *map = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    auto bitOf = [&](xcb_keysym_t keysym) -> std::uint16_t {
        const std::vector<xcb_keycode_t> codes = keycodesFor(symbols, keysym);
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = map[modifier * perModifier + i];
                if (code != 0 && std::ranges::find(codes, code) != codes.end())
                    return static_cast<std::uint16_t>(1u << modifier);
            }
        }
        return 0;
    };
    if (const std::uint16_t alt = bitOf(XK_Alt_L))
        bits.alt = alt;
    if (const std::uint16_t meta = bitOf(XK_Super_L))
        bits.meta = meta;
    bits.numLock = bitOf(XK_Num_Lock);
    std::free(reply);
    return bits;
}

std::uint16_t modifierMask(const std::vector<Hotkey::Modifier> &modifiers, const ModifierBits &bits)
{
    std::uint16_t mask = 0;
    for (Hotkey::Modifier modifier : modifiers) {
        switch (modifier) {
        case Hotkey::Modifier::Control: mask |= XCB_MOD_MASK_CONTROL; break;
        case Hotkey::Modifier::Shift: mask |= XCB_MOD_MASK_SHIFT; break;
        case Hotkey::Modifier::Alt: mask |= bits.alt; break;
        case Hotkey::Modifier::Meta: mask |= bits.meta; break;
        }
    }
    return mask;
}

// The key is grabbed once per state of CapsLock and NumLock, so that the
// hotkey works whatever the lock keys are.
std::vector<std::uint16_t> lockVariants(std::uint16_t numLock)
{
    std::vector<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (numLock) {
        variants.push_back(numLock);
        variants.push_back(static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK));
    }
    return variants;
}

struct Registration {
    std::uint64_t identity;
    std::vector<xcb_keycode_t> keycodes;
    std::uint16_t modifiers;
    std::vector<std::uint16_t> variants;
    std::function<void()> onKeyDown;
    bool held = false;
    xcb_timestamp_t releasedAt = XCB_CURRENT_TIME;
};

// Global hotkeys as passive key grabs on the root windows of Qt's own X
// connection; the presses arrive as native events on the UI thread.
class X11GlobalHotkey final : public GlobalHotkey, public QAbstractNativeEventFilter
{
public:
    explicit X11GlobalHotkey(xcb_connection_t *connection)
        : m_connection(connection)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11GlobalHotkey() override
    {
        for (const Registration &registration : m_registrations)
            ungrab(registration);
        xcb_flush(m_connection);
    }

    HotkeyStatus registerHotkey(const Hotkey::Combination &combination,
                                std::function<void()> onKeyDown) override
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        const ModifierBits bits = readModifierBits(m_connection, symbols);
        Registration registration{
            .identity = combination.identity,
            .keycodes = keycodesFor(symbols, keysymFor(combination.key)),
            .modifiers = modifierMask(combination.modifiers, bits),
            .variants = lockVariants(bits.numLock),
            .onKeyDown = std::move(onKeyDown),
        };
        xcb_key_symbols_free(symbols);

        // No key for it on this keyboard map, or another client holds it.
        if (registration.keycodes.empty() || !grab(registration)) {
            ungrab(registration);
            xcb_flush(m_connection);
            return HotkeyStatus::Refused;
        }
        m_ignoredLocks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | bits.numLock);
        m_registrations.push_back(std::move(registration));
        return HotkeyStatus::Active;
    }

    void unregisterHotkey(const Hotkey::Combination &combination) override
    {
        auto it = std::ranges::find(m_registrations, combination.identity, &Registration::identity);
        if (it == m_registrations.end())
            return;
        ungrab(*it);
        xcb_flush(m_connection);
        m_registrations.erase(it);
    }

    // Only looks: Qt goes on to take the press's time stamp, which the
    // window's activation needs (the X server ignores a focus request older
    // than the last focus change). The grab reports the press on the root
    // window, so it reaches no widget.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        // Only what a grab of ours reports on a root window is the hotkey.
        // While a popup of this program holds the keyboard (a menu, the
        // hotkey picker recording), the same keys are that window's.
        if (!isRoot(key->event))
            return false;
        const std::uint16_t modifiers = key->state & modifierStateMask & ~m_ignoredLocks;
        for (Registration &registration : m_registrations) {
            if (std::ranges::find(registration.keycodes, key->detail) == registration.keycodes.end())
                continue;
            if (type == XCB_KEY_RELEASE) {
                registration.held = false;
                registration.releasedAt = key->time;
            } else if (modifiers == registration.modifiers) {
                // A held key repeats: as more presses, or as release and press
                // pairs with one time stamp. The hotkey fires once per press.
                const bool repeated = registration.held || key->time == registration.releasedAt;
                registration.held = true;
                if (!repeated)
                    runAfterThisEvent(registration.identity);
            }
        }
        return false;
    }

private:
    // The handler runs once Qt has handled the press; a registration
    // released or a backend destroyed meanwhile is not called any more.
    void runAfterThisEvent(std::uint64_t identity)
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this, identity] {
                auto it = std::ranges::find(m_registrations, identity, &Registration::identity);
                if (it != m_registrations.end()) {
                    const std::function<void()> onKeyDown = it->onKeyDown;
                    onKeyDown();
                }
            },
            Qt::QueuedConnection);
    }

    std::vector<xcb_window_t> roots() const
    {
        std::vector<xcb_window_t> result;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem;
             xcb_screen_next(&it))
            result.push_back(it.data->root);
        return result;
    }

    bool isRoot(xcb_window_t window) const
    {
        const std::vector<xcb_window_t> all = roots();
        return std::ranges::find(all, window) != all.end();
    }

    // Grabs every variant; false when the server refused any of them.
    bool grab(const Registration &registration)
    {
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_window_t root : roots()) {
            for (xcb_keycode_t keycode : registration.keycodes) {
                for (std::uint16_t variant : registration.variants) {
                    cookies.push_back(xcb_grab_key_checked(
                        m_connection, 0, root, registration.modifiers | variant, keycode,
                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                }
            }
        }
        bool granted = true;
        for (xcb_void_cookie_t cookie : cookies) {
            // BadAccess: another client holds this variant.
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                granted = false;
                std::free(error);
            }
        }
        return granted;
    }

    // Releases only this client's grabs; another client's stay untouched.
    void ungrab(const Registration &registration)
    {
        for (xcb_window_t root : roots()) {
            for (xcb_keycode_t keycode : registration.keycodes) {
                for (std::uint16_t variant : registration.variants)
                    xcb_ungrab_key(m_connection, keycode, root, registration.modifiers | variant);
            }
        }
    }

    xcb_connection_t *m_connection;
    std::vector<Registration> m_registrations;
    QObject m_context;
    std::uint16_t m_ignoredLocks = XCB_MOD_MASK_LOCK;
};

} // namespace

std::unique_ptr<GlobalHotkey> createX11GlobalHotkey()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11GlobalHotkey>(x11->connection());
}
