// Start-up of the real program against a bare Qt window of the same size.
//
// Each start is a whole process with fresh HOME and XDG folders (so the
// program finds no settings and shows its login screen), watched from
// outside as another X client: the time from just before the process is
// spawned until its window's first frame is on the screen (the first moment
// the pixels inside the window's area differ from what lay there before),
// and the process's peak resident memory (VmHWM) half a second later.
// One unmeasured warm-up start of each, then five measured starts of each,
// taken in turns. Prints the medians and the ratios program / bare window.
//
// For the reading of the ratio it also starts the same bare window linked
// with every shared library the program loads: what the libraries alone
// cost, before the program does anything.
//
// Run it under an X server of its own, in a D-Bus session as a desktop
// session has one:
//   xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- build/bench/bench_startup
// Optional arguments: another program, bare window and linked bare window.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int measuredRuns = 5;
constexpr int windowWidth = 450;
constexpr int windowHeight = 650;
constexpr auto settleTime = std::chrono::milliseconds(500);
constexpr auto giveUpAfter = std::chrono::seconds(20);

struct Sample {
    double firstFrameMs = 0;
    long peakKb = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
    std::exit(1);
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class XObserver
{
public:
    XObserver()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            fail("no X display (run it under xvfb-run)");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~XObserver() { xcb_disconnect(m_connection); }

    // Where a centred window of the benchmark's size lands on this screen.
    Rect centredWindow() const
    {
        return Rect{(m_screen->width_in_pixels - windowWidth) / 2, (m_screen->height_in_pixels - windowHeight) / 2,
                    windowWidth, windowHeight};
    }

    // A grid of points inside `area`, read in one round trip.
    std::vector<uint32_t> pixels(const Rect &area)
    {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 3; ++column) {
                const int x = area.x + area.width * column / 4 + row % 2;
                const int y = area.y + area.height * row / 4;
                cookies.push_back(xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root,
                                                int16_t(x), int16_t(y), 1, 1, ~0u));
            }
        }
        std::vector<uint32_t> values;
        for (xcb_get_image_cookie_t cookie : cookies) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
            uint32_t value = 0;
            if (reply) {
                std::memcpy(&value, xcb_get_image_data(reply),
                            std::min<size_t>(sizeof value, size_t(xcb_get_image_data_length(reply))));
                std::free(reply);
            }
            values.push_back(value);
        }
        return values;
    }

    // Waits for a top-level window of at least the benchmark's size to be mapped.
    std::optional<xcb_window_t> waitForMainWindowMapped(Clock::time_point deadline)
    {
        while (xcb_generic_event_t *event = waitForEvent(deadline)) {
            const uint8_t type = event->response_type & 0x7f;
            std::optional<xcb_window_t> mapped;
            if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == m_screen->root && !map->override_redirect && isMainSized(map->window))
                    mapped = map->window;
            }
            std::free(event);
            if (mapped)
                return mapped;
        }
        return std::nullopt;
    }

    // Waits until `window` is gone from the screen.
    void waitForDestroyed(xcb_window_t window, Clock::time_point deadline)
    {
        while (xcb_generic_event_t *event = waitForEvent(deadline)) {
            const bool gone = (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY
                && reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == window;
            std::free(event);
            if (gone)
                return;
        }
    }

private:
    bool isMainSized(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const bool big = geometry && geometry->width >= windowWidth && geometry->height >= windowHeight;
        std::free(geometry);
        return big;
    }

    xcb_generic_event_t *waitForEvent(Clock::time_point deadline)
    {
        for (;;) {
            if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
                return event;
            if (xcb_connection_has_error(m_connection))
                fail("lost the X display");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return nullptr;
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, int(left.count()));
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_screen_t *m_screen = nullptr;
};

// Fresh HOME and XDG folders for one start.
std::string freshHome()
{
    char pattern[] = "/tmp/bench-startup-XXXXXX";
    if (!::mkdtemp(pattern))
        fail("cannot make a temporary folder");
    const std::string base = pattern;
    for (const char *sub : {"/home", "/config", "/data", "/cache", "/state", "/run"})
        ::mkdir((base + sub).c_str(), 0700);
    return base;
}

pid_t spawn(const std::string &program, const std::string &base)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        ::setenv("HOME", (base + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    return pid;
}

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

Sample measure(XObserver &x, const std::string &program)
{
    const std::string base = freshHome();
    const Rect area = x.centredWindow();
    const std::vector<uint32_t> before = x.pixels(area);

    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(program, base);
    const Clock::time_point deadline = start + giveUpAfter;

    const std::optional<xcb_window_t> window = x.waitForMainWindowMapped(deadline);
    if (!window)
        fail(program + ": no window appeared");
    Sample sample;
    for (;;) {
        if (x.pixels(area) != before) {
            sample.firstFrameMs = msSince(start);
            break;
        }
        if (Clock::now() > deadline)
            fail(program + ": the window was never painted");
        // Leaves the X server to the program under test most of the time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_for(settleTime);
    sample.peakKb = peakResidentKb(pid);

    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    x.waitForDestroyed(*window, Clock::now() + std::chrono::seconds(5));
    std::system(("rm -rf '" + base + "'").c_str());
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    XObserver x;
    // Other builds of the two may be given in their place.
    const std::string program = argc > 1 ? argv[1] : KORVEL_NOTES_EXECUTABLE;
    const std::string bare = argc > 2 ? argv[2] : BARE_WINDOW_EXECUTABLE;
    const std::string linked = argc > 3 ? argv[3] : BARE_WINDOW_LINKED_EXECUTABLE;

    measure(x, bare);
    measure(x, linked);
    measure(x, program);

    std::vector<double> programMs, bareMs, linkedMs, programKb, bareKb, linkedKb;
    for (int run = 0; run < measuredRuns; ++run) {
        const Sample b = measure(x, bare);
        const Sample l = measure(x, linked);
        const Sample p = measure(x, program);
        bareMs.push_back(b.firstFrameMs);
        bareKb.push_back(double(b.peakKb));
        linkedMs.push_back(l.firstFrameMs);
        linkedKb.push_back(double(l.peakKb));
        programMs.push_back(p.firstFrameMs);
        programKb.push_back(double(p.peakKb));
        std::printf("run %d: bare %6.1f ms %6ld kB   linked %6.1f ms %6ld kB   korvel-notes %6.1f ms %6ld kB\n",
                    run + 1, b.firstFrameMs, b.peakKb, l.firstFrameMs, l.peakKb, p.firstFrameMs, p.peakKb);
    }

    const double bareTime = median(bareMs), linkedTime = median(linkedMs), programTime = median(programMs);
    const double bareMemory = median(bareKb), linkedMemory = median(linkedKb), programMemory = median(programKb);
    std::printf("\nmedians of %d starts\n", measuredRuns);
    std::printf("start to first frame: bare window %.1f ms, korvel-notes %.1f ms, ratio %.2f (goal <= 1.30)\n",
                bareTime, programTime, programTime / bareTime);
    std::printf("peak resident memory: bare window %.1f MB, korvel-notes %.1f MB, ratio %.2f (goal <= 1.30)\n",
                bareMemory / 1024, programMemory / 1024, programMemory / bareMemory);
    std::printf("bare window with the program's libraries: %.1f ms (ratio %.2f), %.1f MB (ratio %.2f)\n",
                linkedTime, linkedTime / bareTime, linkedMemory / 1024, linkedMemory / bareMemory);
    return 0;
}
