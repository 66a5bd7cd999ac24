// Starts a program and watches the screen from outside it: how long until its window's first
// frame shows, and how much memory it holds once it has settled.
//
//   bench-firstframe [--rect X,Y,W,H] [--settle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]
//
// Prints one line: frame_ms=… rss_kib=… pss_kib=… uss_kib=… same_pct=…
// same_pct is the share of the first frame's pixels that still hold at the memory reading; a low
// figure would mean the change we took for the frame was something else (a window manager's fill).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Rect {
    int x = 200, y = 100, width = 174, height = 35;
};

using Pixels = std::vector<unsigned long>;

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    const auto ns = static_cast<long long>(ms * 1e6);
    const timespec delay { static_cast<time_t>(ns / 1000000000),
        static_cast<long>(ns % 1000000000) };
    clock_nanosleep(CLOCK_MONOTONIC, 0, &delay, nullptr);
}

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "bench-firstframe: %s\n", message.c_str());
    std::exit(1);
}

Pixels grab(Display *display, const Rect &rect)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
        unsigned(rect.width), unsigned(rect.height), AllPlanes, ZPixmap);
    if (!image)
        fail("XGetImage failed");
    // Read through XGetPixel so that row padding never counts as a change.
    Pixels pixels;
    pixels.reserve(std::size_t(rect.width) * std::size_t(rect.height));
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

double samePercent(const Pixels &a, const Pixels &b)
{
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        same += a[i] == b[i];
    return 100.0 * double(same) / double(a.size());
}

struct Memory {
    long rss = -1, pss = -1, privateClean = -1, privateDirty = -1;
};

// Sizes in KiB. PSS moves with whatever else on the machine maps the same libraries; the
// private pages do not, which makes them the steadier figure to compare.
Memory readMemory(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Memory memory;
    const std::pair<const char *, long Memory::*> fields[] = {
        { "Rss:", &Memory::rss },
        { "Pss:", &Memory::pss },
        { "Private_Clean:", &Memory::privateClean },
        { "Private_Dirty:", &Memory::privateDirty },
    };
    std::string line;
    while (std::getline(rollup, line))
        for (const auto &[name, field] : fields)
            if (line.rfind(name, 0) == 0)
                memory.*field = std::strtol(line.c_str() + std::strlen(name), nullptr, 10);
    return memory;
}

bool exited(pid_t pid, int &status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid)
{
    int status = 0;
    if (exited(pid, status))
        return;
    kill(pid, SIGTERM);
    // The program saves its settings on the way out; give it time before forcing it.
    const double deadline = nowMs() + 3000;
    while (nowMs() < deadline) {
        if (exited(pid, status))
            return;
        sleepMs(10);
    }
    std::fprintf(stderr, "bench-firstframe: pid %d ignored SIGTERM, killing it\n", int(pid));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    Rect rect;
    double settleMs = 3000, timeoutMs = 20000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            fail("missing value for " + arg);
        const char *value = argv[++first];
        if (arg == "--rect") {
            if (std::sscanf(value, "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height) != 4
                || rect.width <= 0 || rect.height <= 0)
                fail("--rect wants X,Y,W,H");
        } else if (arg == "--settle-ms") {
            settleMs = std::atof(value);
        } else if (arg == "--timeout-ms") {
            timeoutMs = std::atof(value);
        } else {
            fail("unknown option " + arg);
        }
    }
    if (first >= argc)
        fail("usage: bench-firstframe [--rect X,Y,W,H] [--settle-ms N] [--timeout-ms N] -- "
             "PROGRAM [ARGS...]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const Pixels before = grab(display, rect);

    // The child stamps its own start right before exec, so fork's cost is not charged to it.
    auto *started = static_cast<double *>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (started == MAP_FAILED)
        fail("mmap failed");
    int execError[2];
    if (pipe2(execError, O_CLOEXEC) != 0)
        fail("pipe failed");

    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        close(execError[0]);
        *started = nowMs();
        execvp(argv[first], argv + first);
        const int error = errno;
        [[maybe_unused]] const auto written = write(execError[1], &error, sizeof error);
        _exit(127);
    }
    close(execError[1]);
    int error = 0;
    if (read(execError[0], &error, sizeof error) == ssize_t(sizeof error)) {
        waitpid(pid, nullptr, 0);
        fail(std::string("cannot start ") + argv[first] + ": " + std::strerror(error));
    }
    close(execError[0]);

    Pixels frame;
    double frameAt = 0;
    int status = 0;
    for (;;) {
        Pixels now = grab(display, rect);
        frameAt = nowMs();
        if (now != before) {
            frame = std::move(now);
            break;
        }
        if (exited(pid, status))
            fail("the program ended before showing anything");
        if (frameAt - *started > timeoutMs) {
            stop(pid);
            fail("nothing appeared in the watched rectangle");
        }
        sleepMs(1);
    }

    const double settleAt = *started + settleMs;
    if (nowMs() < settleAt)
        sleepMs(settleAt - nowMs());
    if (exited(pid, status))
        fail("the program ended before its memory was read");
    const Memory memory = readMemory(pid);
    if (memory.rss < 0 || memory.pss < 0 || memory.privateClean < 0 || memory.privateDirty < 0)
        fail("cannot read smaps_rollup");
    const double same = samePercent(frame, grab(display, rect));

    stop(pid);

    // Wait for the window to leave the screen, so the next run starts from the same picture.
    const double clearBy = nowMs() + 3000;
    while (grab(display, rect) != before) {
        if (nowMs() > clearBy) {
            std::fprintf(
                stderr, "bench-firstframe: the screen did not return to its old picture\n");
            break;
        }
        sleepMs(5);
    }
    XCloseDisplay(display);

    std::printf("frame_ms=%.1f rss_kib=%ld pss_kib=%ld uss_kib=%ld same_pct=%.1f\n",
        frameAt - *started, memory.rss, memory.pss, memory.privateClean + memory.privateDirty,
        same);
    return 0;
}
