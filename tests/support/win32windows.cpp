#include "support/win32windows.h"

#include "platform/win32/widetext_p.h"
#include "platform/win32/win32controls.h"

#include <array>
#include <cwchar>

namespace quendral::testing {
namespace {

struct ControlSought
{
    std::wstring_view baseClass;
    std::optional<std::u16string_view> text;
    /// Whether it must be a child window without an identifier.
    bool unnumbered = false;
    HWND found = nullptr;
};

bool isOfClass(HWND window, std::wstring_view baseClass)
{
    std::array<wchar_t, 64> name{};
    const UINT length = RealGetWindowClassW(window, name.data(), static_cast<UINT>(name.size()));
    return length == baseClass.size() && _wcsnicmp(name.data(), baseClass.data(), baseClass.size()) == 0;
}

BOOL CALLBACK noteIfSought(HWND child, LPARAM sought)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): EnumChildWindows hands the pointer back in its LPARAM
    auto &control = *reinterpret_cast<ControlSought *>(sought);
    if (isOfClass(child, control.baseClass) && (!control.text || platform::win32::windowText(child) == *control.text)
        && (!control.unnumbered || GetDlgCtrlID(child) == 0)) {
        control.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND find(HWND window, ControlSought sought)
{
    if (window) {
        EnumChildWindows(window, &noteIfSought, reinterpret_cast<LPARAM>(&sought));
    }
    return sought.found;
}

} // namespace

HWND findControl(HWND window, std::wstring_view baseClass, std::optional<std::u16string_view> text)
{
    return find(window, {.baseClass = baseClass, .text = text});
}

HWND findAnnouncement(HWND window)
{
    return find(window, {.baseClass = L"Static", .text = std::nullopt, .unnumbered = true});
}

UINT menuCommand(HWND window, std::u16string_view caption)
{
    HMENU bar = GetMenu(window);
    for (int menu = 0; bar && menu < GetMenuItemCount(bar); ++menu) {
        HMENU popup = GetSubMenu(bar, menu);
        for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
            std::array<wchar_t, 128> text{};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_ID | MIIM_STRING;
            info.dwTypeData = text.data();
            info.cch = static_cast<UINT>(text.size());
            if (GetMenuItemInfoW(popup, static_cast<UINT>(item), TRUE, &info)
                && platform::win32::fromWide(text.data()) == caption) {
                return info.wID;
            }
        }
    }
    return 0;
}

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
