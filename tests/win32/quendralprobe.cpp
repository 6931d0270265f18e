// The smoke test's view of the real quendral.exe from outside, as another Windows
// program sees it (smoke.sh drives it):
//
//   quendralprobe launch <quendral.exe>
//       starts the program, prints "shown <milliseconds> <left> <top> <right> <bottom>
//       <seconds>" once its main window is visible (the time since the start, the
//       window's rectangle on the desktop and the time of day, in seconds since
//       1970), waits for it to end and exits with its exit status; a program still
//       running after 90 seconds is ended.
//   quendralprobe launch-name-taken <quendral.exe>
//       the same, with the name of the mutex that the program holds while it
//       runs taken by an event first, so that the program cannot make it.
//   quendralprobe hold <file> <milliseconds>
//       opens the file shared with nobody, prints "held", keeps it open for that
//       long and closes it, so that no other program can write or delete it
//       meanwhile. Exit status 0 when it could be opened.
//   quendralprobe answer <text> <button>
//       waits up to 60 seconds for a message box of another program whose text
//       begins with <text>, prints "asked <its text>" and presses its button
//       <button> (retry or cancel). Exit status 0 when there was one.
//   quendralprobe close
//       closes the program's main window, as its close button does. Exit status
//       0 when there was one.
//   quendralprobe check <program folder> <term>
//       waits until the entry box holds the term, then checks that the term list
//       shown is the one of the term's first letter and that its highlighted
//       entry is the first one that begins with the term, as the word list of
//       the program folder gives it, and that a screen reader reads the same
//       from outside: the list's accessible object (AccessibleObjectFromWindow)
//       names every row as the word list writes it and selects the highlighted
//       one, and the announcement, an alert, holds the highlighted term; and
//       that the entry box, named "Term", has the hint as its description, and
//       each term list and the suggestions have their names, the list in view
//       that of the term's first letter. Exit status 0 when so.
//   quendralprobe version <program.exe>
//       prints the strings of the program's version resource that the system
//       shows, one "<name> <value>" a line. Exit status 0 when it has one.
//   quendralprobe shortcut <file.lnk>
//       prints the shortcut's target as "target <path>" and its icon as
//       "icon <path>,<index>", as the Start menu reads them. Exit status 0 when
//       the shortcut could be read.

#include "core/letterrange.h"
#include "core/termlist.h"
#include "core/windows1252.h"
#include "platform/fileinput.h"
#include "platform/win32/widetext_p.h"
#include "support/win32windows.h"
#include "ui/layout.h"

#include <windows.h>

#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

using namespace quendral;

namespace {

constexpr const wchar_t *mainWindowClass = L"Quendral.frmMain";
/// The mutex of app/winmain.cpp.
constexpr const wchar_t *runningMutexName = L"Local\\Quendral.Running";
constexpr auto startDeadline = std::chrono::seconds(60);
constexpr auto typingDeadline = std::chrono::seconds(30);
constexpr DWORD pollMilliseconds = 1;
/// How long the program may run after its main window was shown.
constexpr DWORD lifetimeMilliseconds = 90000;
constexpr int failed = 2;

using Clock = std::chrono::steady_clock;

/// The main window of the program, once it is visible; nullptr before.
HWND visibleMainWindow(DWORD processId)
{
    HWND window = FindWindowW(mainWindowClass, nullptr);
    DWORD owner = 0;
    if (window) {
        GetWindowThreadProcessId(window, &owner);
    }
    return window && owner == processId && IsWindowVisible(window) ? window : nullptr;
}

int launch(const std::wstring &program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto started = Clock::now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::printf("cannot start the program (error %lu)\n", GetLastError());
        return failed;
    }
    HWND window = nullptr;
    while (!(window = visibleMainWindow(process.dwProcessId)) && Clock::now() - started < startDeadline
           && WaitForSingleObject(process.hProcess, pollMilliseconds) == WAIT_TIMEOUT) {
    }
    if (!window) {
        std::printf("no main window\n");
        return failed;
    }
    const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // FILETIME counts tenths of microseconds since 1601.
    constexpr double ticksPerSecond = 1e7;
    constexpr ULONGLONG ticksTo1970 = 116444736000000000ULL;
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("shown %lld %ld %ld %ld %ld %.3f\n", static_cast<long long>(shown.count()), rect.left, rect.top,
                rect.right, rect.bottom, static_cast<double>(ticks - ticksTo1970) / ticksPerSecond);
    std::fflush(stdout);

    DWORD status = failed;
    if (WaitForSingleObject(process.hProcess, lifetimeMilliseconds) == WAIT_TIMEOUT) {
        std::printf("the program did not end; ended it\n");
        TerminateProcess(process.hProcess, failed);
    } else {
        GetExitCodeProcess(process.hProcess, &status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

int launchWithNameTaken(const std::wstring &program)
{
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, runningMutexName);
    if (!squatter) {
        std::printf("cannot take the name of the mutex (error %lu)\n", GetLastError());
        return failed;
    }
    const int status = launch(program);
    CloseHandle(squatter);
    return status;
}

int hold(const std::wstring &file, const std::wstring &milliseconds)
{
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::printf("cannot open the file (error %lu)\n", GetLastError());
        return failed;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(milliseconds.c_str(), nullptr, 10)));
    CloseHandle(held);
    return 0;
}

struct Question
{
    std::wstring beginning;
    HWND box = nullptr;
    std::wstring text;
};

BOOL CALLBACK noteQuestionText(HWND child, LPARAM found)
{
    auto &question = *reinterpret_cast<Question *>(found);
    std::array<wchar_t, 512> text{};
    std::array<wchar_t, 16> className{};
    GetClassNameW(child, className.data(), static_cast<int>(className.size()));
    if (_wcsicmp(className.data(), L"Static") == 0
        && GetWindowTextW(child, text.data(), static_cast<int>(text.size())) > 0
        && std::wstring_view(text.data()).starts_with(question.beginning)) {
        question.text = text.data();
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK noteQuestion(HWND window, LPARAM found)
{
    std::array<wchar_t, 16> className{};
    GetClassNameW(window, className.data(), static_cast<int>(className.size()));
    if (IsWindowVisible(window) && std::wstring_view(className.data()) == L"#32770") {
        EnumChildWindows(window, &noteQuestionText, found);
        if (auto &question = *reinterpret_cast<Question *>(found); !question.text.empty()) {
            question.box = window;
            return FALSE;
        }
    }
    return TRUE;
}

int answer(const std::wstring &beginning, const std::wstring &button)
{
    const int pressed = button == L"retry" ? IDRETRY : button == L"cancel" ? IDCANCEL : 0;
    if (pressed == 0) {
        return failed;
    }
    Question question{.beginning = beginning, .box = nullptr, .text = {}};
    const auto started = Clock::now();
    while (!question.box && Clock::now() - started < startDeadline) {
        EnumWindows(&noteQuestion, reinterpret_cast<LPARAM>(&question));
        Sleep(pollMilliseconds * 50);
    }
    if (!question.box) {
        std::printf("no message box\n");
        return failed;
    }
    std::printf("asked %s\n", platform::win32::utf8FromWide(question.text).c_str());
    std::fflush(stdout);
    PostMessageW(question.box, WM_COMMAND, MAKEWPARAM(pressed, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(question.box, pressed)));
    // Gone before this returns, so that the next answer finds the next box only.
    while (IsWindow(question.box) && Clock::now() - started < startDeadline) {
        Sleep(pollMilliseconds * 10);
    }
    return IsWindow(question.box) ? failed : 0;
}

int closeMainWindow()
{
    HWND window = FindWindowW(mainWindowClass, nullptr);
    if (!window) {
        std::printf("no main window\n");
        return failed;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
}

/// The text of a control of another program: GetWindowTextW would give the
/// caption that the system keeps, not the edit control's text.
std::u16string textOf(HWND control)
{
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return platform::win32::fromWide(text);
}

std::wstring baseClassOf(HWND window)
{
    std::array<wchar_t, 64> name{};
    RealGetWindowClassW(window, name.data(), static_cast<UINT>(name.size()));
    return name.data();
}

struct Controls
{
    HWND entryBox = nullptr;
    std::vector<HWND> listsInView;
    /// Every list box, seen or not.
    std::vector<HWND> lists;
    /// The static control below the client area, which holds what the window
    /// told a screen reader last.
    HWND announcement = nullptr;
};

BOOL CALLBACK noteControl(HWND child, LPARAM found)
{
    auto &controls = *reinterpret_cast<Controls *>(found);
    const std::wstring base = baseClassOf(child);
    if (_wcsicmp(base.c_str(), L"Edit") == 0 && !controls.entryBox) {
        controls.entryBox = child;
    }
    if (_wcsicmp(base.c_str(), L"ListBox") == 0) {
        controls.lists.push_back(child);
        if (IsWindowVisible(child) && testing::liesInParentClientArea(child)) {
            controls.listsInView.push_back(child);
        }
    }
    if (_wcsicmp(base.c_str(), L"Static") == 0 && testing::liesBelowParentClientArea(child)) {
        controls.announcement = child;
    }
    return TRUE;
}

/// The word list that holds the terms of a first letter's range.
const char *wordListOf(char16_t firstLetter)
{
    switch (core::letterRange(firstLetter).value_or(core::TermListId::AH)) {
    case core::TermListId::AH:
        return "vornb.dl_";
    case core::TermListId::IQ:
        return "vornc.dl_";
    case core::TermListId::RZ:
        break;
    }
    return "vorna.dl_";
}

/// The list of the term's first letter by its accessible name.
std::u16string_view listNameOf(char16_t firstLetter)
{
    namespace names = ui::layout::accessibleNames;
    switch (core::letterRange(firstLetter).value_or(core::TermListId::AH)) {
    case core::TermListId::AH:
        return names::listAH;
    case core::TermListId::IQ:
        return names::listIQ;
    case core::TermListId::RZ:
        break;
    }
    return names::listRZ;
}

std::string utf8(std::u16string_view text)
{
    return platform::win32::utf8FromWide(platform::win32::toWide(text));
}

/// A text that an accessible object gives, as UTF-8; "(none)" when it gives none.
std::string answered(HRESULT result, BSTR text)
{
    if (FAILED(result) || !text) {
        return "(none)";
    }
    std::string utf8Text = platform::win32::utf8FromWide(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8Text;
}

/// An accessible object's name of a child, as UTF-8; "(none)" when it has none.
std::string accessibleName(IAccessible &accessible, LONG child)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    const HRESULT result = accessible.get_accName(id, &name);
    return answered(result, name);
}

std::string accessibleDescription(IAccessible &accessible)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    const HRESULT result = accessible.get_accDescription(id, &description);
    return answered(result, description);
}

IAccessible *accessibleOf(HWND window)
{
    void *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &object))) {
        return nullptr;
    }
    return static_cast<IAccessible *>(object);
}

/// The term at an index as UTF-8, as the list shows it.
std::string termText(const core::TermList &terms, std::size_t index)
{
    return platform::win32::utf8FromWide(platform::win32::toWide(core::fromWindows1252(terms.term(index))));
}

/// What a screen reader in this process reads of the list in view and of the
/// announcement; true when it is what the word list and the highlight say.
bool readsAsAScreenReader(const Controls &controls, const core::TermList &terms, int highlighted)
{
    IAccessible *list = accessibleOf(controls.listsInView.front());
    if (!list) {
        std::printf("the list in view serves no accessible object\n");
        return false;
    }
    bool good = true;
    LONG children = 0;
    list->get_accChildCount(&children);
    VARIANT selection{};
    list->get_accSelection(&selection);
    const LONG selected = selection.vt == VT_I4 ? selection.lVal : 0;
    std::printf("its accessible object: %ld rows, row %ld selected, named \"%s\"\n", children, selected,
                accessibleName(*list, selected).c_str());
    good = good && static_cast<std::size_t>(children) == terms.size() && selected == highlighted + 1;
    // Every row whole, as the word list writes it: the first, the highlighted one
    // and the last.
    for (const std::size_t row : {std::size_t{0}, static_cast<std::size_t>(highlighted), terms.size() - 1}) {
        const std::string name = accessibleName(*list, static_cast<LONG>(row) + 1);
        if (name != termText(terms, row)) {
            std::printf("row %u is named \"%s\", not \"%s\"\n", static_cast<unsigned>(row), name.c_str(),
                        termText(terms, row).c_str());
            good = false;
        }
    }
    list->Release();

    IAccessible *announcement = controls.announcement ? accessibleOf(controls.announcement) : nullptr;
    if (!announcement) {
        std::printf("no announcement\n");
        return false;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    announcement->get_accRole(self, &role);
    const std::string told = accessibleName(*announcement, CHILDID_SELF);
    std::printf("the last announcement: \"%s\", role %ld\n", told.c_str(), role.vt == VT_I4 ? role.lVal : -1L);
    good = good && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_ALERT
        && told == termText(terms, static_cast<std::size_t>(highlighted));
    announcement->Release();
    return good;
}

/// What a screen reader in this process calls the entry box and the lists; true
/// when they have their names, and the list in view that of the term's first
/// letter.
bool namedAsAScreenReaderReadsThem(const Controls &controls, char16_t firstLetter)
{
    namespace names = ui::layout::accessibleNames;
    bool good = true;
    IAccessible *entry = controls.entryBox ? accessibleOf(controls.entryBox) : nullptr;
    if (!entry) {
        std::printf("the entry box serves no accessible object\n");
        return false;
    }
    const std::string entryName = accessibleName(*entry, CHILDID_SELF);
    const std::string description = accessibleDescription(*entry);
    entry->Release();
    std::printf("the entry box is named \"%s\", described as \"%s\"\n", entryName.c_str(), description.c_str());
    good = entryName == utf8(names::entryBox) && description == utf8(ui::layout::main::label2Caption);

    std::vector<std::string> listNames;
    for (HWND list : controls.lists) {
        IAccessible *accessible = accessibleOf(list);
        listNames.push_back(accessible ? accessibleName(*accessible, CHILDID_SELF) : "no accessible object");
        if (accessible) {
            accessible->Release();
        }
        if (std::find(controls.listsInView.begin(), controls.listsInView.end(), list) != controls.listsInView.end()
            && listNames.back() != utf8(listNameOf(firstLetter))) {
            std::printf("the list in view is named \"%s\", not \"%s\"\n", listNames.back().c_str(),
                        utf8(listNameOf(firstLetter)).c_str());
            good = false;
        }
    }
    // The list in the display slot, which shows no terms, has no name.
    std::vector<std::string> expected = {"(none)", utf8(names::listAH), utf8(names::listIQ), utf8(names::listRZ),
                                         utf8(names::suggestions)};
    std::sort(listNames.begin(), listNames.end());
    std::sort(expected.begin(), expected.end());
    std::string shown;
    for (const std::string &name : listNames) {
        shown += (shown.empty() ? "\"" : ", \"") + name + "\"";
    }
    std::printf("the list boxes are named %s\n", shown.c_str());
    return good && listNames == expected;
}

int check(const std::filesystem::path &folder, const std::u16string &term)
{
    HWND window = FindWindowW(mainWindowClass, nullptr);
    Controls controls;
    EnumChildWindows(window, &noteControl, reinterpret_cast<LPARAM>(&controls));
    const auto started = Clock::now();
    std::u16string entered;
    while ((entered = textOf(controls.entryBox)) != term && Clock::now() - started < typingDeadline) {
        Sleep(pollMilliseconds);
    }
    if (entered != term || term.empty()) {
        std::printf("the entry box holds \"%s\"\n",
                    platform::win32::utf8FromWide(platform::win32::toWide(entered)).c_str());
        return failed;
    }
    // The lookup has run inside the edit control's change notification by now.
    controls.listsInView.clear();
    EnumChildWindows(window, &noteControl, reinterpret_cast<LPARAM>(&controls));
    if (controls.listsInView.size() != 1) {
        std::printf("%u term lists in view\n", static_cast<unsigned>(controls.listsInView.size()));
        return failed;
    }
    auto bytes = platform::readFile(folder / wordListOf(term.front()));
    if (!std::holds_alternative<std::string>(bytes)) {
        std::printf("cannot read the word list\n");
        return failed;
    }
    const core::TermList terms = core::TermList::fromWordList(std::move(std::get<std::string>(bytes)));
    const int expected = terms.findFirstWithPrefix(core::toWindows1252(term).value_or(std::string()));
    HWND list = controls.listsInView.front();
    const auto count = static_cast<std::size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    const auto highlighted = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    const std::string highlightedTerm = highlighted >= 0 && static_cast<std::size_t>(highlighted) < terms.size()
        ? termText(terms, static_cast<std::size_t>(highlighted))
        : std::string("nothing");
    std::printf("the list in view has %u entries and highlights entry %d, \"%s\"; expected %u entries and entry %d\n",
                static_cast<unsigned>(count), highlighted, highlightedTerm.c_str(), static_cast<unsigned>(terms.size()),
                expected);
    if (count != terms.size() || highlighted != expected || expected < 0) {
        return 1;
    }
    // The announcement comes once the keystroke has been handled: it is waited
    // for until it holds the highlighted term, which the checks below read.
    const std::u16string told = core::fromWindows1252(terms.term(static_cast<std::size_t>(highlighted)));
    const auto typed = Clock::now();
    for (;;) {
        controls = Controls{};
        EnumChildWindows(window, &noteControl, reinterpret_cast<LPARAM>(&controls));
        const bool toldNow = controls.announcement && textOf(controls.announcement) == told;
        if (toldNow || Clock::now() - typed >= typingDeadline) {
            break;
        }
        Sleep(pollMilliseconds);
    }
    const bool read = readsAsAScreenReader(controls, terms, highlighted);
    const bool named = namedAsAScreenReaderReadsThem(controls, term.front());
    return read && named ? 0 : 1;
}

int version(const std::wstring &program)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<char> resource(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, resource.data())) {
        std::printf("no version resource\n");
        return failed;
    }
    // US English in Unicode, the one block that the program's resource holds.
    for (const wchar_t *name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription", L"CompanyName", L"LegalCopyright"}) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        if (VerQueryValueW(resource.data(), path.c_str(), reinterpret_cast<void **>(&value), &length) && value) {
            std::printf("%s %s\n", platform::win32::utf8FromWide(name).c_str(),
                        platform::win32::utf8FromWide(std::wstring_view(value, length > 0 ? length - 1 : 0)).c_str());
        }
    }
    return 0;
}

int shortcut(const std::wstring &file)
{
    if (FAILED(CoInitialize(nullptr))) {
        return failed;
    }
    int status = failed;
    IShellLinkW *link = nullptr;
    IPersistFile *persisted = nullptr;
    std::array<wchar_t, MAX_PATH> target{};
    std::array<wchar_t, MAX_PATH> icon{};
    int iconIndex = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persisted)))
        && SUCCEEDED(persisted->Load(file.c_str(), STGM_READ))
        && SUCCEEDED(link->GetPath(target.data(), MAX_PATH, nullptr, SLGP_RAWPATH))
        && SUCCEEDED(link->GetIconLocation(icon.data(), MAX_PATH, &iconIndex))) {
        std::printf("target %s\nicon %s,%d\n", platform::win32::utf8FromWide(target.data()).c_str(),
                    platform::win32::utf8FromWide(icon.data()).c_str(), iconIndex);
        status = 0;
    } else {
        std::printf("cannot read the shortcut\n");
    }
    if (persisted) {
        persisted->Release();
    }
    if (link) {
        link->Release();
    }
    CoUninitialize();
    return status;
}

} // namespace

// NOLINTNEXTLINE(modernize-avoid-c-arrays): the signature of wmain, as that of main
int wmain(int argc, wchar_t *argv[])
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::vector<std::wstring> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == L"launch") {
        return launch(arguments[1]);
    }
    if (arguments.size() == 2 && arguments[0] == L"launch-name-taken") {
        return launchWithNameTaken(arguments[1]);
    }
    if (arguments.size() == 3 && arguments[0] == L"hold") {
        return hold(arguments[1], arguments[2]);
    }
    if (arguments.size() == 3 && arguments[0] == L"answer") {
        return answer(arguments[1], arguments[2]);
    }
    if (arguments.size() == 1 && arguments[0] == L"close") {
        return closeMainWindow();
    }
    if (arguments.size() == 3 && arguments[0] == L"check") {
        return check(arguments[1], platform::win32::fromWide(arguments[2]));
    }
    if (arguments.size() == 2 && arguments[0] == L"shortcut") {
        return shortcut(arguments[1]);
    }
    if (arguments.size() == 2 && arguments[0] == L"version") {
        return version(arguments[1]);
    }
    std::printf(
        "usage: quendralprobe launch <quendral.exe> | launch-name-taken <quendral.exe> | hold <file> <milliseconds> | "
        "answer <text> retry|cancel | close | "
        "check <program folder> <term> | shortcut <file.lnk> | version <program.exe>\n");
    return failed;
}
