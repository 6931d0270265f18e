#pragma once

#include "platform/win32/win32controls.h"

namespace quendral::platform::win32 {

/// A list box that draws its rows from a term list: an owner-data list box
/// (LBS_NODATA with LBS_OWNERDRAWFIXED) that holds no text and no item of its
/// own, only the count of the entries, so that nothing is filled one by one and
/// the order is that of the term list. Each row is drawn from the entry's
/// Windows-1252 bytes when it comes into view.
///
/// It answers LB_GETTEXTLEN and LB_GETTEXT with the entry's text, and WM_GETOBJECT
/// with an accessible object that names every row (createListBoxAccessible), and
/// the list by its window text, the accessible name of its settings, for
/// screen readers and tests. It never searches: the search is the term list's.
/// The copy shortcut (Ctrl+C, Ctrl+Insert) and a double click call the copy
/// handler.
class Win32ListBox : public Win32Control<ListBox>
{
public:
    /// The styles of the child window: owner data, drawn by its window, which
    /// passes WM_DRAWITEM on to drawItem().
    /// LBS_NOTIFY for the double click.
    static constexpr DWORD style = WS_VSCROLL | WS_TABSTOP | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT
        | LBS_NOTIFY;

    /// Takes over a child window of the "LISTBOX" class made with style.
    Win32ListBox(HWND handle, const ScreenScale &scale, HFONT font, const Win32Platform &platform);

    void setTermList(const core::TermList *terms) override;
    int selectedIndex() const override;
    /// LB_SETCURSEL, which scrolls only as far as the entry needs.
    /// A screen reader hears of the new highlight through EVENT_OBJECT_SELECTION.
    void setSelectedIndex(int index) override;
    /// LB_GETTOPINDEX and LB_SETTOPINDEX, which a hidden list box takes as a shown
    /// one does; rowsInView() counts the rows of the client area's height.
    int topIndex() const override;
    int rowsInView() const override;
    void setTopIndex(int index) override;
    std::u16string selectedText() const override;
    /// LB_SETCURSEL, which scrolls only as far as the entry needs; a page is the
    /// rows that the list shows whole.
    void moveSelection(ListMove move) override;
    void setCopyHandler(Handler handler) override { m_copyHandler = std::move(handler); }

    /// A notification of the list box (LBN_...).
    void notified(WORD code);

    /// The row height for a font: the font's height and a pixel above and below.
    static int rowHeight(HFONT font);

    void rescaled(HFONT font) override;
    /// WM_DRAWITEM of the list box.
    void drawItem(const DRAWITEMSTRUCT &item) const;

private:
    static LRESULT CALLBACK subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    std::u16string rowText(WPARAM index) const;
    void select(int index);

    HFONT m_font;
    const Win32Platform &m_platform;
    Handler m_copyHandler;
    const core::TermList *m_terms = nullptr;
    WNDPROC m_listBoxProcedure = nullptr;
};

} // namespace quendral::platform::win32
