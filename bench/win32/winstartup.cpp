// The Windows build's start-up against two peers, under Wine or on Windows:
//
//   quendral-winstartup measure <pairs> <quendral.exe> <word-list folder>
//       starts quendral.exe, an empty window and a sorted list box filled with the
//       same terms, in turns, each timed from CreateProcessW until its main window
//       is visible, and prints the medians and the ratios of runs side by side:
//       win32_startup_ms, win32_empty_ms, win32_listbox_ms, win32_startup_ratio
//       (quendral.exe / the empty window) and win32_listbox_startup_ratio
//       (quendral.exe / the list box); then, from the moment each main window is
//       seen visible, until its thread answers a message sent to it (WM_NULL,
//       which a thread answers only when it next looks at its messages, as it
//       would take a key): win32_ui_free_ms, win32_empty_ui_free_ms and
//       win32_listbox_ui_free_ms; and the time that quendral.exe takes to answer
//       a second such message at once, the round trip of a message between two
//       programs that these three include: win32_idle_answer_ms.
//   quendral-winstartup empty
//       a window of the main window's size, nothing in it.
//   quendral-winstartup listbox <word-list folder>
//       the straightforward port: three LBS_SORT list boxes, each filled term by
//       term with LB_ADDSTRING while its redraw is off.
// The two peers end when their window is closed.

#include "core/termlist.h"
#include "core/windows1252.h"
#include "core/wordlistfiles.h"
#include "platform/fileinput.h"
#include "platform/win32/widetext_p.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

using namespace quendral;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const wchar_t *quendralClass = L"Quendral.frmMain";
constexpr const wchar_t *emptyClass = L"Quendral.bench.empty";
constexpr const wchar_t *listBoxClass = L"Quendral.bench.listbox";
constexpr auto startDeadline = std::chrono::seconds(60);
constexpr DWORD endMilliseconds = 10000;
constexpr int clientWidth = 472;
constexpr int clientHeight = 248;
constexpr int listTop = 24;
constexpr int listHeight = 147;
constexpr int failed = 2;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createMainWindow(const wchar_t *className)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&outer, style, FALSE);
    return CreateWindowW(className, L"Quendral", style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                         outer.bottom - outer.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}

int runMessageLoop(HWND window)
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int emptyWindow()
{
    return runMessageLoop(createMainWindow(emptyClass));
}

int listBoxWindow(const std::filesystem::path &folder)
{
    HWND window = createMainWindow(listBoxClass);
    for (const auto &file : core::wordListFiles) {
        auto contents = platform::readFile(folder / std::string(file.fileName));
        if (!std::holds_alternative<std::string>(contents)) {
            return failed;
        }
        const core::TermList terms = core::TermList::fromWordList(std::move(std::get<std::string>(contents)));
        HWND list = CreateWindowW(
            L"LISTBOX", nullptr, WS_CHILD | WS_VSCROLL | WS_BORDER | LBS_SORT | LBS_HASSTRINGS | LBS_NOTIFY, 0, listTop,
            clientWidth, listHeight, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        for (std::size_t index = 0; index < terms.size(); ++index) {
            const std::wstring text = platform::win32::toWide(core::fromWindows1252(terms.term(index)));
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
    return runMessageLoop(window);
}

HWND visibleWindowOf(const wchar_t *className, DWORD processId)
{
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, className, nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

/// Milliseconds of a start: from the start of a program until its main window
/// is visible, then until the window's thread is free to answer a message.
struct StartTimes
{
    double shown = -1;
    double free = -1;
    double idleAnswer = -1;
};

/// The times of a start; the program is closed then. Negative when it failed.
StartTimes timeStart(std::wstring commandLine, const wchar_t *className)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto started = Clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return {};
    }
    HWND window = nullptr;
    while (!(window = visibleWindowOf(className, process.dwProcessId)) && Clock::now() - started < startDeadline
           && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        Sleep(0);
    }
    const auto shown = Clock::now();
    StartTimes times;
    if (window) {
        times.shown = std::chrono::duration<double, std::milli>(shown - started).count();
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, endMilliseconds, &answer) != 0) {
            const auto free = Clock::now();
            times.free = std::chrono::duration<double, std::milli>(free - shown).count();
            if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, endMilliseconds, &answer) != 0) {
                times.idleAnswer = std::chrono::duration<double, std::milli>(Clock::now() - free).count();
            }
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, endMilliseconds) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, failed);
        WaitForSingleObject(process.hProcess, endMilliseconds);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return times.idleAnswer < 0 ? StartTimes{} : times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::wstring quoted(const std::wstring &text)
{
    return L"\"" + text + L"\"";
}

int measure(int pairs, const std::wstring &quendral, const std::wstring &folder)
{
    std::array<wchar_t, MAX_PATH> self{};
    GetModuleFileNameW(nullptr, self.data(), MAX_PATH);
    const std::wstring quendralCommand = quoted(quendral);
    const std::wstring emptyCommand = quoted(self.data()) + L" empty";
    const std::wstring listBoxCommand = quoted(self.data()) + L" listbox " + quoted(folder);
    // A first run of each warms the system's caches.
    timeStart(quendralCommand, quendralClass);
    timeStart(emptyCommand, emptyClass);
    timeStart(listBoxCommand, listBoxClass);

    std::vector<double> quendralTimes, emptyTimes, listBoxTimes, emptyRatios, listBoxRatios;
    std::vector<double> quendralFree, emptyFree, listBoxFree, idleAnswers;
    for (int pair = 0; pair < pairs; ++pair) {
        // Taking turns to go first, so that none always follows the same one.
        const bool quendralFirst = pair % 2 == 0;
        StartTimes own = quendralFirst ? timeStart(quendralCommand, quendralClass) : StartTimes{};
        const StartTimes empty = timeStart(emptyCommand, emptyClass);
        const StartTimes listBox = timeStart(listBoxCommand, listBoxClass);
        if (!quendralFirst) {
            own = timeStart(quendralCommand, quendralClass);
        }
        if (own.shown < 0 || empty.shown < 0 || listBox.shown < 0) {
            std::printf("a start-up failed\n");
            return failed;
        }
        quendralTimes.push_back(own.shown);
        emptyTimes.push_back(empty.shown);
        listBoxTimes.push_back(listBox.shown);
        emptyRatios.push_back(own.shown / empty.shown);
        listBoxRatios.push_back(own.shown / listBox.shown);
        quendralFree.push_back(own.free);
        emptyFree.push_back(empty.free);
        listBoxFree.push_back(listBox.free);
        idleAnswers.push_back(own.idleAnswer);
    }
    std::printf("win32_startup_ms: %.1f ms\n", median(quendralTimes));
    std::printf("win32_empty_ms: %.1f ms\n", median(emptyTimes));
    std::printf("win32_listbox_ms: %.1f ms\n", median(listBoxTimes));
    std::printf("win32_startup_ratio: %.2f x\n", median(emptyRatios));
    std::printf("win32_listbox_startup_ratio: %.2f x\n", median(listBoxRatios));
    std::printf("win32_ui_free_ms: %.2f ms\n", median(quendralFree));
    std::printf("win32_empty_ui_free_ms: %.2f ms\n", median(emptyFree));
    std::printf("win32_listbox_ui_free_ms: %.2f ms\n", median(listBoxFree));
    std::printf("win32_idle_answer_ms: %.2f ms\n", median(idleAnswers));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"empty") {
        return emptyWindow();
    }
    if (mode == L"listbox" && argc > 2) {
        return listBoxWindow(argv[2]);
    }
    if (mode == L"measure" && argc > 4) {
        return measure(std::max(1, _wtoi(argv[2])), argv[3], argv[4]);
    }
    std::printf("usage: quendral-winstartup measure <pairs> <quendral.exe> <word-list folder> | empty | listbox "
                "<word-list folder>\n");
    return failed;
}
