/*
 * Gives tests a view of, and some control over, the X server through one XCB connection to the
 * default display. The constructor finds the root window of the chosen screen, and the queries
 * walk the tree, read attributes and properties, or send messages from there. Every reply, error
 * and event is freed through owned. Pointer input goes through the external xdotool program. For
 * iconify requests to be recorded, watchWindowManagerRequests must run before iconifyRequested,
 * which keeps what it collects across calls.
 */
#include "x11_test_client.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <QtGlobal>

#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Ties an XCB reply, error or event, all allocated with malloc, to std::free so it is released on
// every return path; a null pointer stays null.
template<typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *pointer)
{
    return {pointer, &std::free};
}

} // namespace

X11TestClient::X11TestClient()
{
    int screen = 0;
    m_connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(m_connection))
        qFatal("X11TestClient: cannot open the display");
    // Advances the roots iterator once per screen index, so screen 1 takes one step to reach the
    // screen xcb_connect chose.
    auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
}

X11TestClient::~X11TestClient()
{
    xcb_disconnect(m_connection);
}

bool X11TestClient::grabKey(xcb_keysym_t keysym, std::uint16_t modifiers)
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
    // The returned array holds keycodes ended by XCB_NO_SYMBOL, and only the first is grabbed; it
    // outlives the symbol table freed next.
    auto codes = owned(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    if (!codes || *codes == XCB_NO_SYMBOL)
        return false;
    const auto cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, *codes,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // The check blocks until the server answers, so a grab already held elsewhere comes back as an
    // error and yields false.
    return !owned(xcb_request_check(m_connection, cookie));
}

void X11TestClient::ungrabKey(xcb_keysym_t keysym, std::uint16_t modifiers)
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
    auto codes = owned(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    if (codes && *codes != XCB_NO_SYMBOL) {
        const auto cookie = xcb_ungrab_key_checked(m_connection, *codes, m_root, modifiers);
        // Any error is dropped, but the check still waits for the server, so the ungrab is done
        // before returning.
        owned(xcb_request_check(m_connection, cookie));
    }
}

bool X11TestClient::isViewable(xcb_window_t window)
{
    auto attributes = owned(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // A failed reply, as for a destroyed window, reads as not viewable instead of raising an
    // error.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool X11TestClient::isOverrideRedirect(xcb_window_t window)
{
    auto attributes = owned(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->override_redirect;
}

xcb_window_t X11TestClient::focusedWindow()
{
    auto focus = owned(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
}

QPoint X11TestClient::rootPosition(xcb_window_t window)
{
    auto translated = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    // Translates the window's origin into root coordinates; on failure the result is (0,0), which
    // looks the same as a window at the origin.
    return translated ? QPoint(translated->dst_x, translated->dst_y) : QPoint();
}

xcb_window_t X11TestClient::windowUnderPointer()
{
    xcb_window_t window = m_root;
    // Descends one level per query: root, then the child holding the pointer, and so on, until no
    // child is reported; root, frame, client returns the client after three queries.
    for (;;) {
        auto pointer = owned(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, window), nullptr));
        if (!pointer || pointer->child == XCB_WINDOW_NONE)
            return window;
        window = pointer->child;
    }
}

QList<xcb_window_t> X11TestClient::topLevelWindows(const QString &wanted)
{
    QList<xcb_window_t> result;
    // Only direct children of the root count, and each needs both the wanted title and a non-empty
    // WM_CLASS.
    for (xcb_window_t window : children(m_root)) {
        if (title(window) == wanted && hasClass(window))
            result.append(window);
    }
    return result;
}

QList<xcb_window_t> X11TestClient::embeddedWindows(const QString &wanted)
{
    QList<xcb_window_t> result;
    QList<xcb_window_t> pending;
    // Visits breadth-first every window below the top-levels; the top-levels themselves are never
    // compared.
    for (xcb_window_t topLevel : children(m_root))
        pending.append(children(topLevel));
    while (!pending.isEmpty()) {
        const xcb_window_t window = pending.takeFirst();
        if (title(window) == wanted)
            result.append(window);
        pending.append(children(window));
    }
    return result;
}

void X11TestClient::sendCloseRequest(xcb_window_t window)
{
    xcb_client_message_event_t event;
    // Zeroing first leaves the unused data words and padding at zero.
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the message goes only to the client that created the window; the
    // flush is needed because no reply is awaited.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

void X11TestClient::watchWindowManagerRequests()
{
    // Such requests go to the root window, for the clients that listen to
    // its structure; without a window manager nobody acts on them.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const auto cookie =
        xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    owned(xcb_request_check(m_connection, cookie));
}

bool X11TestClient::iconifyRequested(xcb_window_t window)
{
    const xcb_atom_t changeState = atom("WM_CHANGE_STATE");
    // Drains what is queued without blocking; masking with 0x7f clears the bit that marks events
    // sent by other clients, so those are matched too.
    while (auto event = owned(xcb_poll_for_event(m_connection))) {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
        constexpr std::uint32_t iconicState = 3;
        // Only WM_CHANGE_STATE messages asking for the iconic state are recorded.
        if (message->type == changeState && message->data.data32[0] == iconicState)
            m_iconifyRequests.append(message->window);
    }
    // Matches requests from this call or any earlier one.
    return m_iconifyRequests.contains(window);
}

bool X11TestClient::click(xcb_window_t window, QPoint at, int button)
{
    const QStringList move{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                           QString::number(at.x()), QString::number(at.y())};
    // Retries the move until the pointer rests in the window, within qWaitFor's timeout, and
    // clicks only once it does.
    return QTest::qWaitFor([&] { return xdotool(move) && windowUnderPointer() == window; })
           && xdotool({QStringLiteral("click"), QString::number(button)});
}

xcb_atom_t X11TestClient::atom(const char *name)
{
    // Passing 0 for only_if_exists makes the server create the atom if it is missing.
    auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString X11TestClient::title(xcb_window_t window)
{
    auto property = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256),
        nullptr));
    if (!property || property->value_len == 0)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
}

bool X11TestClient::hasClass(xcb_window_t window)
{
    auto property = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
        nullptr));
    return property && property->value_len > 0;
}

bool X11TestClient::isStackedAbove(xcb_window_t upper, xcb_window_t lower)
{
    // The server lists the children from the bottom of the stack up.
    const QList<xcb_window_t> stack = children(m_root);
    const qsizetype upperAt = stack.indexOf(upper);
    const qsizetype lowerAt = stack.indexOf(lower);
    // A window missing from the root's children gives false.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

QList<xcb_window_t> X11TestClient::children(xcb_window_t window)
{
    auto tree = owned(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *list = xcb_query_tree_children(tree.get());
    // Copies the ids out before the reply holding them is freed.
    return QList<xcb_window_t>(list, list + xcb_query_tree_children_length(tree.get()));
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Failing to start, timing out after ten seconds, crashing, or exiting with a non-zero code
    // all give false.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}
