// The end-to-end cost of a keystroke as a user meets it: X key events sent with
// XTEST into programs running on the X display, each timed until the first
// damage that the program's window reports after it.
//
// quendral-e2e-keys <terms file> <window name> <command...> [-- <window name> <command...>]...
//
// Starts every program, waits for a viewable top-level window of its name (and of
// its process, where the window tells it, so that two builds of one program can
// be compared in one run), and types the terms of the file (one a line, letters
// a to z only) into each, taking turns term by term, so that the machine's noise
// falls on all. Each term starts from an empty box (Ctrl+A, BackSpace, untimed),
// with the program's window raised. Prints for each program, in the order given,
// a line "<window name>: <median ms> <median ms of each term's first keystroke>
// <keystrokes>". The programs are ended at the end.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto windowDeadline = 60s;
constexpr auto damageDeadline = 2s;
// Quiet time after a keystroke's damage before the next key: the program has
// finished painting.
constexpr auto settleTime = 15ms;

struct Program
{
    std::string windowName;
    std::vector<std::string> command;
    pid_t pid = 0;
    Window window = 0;
    Damage damage = 0;
    std::vector<double> keyMilliseconds;
    std::vector<double> firstKeyMilliseconds;
};

[[noreturn]] void fail(const std::string &message)
{
    std::cerr << "quendral-e2e-keys: " << message << '\n';
    std::exit(EXIT_FAILURE);
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Windows come and go while the programs start (a splash screen closes): a window
// that is gone before its name or process could be read is one that is not
// waited for. Any other error ends the run, as Xlib's own handler would.
int onXError(Display *display, XErrorEvent *error)
{
    if (error->error_code == BadWindow) {
        return 0;
    }
    std::array<char, 256> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    fail(std::string("X error: ") + text.data());
}

pid_t start(const std::vector<std::string> &command)
{
    std::vector<char *> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string &argument : command) {
        arguments.push_back(const_cast<char *>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments.front(), nullptr, nullptr, arguments.data(), environ) != 0) {
        fail("cannot start " + command.front());
    }
    return pid;
}

std::optional<std::string> nameOf(Display *display, Window window)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return std::nullopt;
    }
    std::string result(name);
    XFree(name);
    return result;
}

// The process that made a window, as its _NET_WM_PID property tells; nothing
// where the window does not tell.
std::optional<pid_t> processOf(Display *display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || data == nullptr) {
        return std::nullopt;
    }
    std::optional<pid_t> process;
    if (format == 32 && count == 1) {
        process = static_cast<pid_t>(*reinterpret_cast<const unsigned long *>(data));
    }
    XFree(data);
    return process;
}

bool isViewable(Display *display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool isProgramsWindow(Display *display, Window window, const Program &program)
{
    if (nameOf(display, window) != program.windowName || !isViewable(display, window)) {
        return false;
    }
    const std::optional<pid_t> process = processOf(display, window);
    return !process || *process == program.pid;
}

// A viewable window of the program among the root's children and their children
// (a window manager puts a frame around each top-level window), depth levels down.
// NOLINTNEXTLINE(misc-no-recursion): the depth bounds the recursion.
Window findWindow(Display *display, Window parent, const Program &program, int depth)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int index = 0; index < count && found == 0; ++index) {
        if (isProgramsWindow(display, children[index], program)) {
            found = children[index];
        } else if (depth > 0) {
            found = findWindow(display, children[index], program, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

Window waitForWindow(Display *display, const Program &program)
{
    const auto deadline = Clock::now() + windowDeadline;
    while (Clock::now() < deadline) {
        if (const Window window = findWindow(display, DefaultRootWindow(display), program, 2)) {
            return window;
        }
        std::this_thread::sleep_for(20ms);
    }
    fail("no window named \"" + program.windowName + "\" came up");
}

// Waits for the next damage of the program's window; the time it came, or
// nothing when none came in time.
std::optional<Clock::time_point> nextDamage(Display *display, int damageEvent, const Program &program,
                                            Clock::duration deadline)
{
    const auto end = Clock::now() + deadline;
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const auto &notify = reinterpret_cast<const XDamageNotifyEvent &>(event);
                XDamageSubtract(display, notify.damage, None, None);
                if (notify.damage == program.damage) {
                    return Clock::now();
                }
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

void settle(Display *display, int damageEvent, const Program &program)
{
    while (nextDamage(display, damageEvent, program, settleTime)) {
    }
}

void sendKey(Display *display, KeySym symbol, bool withControl = false)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, symbol);
    if (withControl) {
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    if (withControl) {
        XTestFakeKeyEvent(display, control, False, CurrentTime);
    }
    XFlush(display);
}

void typeTerm(Display *display, int damageEvent, Program &program, const std::string &term)
{
    // On top, so that no other program's window covers what it paints: a covered
    // part is neither drawn nor reported as damaged.
    XRaiseWindow(display, program.window);
    XSetInputFocus(display, program.window, RevertToParent, CurrentTime);
    sendKey(display, XK_a, true);
    sendKey(display, XK_BackSpace);
    settle(display, damageEvent, program);
    for (std::size_t index = 0; index < term.size(); ++index) {
        const KeySym symbol = XStringToKeysym(std::string(1, term[index]).c_str());
        const auto sent = Clock::now();
        sendKey(display, symbol);
        const auto damaged = nextDamage(display, damageEvent, program, damageDeadline);
        if (!damaged) {
            fail("the window \"" + program.windowName + "\" showed nothing after a keystroke");
        }
        const double milliseconds = std::chrono::duration<double, std::milli>(*damaged - sent).count();
        program.keyMilliseconds.push_back(milliseconds);
        if (index == 0) {
            program.firstKeyMilliseconds.push_back(milliseconds);
        }
        settle(display, damageEvent, program);
    }
}

std::vector<std::string> readTerms(const char *file)
{
    std::ifstream input(file);
    if (!input) {
        fail(std::string("cannot read ") + file);
    }
    std::vector<std::string> terms;
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            terms.push_back(line);
        }
    }
    return terms;
}

// The programs of the command line: after the terms file, each a window name and
// its command, separated by "--".
std::vector<Program> programsOf(const std::vector<std::string> &arguments)
{
    std::vector<Program> programs;
    for (std::size_t index = 2; index < arguments.size();) {
        Program program;
        program.windowName = arguments[index++];
        while (index < arguments.size() && arguments[index] != "--") {
            program.command.push_back(arguments[index++]);
        }
        ++index;
        if (program.command.empty()) {
            fail("a window name without a command");
        }
        programs.push_back(std::move(program));
    }
    return programs;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::cerr << "usage: quendral-e2e-keys <terms file> <window name> <command...> [-- <window name> "
                     "<command...>]...\n";
        return EXIT_FAILURE;
    }
    const std::vector<std::string> terms = readTerms(argv[1]);
    std::vector<Program> programs = programsOf(std::vector<std::string>(argv, argv + argc));
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fail("cannot open the X display");
    }
    XSetErrorHandler(onXError);
    int damageEvent = 0;
    int damageError = 0;
    int xtestEvent = 0;
    int xtestError = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)
        || !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        fail("the X display has no DAMAGE or XTEST extension");
    }
    // The programs draw on this display, whatever the caller's Qt was told.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (Program &program : programs) {
        program.pid = start(program.command);
        program.window = waitForWindow(display, program);
        program.damage = XDamageCreate(display, program.window, XDamageReportNonEmpty);
    }
    std::this_thread::sleep_for(500ms);
    for (const std::string &term : terms) {
        for (Program &program : programs) {
            typeTerm(display, damageEvent, program, term);
        }
    }
    for (const Program &program : programs) {
        std::printf("%s: %.3f %.3f %zu\n", program.windowName.c_str(), median(program.keyMilliseconds),
                    median(program.firstKeyMilliseconds), program.keyMilliseconds.size());
        kill(program.pid, SIGTERM);
        waitpid(program.pid, nullptr, 0);
    }
    XCloseDisplay(display);
    return EXIT_SUCCESS;
}
