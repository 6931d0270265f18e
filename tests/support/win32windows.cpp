#include "support/win32windows.h"

#include "platform/win32/widetext_p.h"

namespace quendral::testing {

bool liesInParentClientArea(HWND child)
{
    RECT rect{};
    RECT client{};
    RECT overlap{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    GetClientRect(GetParent(child), &client);
    return IntersectRect(&overlap, &rect, &client) != FALSE;
}

bool liesBelowParentClientArea(HWND child)
{
    RECT rect{};
    RECT client{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    GetClientRect(GetParent(child), &client);
    return rect.top >= client.bottom;
}

std::u16string clipboardText()
{
    std::u16string text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *characters = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = platform::win32::fromWide(characters);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace quendral::testing
