#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <optional>

// A second X client beside the program under test: it looks at windows the
// way a window manager or a user would, holds key grabs of its own, and
// sends close requests. Presses and clicks go through xdotool.
class X11TestClient
{
public:
    X11TestClient();
    ~X11TestClient();

    X11TestClient(const X11TestClient &) = delete;
    X11TestClient &operator=(const X11TestClient &) = delete;

    xcb_window_t root() const { return m_root; }

    // Grabs a key with exactly these modifiers on the root window; false on BadAccess.
    bool grabKey(xcb_keysym_t keysym, std::uint16_t modifiers);
    void ungrabKey(xcb_keysym_t keysym, std::uint16_t modifiers);

    bool isViewable(xcb_window_t window);
    // Popups (menus, tooltips) bypass the window manager.
    bool isOverrideRedirect(xcb_window_t window);
    xcb_window_t focusedWindow();
    QPoint rootPosition(xcb_window_t window);
    // The innermost window under the mouse pointer.
    xcb_window_t windowUnderPointer();
    // Top-level windows (children of the root) with this title and a WM_CLASS.
    QList<xcb_window_t> topLevelWindows(const QString &title);
    // Windows below other clients' windows (embedded ones, as tray icons are)
    // with this title.
    QList<xcb_window_t> embeddedWindows(const QString &title);
    // Whether `upper` lies above `lower` in the stacking order (both
    // top-level: children of the root, no window manager's frames between).
    bool isStackedAbove(xcb_window_t upper, xcb_window_t lower);
    // What a window manager sends for a click on the close button.
    void sendCloseRequest(xcb_window_t window);
    // Starts listening to what clients ask of the window manager.
    void watchWindowManagerRequests();
    // Whether a client asked the window manager to minimise this window
    // (WM_CHANGE_STATE to IconicState) since the watch began.
    bool iconifyRequested(xcb_window_t window);
    // Clicks with xdotool at a point of a window, once the pointer there is
    // over that window (a tray host may still be laying out its icons).
    bool click(xcb_window_t window, QPoint at, int button);

private:
    xcb_atom_t atom(const char *name);
    QString title(xcb_window_t window);
    bool hasClass(xcb_window_t window);
    QList<xcb_window_t> children(xcb_window_t window);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QList<xcb_window_t> m_iconifyRequests;
};

// Runs xdotool with the given arguments; true when it succeeded.
bool xdotool(const QStringList &arguments);
