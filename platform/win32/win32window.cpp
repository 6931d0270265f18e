#include "platform/win32/win32window.h"

#include "assets/windows/resourceids.h"
#include "platform/win32/widetext_p.h"
#include "platform/win32/win32announcement.h"
#include "platform/win32/win32listbox.h"
#include "platform/win32/win32platform.h"
#include "platform/win32/win32windowcontrols.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quendral::platform::win32 {
namespace {

constexpr std::wstring_view windowClassPrefix = L"Quendral.";

// Neither style has WS_THICKFRAME or WS_MAXIMIZEBOX, so the user cannot drag the window to another
// size. WS_CLIPCHILDREN keeps the window's own background from being painted over its controls.
DWORD styleFor(const WindowSettings &settings)
{
    // A window without a border has no caption to hold buttons, so minimiseButton counts for
    // nothing here.
    if (settings.border == WindowSettings::Border::None) {
        return WS_POPUP | WS_CLIPCHILDREN;
    }
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (settings.minimiseButton) {
        style |= WS_MINIMIZEBOX;
    }
    return style;
}

// WS_EX_APPWINDOW puts the window on the taskbar; WS_EX_TOOLWINDOW keeps it off and gives it the
// smaller caption of a tool window.
DWORD extendedStyleFor(const WindowSettings &settings)
{
    return settings.taskBarButton ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
}

/// Shared, at a size of the system's own: the system keeps it, and every window
/// that asks for it gets the same one.
HICON loadProgramIcon(HINSTANCE instance, int metricX, int metricY)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(QUENDRAL_ICON), IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_SHARED));
}

// found is the address of the vector in enabledWindowsOfTheProgram(). The result is TRUE for every
// window, because FALSE would end the enumeration early. A window being unloaded has its user data
// cleared, so fromHandle() leaves it out.
BOOL CALLBACK collectEnabledWindowOfTheProgram(HWND handle, LPARAM found)
{
    if (Win32Window::fromHandle(handle) && IsWindowEnabled(handle)) {
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(handle);
    }
    return TRUE;
}

/// The message font of the system's dots per inch at other dots per inch;
/// nullptr at the same.
HFONT scaledFont(HFONT systemFont, const TwipsScale &system, const TwipsScale &wanted)
{
    // With 15 twips per pixel for the system and 10 wanted, a height of -12 becomes -12 * 15 / 10
    // = -18. The sign is kept, since a negative lfHeight means the height of the characters and a
    // positive one that of the cell. The caller owns the new font and has to delete it.
    LOGFONTW font{};
    if (system.twipsPerPixel == wanted.twipsPerPixel || !GetObjectW(systemFont, sizeof(font), &font)) {
        return nullptr;
    }
    font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * system.twipsPerPixel / wanted.twipsPerPixel));
    return CreateFontIndirectW(&font);
}

/// The top-level windows of the program on this thread that are enabled.
std::vector<HWND> enabledWindowsOfTheProgram()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &collectEnabledWindowOfTheProgram, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

Win32Window::Win32Window(const WindowSettings &settings, Win32Platform &platform)
    : m_platform(platform)
    , m_scale(platform.scale())
    , m_busyPointer(settings.busyPointer)
{
    HINSTANCE instance = platform.instance();
    const std::wstring className = std::wstring(windowClassPrefix) + wideFromUtf8(settings.name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    const bool registered = GetClassInfoExW(instance, className.c_str(), &windowClass) != FALSE;
    if (!registered) {
        windowClass.lpfnWndProc = &Win32Window::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = className.c_str();
        // The icons of the class, not of each window (WM_SETICON): Wine hands a
        // window's icons to the X server at every WM_SETICON, both sizes each time.
        if (settings.programIcon) {
            windowClass.hIcon = loadProgramIcon(instance, SM_CXICON, SM_CYICON);
            windowClass.hIconSm = loadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
        }
        RegisterClassExW(&windowClass);
    }
    const DWORD style = styleFor(settings);
    const DWORD extendedStyle = extendedStyleFor(settings);
    const bool clientSized = settings.clientWidth > 0 && settings.clientHeight > 0;
    // Made with its client size (the menu bar comes with the first menu), so that
    // its controls find the client area that they lie in.
    RECT outer{};
    if (clientSized) {
        outer.right = m_scale.x.toPixels(settings.clientWidth);
        outer.bottom = m_scale.y.toPixels(settings.clientHeight);
        AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    }
    // The window procedure keeps the handle in m_handle as the window is made.
    // cppcheck-suppress ignoredReturnValue
    CreateWindowExW(extendedStyle, className.c_str(), toWide(settings.caption).c_str(), style, 0, 0,
                    outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    m_unplacedBounds = bounds();
    // The menu bar comes out of the outer size, never out of the client area.
    m_controls = std::make_unique<Win32WindowControls>(m_handle, m_scale, platform,
                                                       [this] { setClientSize(m_clientWidth, m_clientHeight); });
    // A class of the same name, made before for a window without the program's
    // icon, leaves the icon to the window.
    if (settings.programIcon && registered) {
        HICON programIcon = loadProgramIcon(instance, SM_CXICON, SM_CYICON);
        if (windowClass.hIcon != programIcon) {
            SendMessageW(m_handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon));
            SendMessageW(m_handle, WM_SETICON, ICON_SMALL,
                         reinterpret_cast<LPARAM>(loadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON)));
        }
    }
    if (clientSized) {
        m_clientWidthTwips = settings.clientWidth;
        m_clientHeightTwips = settings.clientHeight;
        setClientSize(m_scale.x.toPixels(settings.clientWidth), m_scale.y.toPixels(settings.clientHeight));
    }
    m_platform.windowLoaded();
}

// After unload() the handle is nullptr and nothing is left to release here.
Win32Window::~Win32Window()
{
    if (!m_handle) {
        return;
    }
    HWND handle = m_handle;
    // DestroyWindow sends messages while it runs. With the user data cleared they go to
    // DefWindowProcW and not to an object that is being taken down.
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    m_handle = nullptr;
    forgetControls();
    DestroyWindow(handle);
    if (m_font) {
        DeleteObject(m_font);
    }
}

// The window procedure is compared before the user data is read: in a window of another kind that
// value could be anything, and would be taken for a pointer. A window of this class whose user
// data is already cleared also gives nullptr.
Win32Window *Win32Window::fromHandle(HWND handle)
{
    if (!handle
        || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC)) != &Win32Window::windowProcedure) {
        return nullptr;
    }
    return reinterpret_cast<Win32Window *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the last argument of CreateWindowExW, which is the address of the
    // object. Messages sent before it find no user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto *window = static_cast<Win32Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        window->m_handle = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto *window = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    // While CreateWindowExW runs, the window has no controls yet.
    if (!window || !window->m_controls) {
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    return window->handleMessage(message, wParam, lParam);
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        m_controls->command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MEASUREITEM:
        // Sent while a list box is being made, before its object exists.
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = static_cast<UINT>(
            Win32ListBox::rowHeight(m_platform.font()));
        return TRUE;
    case WM_DRAWITEM:
        m_controls->drawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_TIMER:
        m_controls->timerTicked(wParam);
        return 0;
    case WM_SETCURSOR:
        if (setCursor(lParam)) {
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        activated(wParam);
        return 0;
    case WM_SETFOCUS:
        if (HWND first = firstFocusable()) {
            SetFocus(m_lastFocus ? m_lastFocus : first);
        }
        return 0;
    case WM_CLOSE:
        closeRequested();
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (m_unplacedBounds) {
            notePlacedBySystem(*reinterpret_cast<const WINDOWPOS *>(lParam));
        }
        break;
    case WM_SIZE:
        m_controls->clientResized();
        if (m_announcement) {
            m_announcement->clientResized();
        }
        break;
    case WM_DPICHANGED:
        dpiChanged(LOWORD(wParam), HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case Win32Announcement::message:
        if (m_announcement) {
            m_announcement->delivered();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

// The low word of lParam says which part of the window the pointer is over. Outside the client
// area the result is false, and the system chooses the pointer for the frame.
bool Win32Window::setCursor(LPARAM lParam) const
{
    if (!m_busyPointer || LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

// WM_ACTIVATE does not go on to DefWindowProcW, which would give the focus to the window itself.
// The control with the focus is noted when the window becomes inactive and gets it back on the
// next activation.
void Win32Window::activated(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused && IsChild(m_handle, focused)) {
            m_lastFocus = focused;
        }
        return;
    }
    // A high word other than zero means that the window is minimised: no control should take the
    // focus then.
    if (HIWORD(wParam) != 0) {
        return;
    }
    // Back to the control that had the focus, as in a dialog box.
    HWND target = m_lastFocus && IsChild(m_handle, m_lastFocus) ? m_lastFocus : firstFocusable();
    if (target) {
        SetFocus(target);
    }
}

void Win32Window::dpiChanged(int dotsPerInchX, int dotsPerInchY, const RECT &suggested)
{
    // A window on a screen is where it was noted to go; from here on it is placed at once.
    placeAsNoted();
    m_scale = {TwipsScale::fromDotsPerInch(dotsPerInchX), TwipsScale::fromDotsPerInch(dotsPerInchY)};
    HFONT font = scaledFont(m_platform.font(), m_platform.scale().y, m_scale.y);
    m_controls->rescaled(font ? font : m_platform.font());
    if (m_font) {
        DeleteObject(m_font);
    }
    m_font = font;
    // Where the system puts it; its size then follows from the layout in twips.
    setBounds(suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top);
    if (m_clientWidthTwips > 0 && m_clientHeightTwips > 0) {
        setClientSize(m_scale.x.toPixels(m_clientWidthTwips), m_scale.y.toPixels(m_clientHeightTwips));
        return;
    }
    if (const auto width = m_width.written()) {
        setWidth(*width);
    }
    if (const auto height = m_height.written()) {
        setHeight(*height);
    }
}

// With a handler the window stays open unless the handler unloads it. WM_CLOSE never reaches
// DefWindowProcW, which would destroy the window without the object's knowledge.
void Win32Window::closeRequested()
{
    if (m_closeHandler) {
        m_platform.runHandler(m_closeHandler);
        return;
    }
    unload();
}

// The key counts as taken on a modal window even if the close handler decides to keep it open.
bool Win32Window::escapePressed()
{
    if (!m_modal) {
        return false;
    }
    closeRequested();
    return true;
}

void Win32Window::focusNext(bool backwards)
{
    const std::vector<HWND> &order = m_controls->focusOrder();
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) {
        return;
    }
    const auto current = std::find(order.begin(), order.end(), GetFocus());
    // When no control of the order has the focus, the search starts just outside it: from -1 the
    // first step forwards gives 0, and from 0 the first step backwards gives the last control.
    std::ptrdiff_t position = current == order.end() ? (backwards ? 0 : -1) : current - order.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Adding count - 1 steps back without a negative remainder: with three controls, position
        // 0 goes to (0 + 2) % 3 = 2. After count steps each control has been tried once, the
        // starting one last; if none is visible and enabled, the focus stays where it is.
        position = (position + (backwards ? count - 1 : 1)) % count;
        HWND candidate = order[static_cast<std::size_t>(position)];
        if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
            SetFocus(candidate);
            // As the Tab key does in a dialog box, an entry box comes with its text selected.
            if ((SendMessageW(candidate, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                SendMessageW(candidate, EM_SETSEL, 0, -1);
            }
            return;
        }
    }
}

// The handles die with the window, so this runs before each DestroyWindow.
void Win32Window::forgetControls()
{
    m_controls->forget();
    m_lastFocus = nullptr;
}

RECT Win32Window::bounds() const
{
    RECT rect{};
    if (m_unplacedBounds) {
        rect = *m_unplacedBounds;
    } else if (m_handle) {
        GetWindowRect(m_handle, &rect);
    }
    return rect;
}

RECT Win32Window::clientRect() const
{
    RECT client{};
    if (!m_unplacedBounds) {
        GetClientRect(m_handle, &client);
        return client;
    }
    // What the system makes of the window's rectangle, the menu bar as it wraps at
    // that width included, without moving the window.
    client = *m_unplacedBounds;
    SendMessageW(m_handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    return {0, 0, std::max(0L, client.right - client.left), std::max(0L, client.bottom - client.top)};
}

void Win32Window::setBounds(int left, int top, int width, int height)
{
    if (m_unplacedBounds) {
        *m_unplacedBounds = {left, top, left + width, top + height};
    } else if (m_handle) {
        SetWindowPos(m_handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Window::placeAsNoted()
{
    if (!m_unplacedBounds || !m_handle) {
        return;
    }
    // Placed from now on, so that the move is not taken for one of the system's.
    const RECT wanted = *std::exchange(m_unplacedBounds, std::nullopt);
    RECT placed{};
    GetWindowRect(m_handle, &placed);
    if (placed.left != wanted.left || placed.top != wanted.top || placed.right != wanted.right
        || placed.bottom != wanted.bottom) {
        SetWindowPos(m_handle, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Window::notePlacedBySystem(const WINDOWPOS &position)
{
    RECT &noted = *m_unplacedBounds;
    const LONG width = (position.flags & SWP_NOSIZE) == 0 ? position.cx : noted.right - noted.left;
    const LONG height = (position.flags & SWP_NOSIZE) == 0 ? position.cy : noted.bottom - noted.top;
    if ((position.flags & SWP_NOMOVE) == 0) {
        noted.left = position.x;
        noted.top = position.y;
    }
    noted.right = noted.left + width;
    noted.bottom = noted.top + height;
}

void Win32Window::setClientSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    RECT wanted{0, 0, width, height};
    AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_STYLE)),
                       GetMenu(m_handle) != nullptr, static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_EXSTYLE)));
    resize(wanted.right - wanted.left, wanted.bottom - wanted.top);
    // The frame as the system measures it, the menu bar included, has the last word.
    const RECT client = clientRect();
    if (client.right != width || client.bottom != height) {
        const RECT placed = bounds();
        resize(placed.right - placed.left + width - client.right, placed.bottom - placed.top + height - client.bottom);
    }
}

void Win32Window::resize(int width, int height)
{
    if (m_unplacedBounds) {
        m_unplacedBounds->right = m_unplacedBounds->left + width;
        m_unplacedBounds->bottom = m_unplacedBounds->top + height;
    } else if (m_handle) {
        SetWindowPos(m_handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The position is read from the system each time, because the user can move the window without a
// call to setLeft().
float Win32Window::left() const
{
    return m_left.read(bounds().left, m_scale.x);
}

// The other edges are read back and passed on unchanged, as SetWindowPos is given position and
// size together here. The other three setters work the same way.
void Win32Window::setLeft(float left)
{
    const int pixels = m_left.write(left, m_scale.x);
    const RECT rect = bounds();
    setBounds(pixels, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

float Win32Window::top() const
{
    return m_top.read(bounds().top, m_scale.y);
}

void Win32Window::setTop(float top)
{
    const int pixels = m_top.write(top, m_scale.y);
    const RECT rect = bounds();
    setBounds(rect.left, pixels, rect.right - rect.left, rect.bottom - rect.top);
}

float Win32Window::width() const
{
    const RECT rect = bounds();
    return m_width.read(rect.right - rect.left, m_scale.x);
}

// This is the outer width, frame included, unlike the client width of the settings.
void Win32Window::setWidth(float width)
{
    const int pixels = m_width.write(width, m_scale.x);
    const RECT rect = bounds();
    setBounds(rect.left, rect.top, pixels, rect.bottom - rect.top);
}

float Win32Window::height() const
{
    const RECT rect = bounds();
    return m_height.read(rect.bottom - rect.top, m_scale.y);
}

void Win32Window::setHeight(float height)
{
    const int pixels = m_height.write(height, m_scale.y);
    const RECT rect = bounds();
    setBounds(rect.left, rect.top, rect.right - rect.left, pixels);
}

bool Win32Window::isVisible() const
{
    return m_handle && IsWindowVisible(m_handle);
}

void Win32Window::setVisible(bool visible)
{
    if (m_handle) {
        if (visible) {
            placeAsNoted();
        }
        ShowWindow(m_handle, visible ? SW_SHOW : SW_HIDE);
    }
}

// WM_SETCURSOR comes only when the mouse moves, so the busy pointer is set here at once.
void Win32Window::show()
{
    setVisible(true);
    if (m_busyPointer) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    }
}

// Only windows that are enabled now are disabled and noted. If window A opens modal B and B opens
// modal C, C notes B alone; unloading C enables B, and A stays disabled until B goes.
void Win32Window::showModal()
{
    if (!m_handle) {
        return;
    }
    m_modal = true;
    m_disabledByModal = enabledWindowsOfTheProgram();
    // This window may be enabled already and so be in the list; it has to stay usable.
    std::erase(m_disabledByModal, m_handle);
    for (HWND window : m_disabledByModal) {
        EnableWindow(window, FALSE);
    }
    setVisible(true);
    setFocus();
    m_platform.runModalLoop([this] { return !m_loaded; });
}

void Win32Window::refresh()
{
    if (!m_handle) {
        return;
    }
    // RDW_UPDATENOW paints before the call returns, without waiting for the message loop, and
    // GdiFlush sends off the drawing that is still batched.
    RedrawWindow(m_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    if (m_busyPointer) {
        // Wine gives the window on the screen its pointer only when the program
        // next looks at its queue once the window is there: once here, taking no
        // message, since none is handled before the start-up has ended.
        MSG pending{};
        PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
    }
}

// Activating the window can bring back the control focused last, so the first control is given the
// focus afterwards. It is noted as well, for an activation that comes later.
void Win32Window::setFocus()
{
    if (!m_handle) {
        return;
    }
    SetForegroundWindow(m_handle);
    if (HWND first = firstFocusable()) {
        SetFocus(first);
        m_lastFocus = first;
    }
}

void Win32Window::unload()
{
    if (!m_loaded) {
        return;
    }
    // Set first: it ends the loop of showModal() and makes a second call return at once.
    // m_controls stays alive, because the caller may be a handler of one of the controls.
    m_loaded = false;
    // Enabled again before this window goes, so that they can take the activation.
    for (HWND window : m_disabledByModal) {
        EnableWindow(window, TRUE);
    }
    m_disabledByModal.clear();
    HWND handle = m_handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    m_handle = nullptr;
    forgetControls();
    DestroyWindow(handle);
    // Deleted only after the child windows that draw with it are gone.
    if (m_font) {
        DeleteObject(m_font);
        m_font = nullptr;
    }
    // Comes last, as the program ends with its last loaded window.
    m_platform.windowUnloaded();
}

void Win32Window::announce(std::u16string_view text)
{
    if (!m_handle) {
        return;
    }
    if (!m_announcement) {
        m_announcement = std::make_unique<Win32Announcement>(m_handle, m_platform.instance(), m_platform.font());
    }
    m_announcement->announce(text);
}

// The order is empty before the first such control is added and again after forgetControls(); the
// result is then nullptr.
HWND Win32Window::firstFocusable() const
{
    const std::vector<HWND> &order = m_controls->focusOrder();
    return order.empty() ? nullptr : order.front();
}

WindowControls &Win32Window::controls()
{
    return *m_controls;
}

} // namespace quendral::platform::win32
