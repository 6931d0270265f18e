#include "platform/win32/win32windowcontrols.h"

#include "platform/win32/widetext_p.h"
#include "platform/win32/win32controls.h"
#include "platform/win32/win32listbox.h"
#include "platform/win32/win32picture.h"
#include "platform/win32/win32platform.h"

namespace quendral::platform::win32 {
namespace {

/// SetCoalescableTimer, of Windows 8 and later: SetTimer there lets the system put
/// a tick off to gather it with others.
using SetCoalescableTimerFunction = UINT_PTR(WINAPI *)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
/// The tolerance that asks for no coalescing (TIMERV_NO_COALESCING).
constexpr ULONG noCoalescing = 0xFFFFFFFF;

/// A timer that ticks at its interval as closely as the system's clock allows.
/// Windows 7 has no coalescing, and SetTimer there is as precise.
void setPreciseTimer(HWND window, UINT_PTR identifier, UINT interval)
{
    static const auto setCoalescableTimer = reinterpret_cast<SetCoalescableTimerFunction>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetCoalescableTimer")));
    if (!setCoalescableTimer || setCoalescableTimer(window, identifier, interval, nullptr, noCoalescing) == 0) {
        SetTimer(window, identifier, interval, nullptr);
    }
}

} // namespace

Win32WindowControls::Win32WindowControls(HWND window, const ScreenScale &scale, Win32Platform &platform,
                                         Handler menuAdded)
    : m_window(window)
    , m_platform(platform)
    , m_scale(scale)
    , m_menuAdded(std::move(menuAdded))
{
}

Win32WindowControls::~Win32WindowControls() = default;

void Win32WindowControls::command(WORD identifier, WORD code) const
{
    if (const auto found = m_commands.find(identifier); found != m_commands.end()) {
        found->second(code);
    }
}

void Win32WindowControls::drawItem(const DRAWITEMSTRUCT &item) const
{
    if (const auto found = m_listBoxes.find(item.CtlID); found != m_listBoxes.end()) {
        found->second->drawItem(item);
    }
}

void Win32WindowControls::timerTicked(UINT_PTR identifier) const
{
    if (const auto found = m_timerById.find(identifier); found != m_timerById.end()) {
        found->second->ticked();
    }
}

void Win32WindowControls::rescaled(HFONT font) const
{
    for (const auto &control : m_controls) {
        control->rescaled(font);
    }
}

void Win32WindowControls::clientResized() const
{
    for (const auto &control : m_controls) {
        control->clientResized();
    }
}

void Win32WindowControls::forget()
{
    for (const auto &control : m_controls) {
        control->forget();
    }
    for (const auto &timer : m_timers) {
        timer->stopped();
    }
    m_focusOrder.clear();
    m_window = nullptr;
}

HWND Win32WindowControls::createChild(const wchar_t *windowClass, std::u16string_view text, DWORD style,
                                      DWORD extendedStyle, UINT identifier, Rect rect)
{
    // Made where the control then places itself, so that placing it moves nothing:
    // under Wine each move of a window is a round trip to the Wine server.
    HWND child = CreateWindowExW(extendedStyle, windowClass, toWide(text).c_str(), WS_CHILD | WS_CLIPSIBLINGS | style,
                                 m_scale.x.toPixels(rect.left), m_scale.y.toPixels(rect.top),
                                 m_scale.x.toPixels(rect.width), m_scale.y.toPixels(rect.height), m_window,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(identifier)), m_platform.instance(),
                                 nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_platform.font()), FALSE);
    // Drawn over the controls added before it; the Tab key keeps its own order.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return child;
}

void Win32WindowControls::keep(std::unique_ptr<Win32Child> control)
{
    m_controls.push_back(std::move(control));
}

TextBox &Win32WindowControls::addTextBox(std::string_view, Rect rect, const TextBoxSettings &settings)
{
    const UINT identifier = nextIdentifier();
    HWND edit = createChild(L"EDIT", u"", WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                            identifier, rect);
    m_focusOrder.push_back(edit);
    auto box = std::make_unique<Win32TextBox>(edit, m_scale, settings, m_platform);
    box->setRect(rect);
    Win32TextBox &kept = *box;
    m_commands[identifier] = [&kept](WORD code) { kept.notified(code); };
    keep(std::move(box));
    return kept;
}

Label &Win32WindowControls::addLabel(std::string_view, Rect rect, std::u16string_view caption)
{
    HWND label = createChild(L"STATIC", caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, nextIdentifier(), rect);
    auto control = std::make_unique<Win32Label>(label, m_scale);
    control->setRect(rect);
    Win32Label &kept = *control;
    keep(std::move(control));
    return kept;
}

ListBox &Win32WindowControls::addListBox(std::string_view, Rect rect, const ListBoxSettings &settings)
{
    const UINT identifier = nextIdentifier();
    // Its window text, which a list box never shows, is its accessible name.
    HWND list = createChild(L"LISTBOX", settings.accessibleName,
                            Win32ListBox::style | (settings.visible ? WS_VISIBLE : 0), WS_EX_CLIENTEDGE, identifier,
                            rect);
    m_focusOrder.push_back(list);
    auto box = std::make_unique<Win32ListBox>(list, m_scale, m_platform.font(), m_platform);
    box->setRect(rect);
    Win32ListBox &kept = *box;
    m_listBoxes[identifier] = &kept;
    m_commands[identifier] = [&kept](WORD code) { kept.notified(code); };
    keep(std::move(box));
    return kept;
}

Picture &Win32WindowControls::addPicture(std::string_view, Rect rect, const PictureSettings &settings)
{
    HWND handle = createChild(Win32Picture::windowClass(m_platform.instance()), settings.accessibleName,
                              settings.visible ? WS_VISIBLE : 0, settings.border ? WS_EX_CLIENTEDGE : 0,
                              nextIdentifier(), {rect.left, rect.top, 0, 0});
    auto control = std::make_unique<Win32Picture>(handle, settings.picture, m_scale, m_platform);
    // Never stretched: the picture gave the control its size.
    control->setPosition(rect.left, rect.top);
    Win32Picture &kept = *control;
    keep(std::move(control));
    return kept;
}

PushButton &Win32WindowControls::addPushButton(std::string_view, Rect rect, std::u16string_view caption)
{
    const UINT identifier = nextIdentifier();
    HWND button = createChild(L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, identifier, rect);
    m_focusOrder.push_back(button);
    auto control = std::make_unique<Win32PushButton>(button, m_scale, m_platform);
    control->setRect(rect);
    Win32PushButton &kept = *control;
    m_commands[identifier] = [&kept](WORD code) { kept.notified(code); };
    keep(std::move(control));
    return kept;
}

PopupList &Win32WindowControls::addPopupList(std::string_view, Rect rect, const PopupListSettings &settings)
{
    // Not in the focus order: it never takes the focus.
    HWND list = createChild(L"LISTBOX", settings.accessibleName, Win32PopupList::style, 0, nextIdentifier(), rect);
    auto popup = std::make_unique<Win32PopupList>(list, rect, m_scale, m_platform);
    Win32PopupList &kept = *popup;
    keep(std::move(popup));
    return kept;
}

Menu &Win32WindowControls::addMenu(std::string_view, std::u16string_view caption)
{
    const bool first = !m_menuBar;
    if (first) {
        m_menuBar = CreateMenu();
    }
    HMENU popup = CreatePopupMenu();
    AppendMenuW(m_menuBar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), toWide(caption).c_str());
    // Attached with its first menu, the bar is measured and drawn once.
    if (first) {
        SetMenu(m_window, m_menuBar);
    } else {
        DrawMenuBar(m_window);
    }
    auto registry = [this](std::string_view, Win32MenuItem &item) {
        const UINT identifier = nextIdentifier();
        m_commands[identifier] = [&item](WORD) { item.clicked(); };
        return identifier;
    };
    m_menus.push_back(std::make_unique<Win32Menu>(popup, registry, m_platform));
    m_menuAdded();
    return *m_menus.back();
}

Timer &Win32WindowControls::addTimer(std::string_view, int intervalMilliseconds)
{
    const UINT identifier = nextIdentifier();
    setPreciseTimer(m_window, identifier, static_cast<UINT>(intervalMilliseconds));
    m_timers.push_back(std::make_unique<Win32Timer>(m_platform));
    m_timerById[identifier] = m_timers.back().get();
    return *m_timers.back();
}

} // namespace quendral::platform::win32
