#include "platform/win32/win32announcement.h"

#include "platform/win32/widetext_p.h"
#include "platform/win32/win32accessible.h"

#include <commctrl.h>

namespace quendral::platform::win32 {
namespace {

constexpr UINT_PTR announcementSubclass = 1;

} // namespace

Win32Announcement::Win32Announcement(HWND window, HINSTANCE instance, HFONT font)
    : m_window(window)
    , m_instance(instance)
    , m_font(font)
{
}

RECT Win32Announcement::clientArea() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return client;
}

void Win32Announcement::clientResized()
{
    if (m_label && IsWindow(m_label)) {
        const RECT client = clientArea();
        SetWindowPos(m_label, nullptr, 0, client.bottom, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Announcement::createLabel()
{
    const RECT client = clientArea();
    // Below the client area, as the term lists stand before they are first shown.
    m_label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, client.bottom,
                              client.right, client.bottom, m_window, nullptr, m_instance, nullptr);
    SendMessageW(m_label, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    SetWindowSubclass(m_label, &Win32Announcement::subclassProcedure, announcementSubclass, 0);
}

void Win32Announcement::announce(std::u16string_view text)
{
    m_pending = text;
    if (!m_posted && PostMessageW(m_window, message, 0, 0)) {
        m_posted = true;
    }
}

void Win32Announcement::delivered()
{
    m_posted = false;
    if (!m_label) {
        createLabel();
    }
    if (!IsWindow(m_label)) {
        return;
    }
    SetWindowTextW(m_label, toWide(m_pending).c_str());
    NotifyWinEvent(EVENT_SYSTEM_ALERT, m_label, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK Win32Announcement::subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                                      UINT_PTR subclass, DWORD_PTR)
{
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT served = serveAccessible(handle, wParam, lParam, &createAlertAccessible)) {
            return served;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(handle, &Win32Announcement::subclassProcedure, subclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(handle, message, wParam, lParam);
}

} // namespace quendral::platform::win32
