// Measures how long a program takes to put its first window on an X display.
//
//   startup_probe PROGRAM [ARGS...]
//
// Watches the root window of $DISPLAY for the first top-level window being mapped, starts the
// program, then watches that window until something is drawn in it, and prints one line:
//
//   <ms from exec to the map> <ms from exec to the first drawing> <peak RSS in KiB at the first drawing>
//   <CPU ms to the map> <RSS in KiB 3 s after exec>
//
// The last figure is the processor time all the program's threads had used when its window was
// mapped (from /proc/PID/task/*/schedstat, in nanoseconds): unlike the wall times it hardly moves
// with the machine's load.
// The peak resident size is the kernel's high-water mark of the program when its window first
// shows something; the settled size is what it holds 3 s after exec (STARTUP_SETTLE_MS changes
// the time), when the work it put off until after its first frame is done. The program is then
// ended (SIGTERM). Without a window manager (Xvfb) a
// top-level window is a child of the root, so its MapNotify reaches the root's substructure
// mask. "Drawn" means a pixel that is not black in one of three rows across the window, so the
// X server must start with a black root window (Xvfb -br) and the program must draw something
// that is not black there (both programs measured here do).
#include <xcb/xcb.h>

#include <dirent.h>

#include <csignal>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// True when a row at 1/3, 1/2 or 2/3 of the window's height has a pixel that is not black.
bool hasDrawing(xcb_connection_t* c, xcb_window_t window, int width, int height)
{
    for (int y : {height / 3, height / 2, 2 * height / 3}) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(y), uint16_t(width), 1, ~0u), nullptr);
        if (!image)
            continue;
        const uint8_t* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        bool drawn = false;
        for (int i = 0; i < length && !drawn; ++i)
            drawn = (i % 4 != 3) && data[i] != 0; // 32-bit pixels: ignore the padding byte
        std::free(image);
        if (drawn)
            return true;
    }
    return false;
}
int threadCount(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", int(pid));
    int count = 0;
    if (DIR* tasks = opendir(path)) {
        while (dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            ++count;
            char commPath[400];
            std::snprintf(commPath, sizeof commPath, "%s/%s/comm", path, task->d_name);
            if (FILE* f = std::fopen(commPath, "r")) {
                char name[64] = {};
                if (std::fgets(name, sizeof name, f))
                    std::fprintf(stderr, "startup_probe: thread %s", name);
                std::fclose(f);
            }
        }
        closedir(tasks);
    }
    return count;
}

// A "VmRSS"/"VmHWM" style line of /proc/PID/status, in KiB; -1 when it cannot be read.
long statusKiB(pid_t pid, const char* field)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE* f = std::fopen(path, "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            value = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

// The processor time, in milliseconds, used so far by every thread of a process.
double cpuMs(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", int(pid));
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double total = 0;
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        char statPath[400];
        std::snprintf(statPath, sizeof statPath, "%s/%s/schedstat", path, task->d_name);
        if (FILE* f = std::fopen(statPath, "r")) {
            unsigned long long ns = 0;
            if (std::fscanf(f, "%llu", &ns) == 1)
                total += double(ns) / 1e6;
            std::fclose(f);
        }
    }
    closedir(tasks);
    return total;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    double mapped = -1;
    double mappedCpu = -1;
    double drawn = -1;
    long peakAtDrawing = -1;
    xcb_window_t window = 0;
    int width = 0;
    int height = 0;
    const int fd = xcb_get_file_descriptor(c);
    const double deadline = start + 30000;
    while (drawn < 0 && nowMs() < deadline) {
        if (mapped < 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 20);
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (m->event == root && !m->override_redirect && mapped < 0) {
                    mapped = nowMs();
                    mappedCpu = cpuMs(child);
                    window = m->window;
                    if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
                        width = g->width;
                        height = g->height;
                        std::free(g);
                    }
                    if (std::getenv("STARTUP_PROBE_VERBOSE"))
                        std::fprintf(stderr, "startup_probe: window 0x%x %dx%d, %d threads\n", window, width, height,
                                     threadCount(child));
                }
            }
            std::free(e);
        }
        if (mapped >= 0) {
            if (hasDrawing(c, window, width, height)) {
                drawn = nowMs();
                peakAtDrawing = statusKiB(child, "VmHWM");
            } else {
                usleep(500);
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[1]);
            return 1;
        }
    }
    long settled = -1;
    if (drawn >= 0) {
        const char* settleEnv = std::getenv("STARTUP_SETTLE_MS");
        const double settleMs = settleEnv ? std::atof(settleEnv) : 3000.0;
        while (nowMs() < start + settleMs) {
            usleep(10000);
            int ended = 0;
            if (waitpid(child, &ended, WNOHANG) == child) {
                std::fprintf(stderr, "startup_probe: %s ended before settling\n", argv[1]);
                return 1;
            }
        }
        settled = statusKiB(child, "VmRSS");
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    if (drawn < 0) {
        std::fprintf(stderr, "startup_probe: no window shown within 30 s\n");
        return 1;
    }
    std::printf("%.1f %.1f %ld %.1f %ld\n", mapped - start, drawn - start, peakAtDrawing, mappedCpu, settled);
    return 0;
}
