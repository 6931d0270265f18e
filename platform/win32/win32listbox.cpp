#include "platform/win32/win32listbox.h"

#include "core/displayedterm.h"
#include "core/termlist.h"
#include "core/windows1252.h"
#include "platform/win32/widetext_p.h"
#include "platform/win32/win32accessible.h"
#include "platform/win32/win32platform.h"

#include <algorithm>
#include <cwchar>

namespace quendral::platform::win32 {
namespace {

constexpr int rowPaddingPixels = 1;
constexpr int textMarginPixels = 2;
/// The character of Ctrl+C.
constexpr WPARAM copyCharacter = 0x03;

} // namespace

Win32ListBox::Win32ListBox(HWND handle, const ScreenScale &scale, HFONT font, const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_font(font)
    , m_platform(platform)
{
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Not in the initializer list: the subclass procedure finds the object in the
    // user data, which must be set first.
    // NOLINTNEXTLINE(cppcoreguidelines-prefer-member-initializer)
    m_listBoxProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32ListBox::subclassProcedure)));
    SendMessageW(handle, LB_SETITEMHEIGHT, 0, rowHeight(font));
}

int Win32ListBox::rowHeight(HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight + 2 * rowPaddingPixels;
}

void Win32ListBox::rescaled(HFONT font)
{
    m_font = font;
    if (m_handle) {
        SendMessageW(m_handle, LB_SETITEMHEIGHT, 0, rowHeight(font));
    }
    Win32Control::rescaled(font);
}

void Win32ListBox::setTermList(const core::TermList *terms)
{
    m_terms = terms;
    if (!m_handle) {
        return;
    }
    const std::size_t count = terms ? terms->size() : 0;
    SendMessageW(m_handle, LB_SETCOUNT, count, 0);
    InvalidateRect(m_handle, nullptr, TRUE);
}

int Win32ListBox::selectedIndex() const
{
    return m_handle ? static_cast<int>(SendMessageW(m_handle, LB_GETCURSEL, 0, 0)) : -1;
}

void Win32ListBox::setSelectedIndex(int index)
{
    if (!m_handle) {
        return;
    }
    const auto count = SendMessageW(m_handle, LB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count) {
        SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    select(index);
}

int Win32ListBox::topIndex() const
{
    return m_handle ? static_cast<int>(SendMessageW(m_handle, LB_GETTOPINDEX, 0, 0)) : 0;
}

void Win32ListBox::setTopIndex(int index)
{
    const auto count = static_cast<int>(m_handle ? SendMessageW(m_handle, LB_GETCOUNT, 0, 0) : 0);
    if (count <= 0) {
        return;
    }
    // The list box itself stops where its last entry reaches the bottom row.
    SendMessageW(m_handle, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(index, 0, count - 1)), 0);
}

int Win32ListBox::rowsInView() const
{
    if (!m_handle || SendMessageW(m_handle, LB_GETCOUNT, 0, 0) <= 0) {
        return 0;
    }
    RECT client{};
    GetClientRect(m_handle, &client);
    const auto rowPixels = static_cast<int>(SendMessageW(m_handle, LB_GETITEMHEIGHT, 0, 0));
    return rowPixels > 0 ? client.bottom / rowPixels : 0;
}

void Win32ListBox::select(int index)
{
    const bool changed = SendMessageW(m_handle, LB_GETCURSEL, 0, 0) != index;
    SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (changed) {
        NotifyWinEvent(EVENT_OBJECT_SELECTION, m_handle, OBJID_CLIENT, index + 1);
    }
}

std::u16string Win32ListBox::selectedText() const
{
    const int selected = selectedIndex();
    return selected >= 0 ? rowText(static_cast<WPARAM>(selected)) : std::u16string();
}

void Win32ListBox::moveSelection(ListMove move)
{
    const auto count = static_cast<int>(m_handle ? SendMessageW(m_handle, LB_GETCOUNT, 0, 0) : 0);
    if (count <= 0) {
        return;
    }
    select(movedIndex(move, selectedIndex(), count, std::max(1, rowsInView())));
}

void Win32ListBox::notified(WORD code)
{
    if (code == LBN_DBLCLK) {
        m_platform.runHandler(m_copyHandler);
    }
}

std::u16string Win32ListBox::rowText(WPARAM index) const
{
    if (!m_terms || index >= m_terms->size()) {
        return {};
    }
    return core::fromWindows1252(m_terms->term(index));
}

void Win32ListBox::drawItem(const DRAWITEMSTRUCT &item) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID != static_cast<UINT>(-1)) {
        // Cut, so that a term of megabytes is not converted and drawn whole.
        const std::wstring text = m_terms && item.itemID < m_terms->size()
            ? toWide(core::displayedTerm(m_terms->term(item.itemID)))
            : std::wstring();
        HGDIOBJ previous = SelectObject(dc, m_font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT textRect = rect;
        textRect.left += textMarginPixels;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SelectObject(dc, previous);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        DrawFocusRect(dc, &rect);
    }
}

LRESULT CALLBACK Win32ListBox::subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto *box = reinterpret_cast<const Win32ListBox *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT served = serveAccessible(handle, wParam, lParam, &createListBoxAccessible)) {
            return served;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_INSERT && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0) {
            box->m_platform.runHandler(box->m_copyHandler);
            return 0;
        }
        break;
    case WM_CHAR:
        // Ctrl+C, as TranslateMessage makes it.
        if (wParam == copyCharacter) {
            box->m_platform.runHandler(box->m_copyHandler);
            return 0;
        }
        break;
    case LB_GETTEXTLEN:
        return box->m_terms && wParam < box->m_terms->size() ? static_cast<LRESULT>(box->rowText(wParam).size())
                                                             : LB_ERR;
    case LB_GETTEXT: {
        if (!box->m_terms || wParam >= box->m_terms->size() || lParam == 0) {
            return LB_ERR;
        }
        const std::wstring text = toWide(box->rowText(wParam));
        std::wmemcpy(reinterpret_cast<wchar_t *>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    default:
        break;
    }
    return CallWindowProcW(box->m_listBoxProcedure, handle, message, wParam, lParam);
}

} // namespace quendral::platform::win32
