// Waits until a tray host owns the system tray selection of the default
// screen (_NET_SYSTEM_TRAY_S<n>); exits 1 when none does within the time given.
// Usage: korvel_wait_for_tray [seconds]

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
    // A missing argument means 10 seconds; atof gives 0 for text that is not a number, so the
    // deadline is already past, the loop never runs and the program exits 1.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    int screen = 0;
    // screen receives the number of the default screen, which forms the selection's name, so
    // screen 0 gives _NET_SYSTEM_TRAY_S0.
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "korvel_wait_for_tray: cannot open the display\n");
        return 1;
    }
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    // only_if_exists is 0, so the atom is created when no client has interned it yet; a null reply
    // skips the loop and ends in exit 1.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()), nullptr);
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    bool owned = false;
    // The owner is polled every 20 ms until some window owns the selection or the deadline passes;
    // xcb allocates each reply with malloc, so it is released with free.
    while (atom && !owned && std::chrono::steady_clock::now() < deadline) {
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        if (!owned)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::free(atom);
    xcb_disconnect(connection);
    if (!owned)
        std::fprintf(stderr, "korvel_wait_for_tray: no tray host owns %s\n", name.c_str());
    return owned ? 0 : 1;
}
