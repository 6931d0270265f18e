#pragma once

#include "platform/controls.h"
#include "platform/twipsvalue.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace quendral::platform::win32 {

class Win32Platform;

/// The side of a control that its window talks to: the control's own child
/// window, which the window destroys together with itself.
class Win32Child
{
public:
    virtual ~Win32Child() = default;

    HWND handle() const { return m_handle; }
    /// The child window is gone with its window: from now on the control does
    /// nothing, and reads as hidden.
    void forget() { m_handle = nullptr; }
    /// The window's dots per inch have changed, and with them the scale that the
    /// control shares with it: the child window takes the window's new font (and
    /// a control with a rectangle puts it, as written in twips, on the screen
    /// again).
    virtual void rescaled(HFONT font)
    {
        if (m_handle) {
            SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }

    /// The client area of the window has changed its size: a control with a
    /// rectangle puts its left and its width, as written in twips, on the screen
    /// again, so that its right edge reaches no further than the client area's.
    virtual void clientResized() { }

protected:
    explicit Win32Child(HWND handle)
        : m_handle(handle)
    {
    }

    HWND m_handle;
};

/// The visible flag and the twips rectangle of a child window inside the client
/// area of its window, shared by every control of the Win32 backend.
template <typename Interface>
class Win32Control : public Interface, public Win32Child
{
public:
    Win32Control(HWND handle, const ScreenScale &scale)
        : Win32Child(handle)
        , m_scale(scale)
    {
    }

    bool isVisible() const override { return m_handle && (GetWindowLongPtrW(m_handle, GWL_STYLE) & WS_VISIBLE) != 0; }

    void setVisible(bool visible) override
    {
        if (m_handle) {
            ShowWindow(m_handle, visible ? SW_SHOWNA : SW_HIDE);
        }
    }

    float left() const override { return m_values[Left].read(bounds().left, m_scale.x); }
    void setLeft(float left) override { write(Left, left); }
    float top() const override { return m_values[Top].read(bounds().top, m_scale.y); }
    void setTop(float top) override { write(Top, top); }
    float width() const override
    {
        const RECT rect = bounds();
        return m_values[Width].read(rect.right - rect.left, m_scale.x);
    }
    void setWidth(float width) override { write(Width, width); }
    float height() const override
    {
        const RECT rect = bounds();
        return m_values[Height].read(rect.bottom - rect.top, m_scale.y);
    }
    void setHeight(float height) override { write(Height, height); }

    void rescaled(HFONT font) override
    {
        Win32Child::rescaled(font);
        if (m_handle) {
            place(true, true);
        }
    }

    void clientResized() override
    {
        if (m_handle) {
            place(true, false);
        }
    }

    /// Places the control at a rectangle of the layout, in one move and only where
    /// it is not there already: under Wine each move of a window is a round trip
    /// to the Wine server.
    void setRect(Rect rect)
    {
        m_values[Left].write(rect.left, m_scale.x);
        m_values[Top].write(rect.top, m_scale.y);
        m_values[Width].write(rect.width, m_scale.x);
        m_values[Height].write(rect.height, m_scale.y);
        if (m_handle) {
            place(true, true);
        }
    }

    /// Places the control's top left corner, keeping its size, as setRect does.
    void setPosition(float left, float top)
    {
        const int x = m_values[Left].write(left, m_scale.x);
        const int y = m_values[Top].write(top, m_scale.y);
        const RECT placed = bounds();
        if (m_handle && (placed.left != x || placed.top != y)) {
            SetWindowPos(m_handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

protected:
    /// The rectangle of the child window in pixels, relative to its parent's
    /// client area; empty once the window is gone.
    RECT bounds() const
    {
        RECT rect{};
        if (m_handle && GetWindowRect(m_handle, &rect)) {
            MapWindowPoints(HWND_DESKTOP, GetParent(m_handle), reinterpret_cast<POINT *>(&rect), 2);
        }
        return rect;
    }

    /// The scale that the control shares with its window.
    const ScreenScale &scale() const { return m_scale; }

private:
    enum Edge { Left, Top, Width, Height };

    void write(Edge edge, float twips)
    {
        const bool horizontal = edge == Left || edge == Width;
        m_values[edge].write(twips, horizontal ? m_scale.x : m_scale.y);
        if (m_handle) {
            place(horizontal, !horizontal);
        }
    }

    /// The pixels of an edge: as written in twips, at the scale of now, or the
    /// screen's where it was never written.
    int pixels(Edge edge, int onScreen)
    {
        const auto twips = m_values[edge].written();
        return twips ? m_values[edge].write(*twips, edge == Left || edge == Width ? m_scale.x : m_scale.y) : onScreen;
    }

    /// Puts the edges written in twips on the screen, the horizontal or the
    /// vertical ones or both, and moves the child window only where it is not
    /// there already. Its right edge reaches no further than the right edge of
    /// the client area (a layout may make a control wider than that, and its
    /// border would be cut off), where the client area has a width and the
    /// control begins inside it; the width as written still reads back.
    void place(bool horizontal, bool vertical)
    {
        const RECT placed = bounds();
        int x = placed.left;
        int y = placed.top;
        int cx = placed.right - placed.left;
        int cy = placed.bottom - placed.top;
        if (horizontal) {
            x = pixels(Left, x);
            cx = pixels(Width, cx);
            RECT client{};
            GetClientRect(GetParent(m_handle), &client);
            if (client.right > 0 && x < client.right && x + cx > client.right) {
                cx = client.right - x;
                m_values[Width].placedAs(cx);
            }
        }
        if (vertical) {
            y = pixels(Top, y);
            cy = pixels(Height, cy);
        }
        if (placed.left != x || placed.top != y || placed.right != x + cx || placed.bottom != y + cy) {
            SetWindowPos(m_handle, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    const ScreenScale &m_scale;
    std::array<TwipsValue, 4> m_values{};
};

/// An edit control; EN_CHANGE calls the change handler. The control is subclassed
/// so that the key handler sees the entry keys before the control does: WM_KEYDOWN
/// of the arrow, page, Enter and Escape keys without Shift or Ctrl, and the copy
/// shortcuts (Ctrl+C, whose WM_CHAR the control turns into WM_COPY, and
/// Ctrl+Insert). A taken Enter or Escape also takes the WM_CHAR that follows it.
///
/// A screen reader reads the name and the description of its settings: the
/// system's own object of the edit control annotated with them, at the first
/// WM_GETOBJECT, where the system annotates; an object of the box's own where it
/// does not (Wine). (Without them the system would name the box by the static
/// control before it, or by its text.)
class Win32TextBox : public Win32Control<TextBox>
{
public:
    Win32TextBox(HWND handle, const ScreenScale &scale, const TextBoxSettings &settings, const Win32Platform &platform);
    ~Win32TextBox() override;
    Win32TextBox(const Win32TextBox &) = delete;
    Win32TextBox &operator=(const Win32TextBox &) = delete;

    std::u16string text() const override;
    void setText(std::u16string_view text) override;
    /// EM_SETLIMITTEXT: typing and pasting stop at the limit.
    void setMaxLength(int length) override;
    void setChangeHandler(Handler handler) override { m_changeHandler = std::move(handler); }
    void setKeyHandler(KeyHandler handler) override { m_keyHandler = std::move(handler); }
    /// EN_KILLFOCUS.
    void setFocusLostHandler(Handler handler) override { m_focusLostHandler = std::move(handler); }
    bool hasSelectedText() const override;
    /// A tracking tool tip of the box's own, its right end under the box's right
    /// end (the edit control's balloon tip would point at the caret, over the
    /// suggestions). It goes at the next WM_KEYDOWN, EN_CHANGE or EN_KILLFOCUS of
    /// the box, or after noteMilliseconds.
    void showNote(std::u16string_view note) override;

    /// How long a note stays.
    static constexpr UINT noteMilliseconds = 3000;

    /// A notification of the edit control (EN_...).
    void notified(WORD code);

private:
    enum class Annotation { NotTried, Annotated, Failed };

    static LRESULT CALLBACK subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR subclass, DWORD_PTR box);
    /// Whether the key handler took a key.
    bool keyTaken(EntryKey key);
    /// The answer to WM_GETOBJECT; 0 leaves it to the system.
    LRESULT accessibleObject(WPARAM wParam, LPARAM lParam);
    void showOwnNote(const std::wstring &text);
    void hideNote();

    const Win32Platform &m_platform;
    std::u16string m_accessibleName;
    std::u16string m_accessibleDescription;
    Annotation m_annotation = Annotation::NotTried;
    Handler m_changeHandler;
    KeyHandler m_keyHandler;
    Handler m_focusLostHandler;
    /// The character of a taken key, whose WM_CHAR is not the control's either.
    WPARAM m_takenCharacter = 0;
    HWND m_noteWindow = nullptr;
    bool m_noteShown = false;
};

/// A list box of its own strings (LBS_HASSTRINGS) that never takes the focus: its
/// subclass answers the presses of the left button itself, highlighting the entry
/// under the pointer and calling the click handler, where the list box would take
/// the focus, and hands the focus back should it get it all the same. Its window
/// text is its accessible name.
class Win32PopupList : public Win32Control<PopupList>
{
public:
    static constexpr DWORD style = WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;

    /// Takes over a child window of the "LISTBOX" class made with style; rect:
    /// its place and its greatest size.
    Win32PopupList(HWND handle, const Rect &rect, const ScreenScale &scale, const Win32Platform &platform);
    ~Win32PopupList() override;
    Win32PopupList(const Win32PopupList &) = delete;
    Win32PopupList &operator=(const Win32PopupList &) = delete;

    /// Shown on top of its siblings.
    void setVisible(bool visible) override;
    void setEntries(const std::vector<std::u16string> &entries) override;
    int highlightedIndex() const override;
    void setHighlightedIndex(int index) override;
    void setClickHandler(EntryHandler handler) override { m_clickHandler = std::move(handler); }

private:
    static LRESULT CALLBACK subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR subclass, DWORD_PTR list);
    void pressed(LPARAM position);
    void fitHeightToEntries();
    /// The entries the list holds.
    int entryCount() const;

    const Win32Platform &m_platform;
    int m_greatestHeight = 0;
    EntryHandler m_clickHandler;
};

/// A static control with word wrapping.
class Win32Label : public Win32Control<Label>
{
public:
    using Win32Control::Win32Control;
};

/// A push button; BN_CLICKED calls the click handler.
class Win32PushButton : public Win32Control<PushButton>
{
public:
    Win32PushButton(HWND handle, const ScreenScale &scale, const Win32Platform &platform);
    void setClickHandler(Handler handler) override { m_clickHandler = std::move(handler); }

    /// A notification of the button (BN_...).
    void notified(WORD code);

private:
    const Win32Platform &m_platform;
    Handler m_clickHandler;
};

/// A timer of SetTimer, which posts WM_TIMER to its window from its creation
/// until the window is destroyed.
class Win32Timer : public Timer
{
public:
    explicit Win32Timer(const Win32Platform &platform);
    void setTickHandler(Handler handler) override { m_tickHandler = std::move(handler); }

    void ticked();
    /// The window is gone, and with it the timer.
    void stopped() { m_enabled = false; }

private:
    bool m_enabled = true;
    const Win32Platform &m_platform;
    Handler m_tickHandler;
};

class Win32MenuItem : public MenuItem
{
public:
    explicit Win32MenuItem(const Win32Platform &platform);
    void setClickHandler(Handler handler) override { m_clickHandler = std::move(handler); }
    void clicked();

private:
    const Win32Platform &m_platform;
    Handler m_clickHandler;
};

/// A drop-down menu: a popup menu on the window's menu bar.
class Win32Menu : public Menu
{
public:
    /// Gives a menu item its command identifier, under which the window hands
    /// its WM_COMMAND to the item.
    using CommandRegistry = std::function<UINT(std::string_view name, Win32MenuItem &item)>;

    Win32Menu(HMENU popup, CommandRegistry registry, const Win32Platform &platform);
    MenuItem &addItem(std::string_view name, std::u16string_view caption) override;
    void addSeparator(std::string_view name) override;

private:
    HMENU m_popup;
    CommandRegistry m_registry;
    const Win32Platform &m_platform;
    std::vector<std::unique_ptr<Win32MenuItem>> m_items;
};

/// The text of a window, as GetWindowTextW gives it.
std::u16string windowText(HWND handle);

} // namespace quendral::platform::win32
