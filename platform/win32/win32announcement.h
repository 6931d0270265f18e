#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quendral::platform::win32 {

/// What a window tells a screen reader: a static control below the client area,
/// where nothing of it is seen, whose text is set and announced with
/// EVENT_SYSTEM_ALERT once the message being handled is done (a posted message
/// brings it), a later text before then replacing it. The control is made at the
/// first text.
class Win32Announcement
{
public:
    /// The message that the window passes to delivered().
    static constexpr UINT message = WM_APP + 15;

    Win32Announcement(HWND window, HINSTANCE instance, HFONT font);

    Win32Announcement(const Win32Announcement &) = delete;
    Win32Announcement &operator=(const Win32Announcement &) = delete;

    void announce(std::u16string_view text);
    /// The window received message: the text waiting is announced now.
    void delivered();
    /// The window's client area has changed its size: the control goes below it
    /// again, as wide and as high as the client area, where it would otherwise
    /// come to lie inside a larger one and be seen.
    void clientResized();

private:
    void createLabel();
    /// The client area of the window, where the control goes below.
    RECT clientArea() const;

    static LRESULT CALLBACK subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR subclass, DWORD_PTR data);

    HWND m_window;
    HINSTANCE m_instance;
    HFONT m_font;
    HWND m_label = nullptr;
    std::u16string m_pending;
    bool m_posted = false;
};

} // namespace quendral::platform::win32
