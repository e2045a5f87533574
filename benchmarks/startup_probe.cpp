// Starts a program under X and reports, on one line:
//   map_ms    from the launch to the mapping of its top-level window,
//   paint_ms  from the launch until a chosen pixel of that window shows the
//             colour the program paints there (its first frame is on screen),
//   idle_cpu_ms, idle_ticks_ms, idle_wakeups
//             with --idle S: CPU time (scheduler nanoseconds, and utime+stime
//             in clock ticks) and sleeps of all its threads over S seconds;
//   peak_rss_kb  its peak resident memory, read when it has been stopped.
// The window is the first one mapped that carries the program's _NET_WM_PID.
// Colours are 24-bit TrueColor pixels, as Xvfb -screen 0 WxHx24 gives.
//
// Usage: startup_probe [--settle S] [--idle S] X Y RRGGBB PROGRAM [ARG...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double timeoutSeconds = 30.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& why, pid_t child = 0) {
    std::fprintf(stderr, "startup_probe: %s\n", why.c_str());
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// A window that went away or is not yet its full size answers GetImage with
// an error; the poll simply tries again.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* display, Window window, Atom netWmPid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data); // format 32 comes as long
        }
        XFree(data);
    }
    return pid;
}

bool childExited(pid_t child) {
    return waitpid(child, nullptr, WNOHANG) == child;
}

Window waitForMappedWindow(Display* display, pid_t child, Clock::time_point start) {
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify &&
                windowPid(display, event.xmap.window, netWmPid) == child) {
                return event.xmap.window;
            }
        }
        if (childExited(child)) {
            fail("the program ended before mapping a window");
        }
        if (msSince(start) > timeoutSeconds * 1e3) {
            fail("no window mapped", child);
        }
        poll(&connection, 1, 5);
    }
}

unsigned long pixelAt(Display* display, Window window, int x, int y, bool& ok) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    ok = image != nullptr;
    if (!ok) {
        return 0;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Usage {
    double cpuNs = 0;   // scheduler run time of all threads
    double ticks = 0;   // utime + stime, clock ticks, all threads
    double wakeups = 0; // voluntary context switches of all threads
};

Usage usageOf(pid_t pid) {
    Usage usage;
    const std::string dir = "/proc/" + std::to_string(pid);
    // utime and stime are fields 14 and 15; counted after the ")" that ends
    // field 2, the command name, which may hold blanks.
    const std::string stat = readFile(dir + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) {
            usage.ticks += std::stod(field);
        }
    }
    DIR* tasks = opendir((dir + "/task").c_str());
    if (tasks == nullptr) {
        return usage;
    }
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        const std::string taskDir = dir + "/task/" + task->d_name;
        std::istringstream schedstat(readFile(taskDir + "/schedstat"));
        double ns = 0;
        schedstat >> ns;
        usage.cpuNs += ns;
        std::istringstream status(readFile(taskDir + "/status"));
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                usage.wakeups += std::stod(line.substr(line.find(':') + 1));
            }
        }
    }
    closedir(tasks);
    return usage;
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int main(int argc, char* argv[]) {
    double settle = 1.0;
    double idle = 0.0;
    int arg = 1;
    while (arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0) {
        const std::string option = argv[arg];
        if (option == "--settle") {
            settle = std::atof(argv[arg + 1]);
        } else if (option == "--idle") {
            idle = std::atof(argv[arg + 1]);
        } else {
            fail("unknown option " + option);
        }
        arg += 2;
    }
    if (argc - arg < 4) {
        fail("usage: startup_probe [--settle S] [--idle S] X Y RRGGBB PROGRAM [ARG...]");
    }
    const int x = std::atoi(argv[arg]);
    const int y = std::atoi(argv[arg + 1]);
    const unsigned long expected = std::strtoul(argv[arg + 2], nullptr, 16);
    char** command = argv + arg + 3;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fail("cannot open the X display");
    }
    XSetErrorHandler(ignoreXError);
    // Top-level windows are the root's children: their mapping is reported here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        fail("fork failed");
    }
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }

    const Window window = waitForMappedWindow(display, child, start);
    const double mapMs = msSince(start);

    double paintMs = 0;
    for (;;) {
        bool ok = false;
        const unsigned long pixel = pixelAt(display, window, x, y, ok);
        if (ok && pixel == expected) {
            paintMs = msSince(start);
            break;
        }
        if (childExited(child)) {
            fail("the program ended before painting");
        }
        if (msSince(start) > timeoutSeconds * 1e3) {
            char seen[16];
            std::snprintf(seen, sizeof seen, "%06lx", pixel);
            fail(std::string("the pixel stayed ") + seen, child);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("map_ms=%.1f paint_ms=%.1f", mapMs, paintMs);

    sleepSeconds(settle);
    if (idle > 0) {
        const Usage before = usageOf(child);
        sleepSeconds(idle);
        const Usage after = usageOf(child);
        const double msPerTick = 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
        std::printf(" idle_cpu_ms=%.2f idle_ticks_ms=%.0f idle_wakeups=%.0f",
                    (after.cpuNs - before.cpuNs) / 1e6, (after.ticks - before.ticks) * msPerTick,
                    after.wakeups - before.wakeups);
    }

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        fail("lost the program");
    }
    std::printf(" peak_rss_kb=%ld\n", usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
