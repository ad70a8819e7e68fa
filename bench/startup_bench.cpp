// Cold start: from exec to a mapped 1200x700 top-level window on the X display in DISPLAY, for
// the tool (which must find a stored session, so it opens on its main view) and for a minimal Qt
// window, alternated in one run. Run by scripts/bench-startup.
//
//   bench_startup <runs> <tool> <anchor>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>
#include "series.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 700;
constexpr double kGiveUpMs = 60'000;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool HasMainSize(xcb_connection_t* x, xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    return geometry && geometry->width == kWidth && geometry->height == kHeight;
}

// Starts the program and waits for one of its top-level windows to be mapped at 1200x700.
// Milliseconds from the fork, or a negative value when it never came.
double TimeToMappedWindow(xcb_connection_t* x, const char* program) {
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) {
        return -1;
    }
    std::set<xcb_window_t> mapped;
    double result = -1;
    while (result < 0 && NowMs() - start < kGiveUpMs) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x),
                                                                         &std::free);
        if (!event) {
            if (xcb_connection_has_error(x) != 0 || waitpid(child, nullptr, WNOHANG) == child) {
                return -1;
            }
            usleep(200);
            continue;
        }
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                mapped.insert(map->window);
                if (HasMainSize(x, map->window)) {
                    result = NowMs() - start;
                }
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* configure =
                    reinterpret_cast<xcb_configure_notify_event_t*>(event.get());
                if (mapped.count(configure->window) != 0 && configure->width == kWidth &&
                    configure->height == kHeight) {
                    result = NowMs() - start;
                }
                break;
            }
            case XCB_UNMAP_NOTIFY:
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event.get())->window);
                break;
            default:
                break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Let the server forget the window before the next start.
    xcb_flush(x);
    usleep(100'000);
    for (xcb_generic_event_t* rest = xcb_poll_for_event(x); rest != nullptr;
         rest = xcb_poll_for_event(x)) {
        std::free(rest);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <runs> <tool> <anchor>\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // One start of each first, not counted: it fills the file and font caches.
    TimeToMappedWindow(x, argv[2]);
    TimeToMappedWindow(x, argv[3]);
    Series tool;
    Series anchor;
    for (int run = 0; run < runs; ++run) {
        const double t = TimeToMappedWindow(x, argv[2]);
        const double a = TimeToMappedWindow(x, argv[3]);
        if (t < 0 || a < 0) {
            std::fprintf(stderr, "a window was never mapped at %dx%d\n", kWidth, kHeight);
            return 1;
        }
        tool.values.push_back(t);
        anchor.values.push_back(a);
    }
    xcb_disconnect(x);
    std::printf("cold start to a mapped %dx%d window, %d runs each, alternated\n", kWidth, kHeight,
                runs);
    std::printf("  tool (main view)     min %7.1f  median %7.1f  max %7.1f ms\n", tool.Min(),
                tool.Median(), tool.Max());
    std::printf("  anchor (minimal Qt)  min %7.1f  median %7.1f  max %7.1f ms\n", anchor.Min(),
                anchor.Median(), anchor.Max());
    std::printf("  ratio of medians %.2f (of minima %.2f)\n", tool.Median() / anchor.Median(),
                tool.Min() / anchor.Min());
    return 0;
}
