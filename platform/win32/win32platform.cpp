#include "platform/win32/win32platform.h"

#include "core/terminaltext.h"
#include "platform/win32/systemlibrary_p.h"
#include "platform/win32/widetext_p.h"
#include "platform/win32/win32window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace quendral::platform::win32 {
namespace {

constexpr const wchar_t *errorTitle = L"Quendral";
/// ShellExecuteW reports a failure with a value of 32 or less.
constexpr INT_PTR lastShellFailure = 32;

ScreenScale screenScale()
{
    HDC screen = GetDC(nullptr);
    const ScreenScale scale{TwipsScale::fromDotsPerInch(GetDeviceCaps(screen, LOGPIXELSX)),
                            TwipsScale::fromDotsPerInch(GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return scale;
}

HFONT messageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

BOOL CALLBACK noteShownWindowOfTheProgram(HWND handle, LPARAM found)
{
    if (Win32Window::fromHandle(handle) && IsWindowVisible(handle) && IsWindowEnabled(handle)) {
        *reinterpret_cast<HWND *>(found) = handle;
        return FALSE;
    }
    return TRUE;
}

/// The owner of a message box: the active window, else a shown window of the
/// program on this thread, else none. Owned, the box hands the activation, and
/// with it the keyboard focus, back to its owner when it closes.
HWND messageBoxOwner()
{
    HWND owner = GetActiveWindow();
    if (!owner) {
        EnumThreadWindows(GetCurrentThreadId(), &noteShownWindowOfTheProgram, reinterpret_cast<LPARAM>(&owner));
    }
    return owner;
}

} // namespace

Win32Platform::Win32Platform(HINSTANCE instance, std::filesystem::path programDirectory)
    : m_instance(instance)
    , m_programDirectory(std::move(programDirectory))
    , m_scale(screenScale())
    , m_font(messageFont())
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    if (!m_font) {
        m_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
}

Win32Platform::~Win32Platform()
{
    // Deleting a stock font does nothing.
    DeleteObject(m_font);
    endCom();
}

std::filesystem::path Win32Platform::moduleDirectory()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

std::unique_ptr<Window> Win32Platform::createWindow(const WindowSettings &settings)
{
    return std::make_unique<Win32Window>(settings, *this);
}

float Win32Platform::screenWidth() const
{
    return m_scale.x.toTwips(GetSystemMetrics(SM_CXSCREEN));
}

float Win32Platform::screenHeight() const
{
    return m_scale.y.toTwips(GetSystemMetrics(SM_CYSCREEN));
}

void Win32Platform::messageBox(std::u16string_view prompt, std::u16string_view title)
{
    MessageBoxW(messageBoxOwner(), toWide(prompt).c_str(), toWide(title).c_str(), MB_OK | MB_TASKMODAL);
}

bool Win32Platform::openWebAddress(std::string_view address)
{
    static const auto shellExecute = systemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute) {
        return false;
    }
    // The shell may hand the address to a COM object of its own.
    startCom();
    const std::wstring wideAddress = wideFromUtf8(address);
    const auto result = reinterpret_cast<INT_PTR>(
        shellExecute(nullptr, L"open", wideAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > lastShellFailure;
}

bool Win32Platform::setClipboardText(std::u16string_view text)
{
    const std::wstring wide = toWide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) {
        return false;
    }
    void *target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(memory);
    bool set = false;
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        // Once set, the memory is the clipboard's.
        set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
    }
    if (!set) {
        // Freed once, here, and only when the clipboard did not take it: cppcheck
        // takes GlobalUnlock above for a release of the memory.
        // cppcheck-suppress doubleFree
        GlobalFree(memory);
    }
    return set;
}

void Win32Platform::reportError(std::u16string_view message)
{
    const std::wstring text = toWide(message);
    std::cerr << utf8FromWide(toWide(core::escapedForTerminal(message))) << std::endl;
    MessageBoxW(messageBoxOwner(), text.c_str(), errorTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void Win32Platform::endProgram(int status)
{
    m_ended = true;
    PostQuitMessage(status);
}

int Win32Platform::run()
{
    MSG message{};
    BOOL got = FALSE;
    while (!m_handlerFailure && (got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        dispatch(message);
    }
    if (m_handlerFailure) {
        m_ended = true;
        std::rethrow_exception(std::exchange(m_handlerFailure, nullptr));
    }
    return got == 0 ? static_cast<int>(message.wParam) : EXIT_FAILURE;
}

void Win32Platform::runModalLoop(const std::function<bool()> &done)
{
    MSG message{};
    while (!done()) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

void Win32Platform::dispatch(MSG &message)
{
    const bool tab = message.wParam == VK_TAB;
    if (message.message == WM_KEYDOWN && (tab || message.wParam == VK_ESCAPE)) {
        Win32Window *window = Win32Window::fromHandle(GetAncestor(message.hwnd, GA_ROOT));
        const bool commandKeys = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
        if (window && !commandKeys) {
            if (tab) {
                window->focusNext(GetKeyState(VK_SHIFT) < 0);
                return;
            }
            if (window->escapePressed()) {
                return;
            }
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32Platform::runHandler(const Handler &handler) const
{
    if (!handler || m_ended || m_handlerFailure) {
        return;
    }
    const Handler running = handler;
    // An exception must not pass through the system's window procedures and
    // message dispatch; it ends every message loop instead, to be thrown again
    // after them.
    try {
        running();
    } catch (...) {
        m_handlerFailure = std::current_exception();
        PostQuitMessage(handlerFailedStatus);
    }
}

bool Win32Platform::runKeyHandler(const KeyHandler &handler, EntryKey key) const
{
    if (!handler) {
        return false;
    }
    bool taken = false;
    runHandler([&handler, &taken, key] { taken = handler(key); });
    return taken;
}

void Win32Platform::windowLoaded()
{
    ++m_loadedWindows;
}

void Win32Platform::windowUnloaded()
{
    --m_loadedWindows;
    if (m_loadedWindows == 0) {
        PostQuitMessage(0);
    }
}

} // namespace quendral::platform::win32
