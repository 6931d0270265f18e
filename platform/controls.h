#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::core {
class TermList;
}

namespace quendral::platform {

/// A rectangle in twips (1/1440 inch), relative to the client area of a window.
struct Rect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

using Handler = std::function<void()>;

/// A key pressed in a text box that the window may take before the box acts on it.
enum class EntryKey { Up, Down, PageUp, PageDown, Enter, Escape, Copy };

/// Called with a key pressed in a text box; true when the key was taken, and the
/// box then does nothing with it.
using KeyHandler = std::function<bool(EntryKey key)>;

/// What windows and controls share: a visible flag and a rectangle in twips.
///
/// A value written is read back exactly as written for as long as nothing else has
/// moved or resized the object; the conversion into device pixels, and its
/// rounding, happen only on the screen.
class Placed
{
public:
    virtual ~Placed() = default;

    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;

    virtual float left() const = 0;
    virtual void setLeft(float left) = 0;
    virtual float top() const = 0;
    virtual void setTop(float top) = 0;
    virtual float width() const = 0;
    virtual void setWidth(float width) = 0;
    virtual float height() const = 0;
    virtual void setHeight(float height) = 0;
};

/// A control of a window, its rectangle relative to the window's client area.
/// Controls belong to their window: after the window is unloaded they do nothing
/// and read as hidden.
class Control : public Placed
{
};

/// How a text box is made.
struct TextBoxSettings
{
    /// What a screen reader calls the box ("Term").
    std::u16string accessibleName;
    /// What a screen reader reads as the box's description: the hint of how to
    /// use it.
    std::u16string accessibleDescription;
};

/// A single-line text box.
class TextBox : public Control
{
public:
    virtual std::u16string text() const = 0;
    /// Sets the text, with the cursor at its end.
    virtual void setText(std::u16string_view text) = 0;
    /// The longest text the box takes, in UTF-16 code units; a longer paste is cut.
    virtual void setMaxLength(int length) = 0;
    /// Called once after every change of the text, whatever caused it, setting it
    /// from code included (setting the text it already has changes nothing).
    virtual void setChangeHandler(Handler handler) = 0;
    /// Called for each of the keys of EntryKey pressed while the box has the focus,
    /// before the box acts on it (Copy: the platform's copy shortcut).
    virtual void setKeyHandler(KeyHandler handler) = 0;
    /// Called when the box loses the keyboard focus: to another control, to
    /// another window, or to a modal box that opens.
    virtual void setFocusLostHandler(Handler handler) = 0;
    /// Whether part of the text is selected, so that the copy shortcut copies it.
    virtual bool hasSelectedText() const = 0;
    /// Shows a short note at the right end under the box, clear of the
    /// suggestions under its left part, as a tool tip that goes by itself after a
    /// few seconds, at the next key in the box or the next change of its text;
    /// it takes no focus and needs no answer.
    virtual void showNote(std::u16string_view note) = 0;
};

/// A move of the highlight of a list box, as the list's own keys make it.
enum class ListMove { Up, Down, PageUp, PageDown };

/// The entry that a move reaches in a list of count entries (at least one) that
/// shows page entries at a time, from the highlighted entry current: one entry or
/// one page on, never beyond the first or the last. With nothing highlighted
/// (current -1) every move reaches the first entry.
constexpr int movedIndex(ListMove move, int current, int count, int page)
{
    if (current < 0) {
        return 0;
    }
    int target = current;
    switch (move) {
    case ListMove::Up:
        target = current - 1;
        break;
    case ListMove::Down:
        target = current + 1;
        break;
    case ListMove::PageUp:
        target = current - page;
        break;
    case ListMove::PageDown:
        target = current + page;
        break;
    }
    return target < 0 ? 0 : target >= count ? count - 1 : target;
}

/// How a list box is made.
struct ListBoxSettings
{
    /// Whether it is visible when it is created.
    bool visible = true;
    /// What a screen reader calls the list ("Terms a to h").
    std::u16string accessibleName;
};

/// A list box that shows the entries of a term list, one column, one selected
/// entry at most. Clicking an entry only moves the highlight; nothing is called.
class ListBox : public Control
{
public:
    /// Shows the entries of a term list, which must outlive the list box. The
    /// list box keeps no copy of the terms.
    virtual void setTermList(const core::TermList *terms) = 0;
    /// The highlighted entry, or -1.
    virtual int selectedIndex() const = 0;
    /// Highlights an entry. An entry that stands wholly in view does not move; one
    /// out of view is brought into view, the list scrolling no further than the
    /// entry needs (set the top index first to show it elsewhere). -1 clears the
    /// highlight and leaves the list scrolled where it was. An index outside the
    /// list is taken as -1. Set while the list is hidden, it is seen when the list
    /// is shown.
    virtual void setSelectedIndex(int index) = 0;
    /// The entry at the top of the list, the first in view; 0 for an empty list.
    /// While the list is hidden, the entry that will be at its top when it is shown.
    virtual int topIndex() const = 0;
    /// How many rows the list shows whole at its height, whether or not it is
    /// shown; 0 when it is lower than one row or has no entries.
    virtual int rowsInView() const = 0;
    /// Scrolls the list so that an entry stands at its top, or as near to the top
    /// as the list goes: the last entry never rises above the bottom row. Set
    /// while the list is hidden, it is seen when the list is shown. Nothing else
    /// changes, the highlight included.
    virtual void setTopIndex(int index) = 0;
    /// The text of the highlighted entry exactly as the list shows it; empty when
    /// none is highlighted.
    virtual std::u16string selectedText() const = 0;
    /// Moves the highlight one entry, or one page of the rows in view, as the
    /// list's own keys do, and scrolls only as far as the entry needs to be seen;
    /// at either end it stays. With nothing highlighted, the first entry is.
    /// Neither the focus nor anything else changes.
    virtual void moveSelection(ListMove move) = 0;
    /// Called when the user asks for the highlighted entry to be copied: the
    /// platform's copy shortcut while the list has the focus, or a double click on
    /// an entry, which the click before it has highlighted.
    virtual void setCopyHandler(Handler handler) = 0;
};

/// Called with the index of an entry.
using EntryHandler = std::function<void(int index)>;

/// How a popup list is made, fixed when it is created.
struct PopupListSettings
{
    /// What a screen reader calls the list; each entry is read as its own text.
    std::u16string accessibleName;
};

/// A list of texts that stands over the controls beneath it, one column, one
/// highlighted entry at most; it is created hidden and empty.
///
/// It never takes the keyboard focus, and is no stop of the Tab key: a click on an
/// entry highlights it and calls the click handler, and the focus stays where it
/// was. Its height follows its entries: as many rows as it has, at most the height
/// of the rectangle it was given (beyond that it scrolls).
class PopupList : public Control
{
public:
    /// Shows these texts as its entries, none highlighted.
    virtual void setEntries(const std::vector<std::u16string> &entries) = 0;
    /// The highlighted entry, or -1.
    virtual int highlightedIndex() const = 0;
    /// Highlights an entry and scrolls it into view; -1, or an index outside the
    /// list, clears the highlight.
    virtual void setHighlightedIndex(int index) = 0;
    /// Called with the index of the entry that the user clicked.
    virtual void setClickHandler(EntryHandler handler) = 0;
};

/// A text that the user reads, wrapped at word boundaries within its rectangle.
class Label : public Control
{
};

/// A picture control, the size of its picture plus its border.
class Picture : public Control
{
public:
    /// Called on a click (a press and release of the left button over the
    /// picture); the second press of a double click calls nothing.
    virtual void setClickHandler(Handler handler) = 0;
};

/// A push button.
class PushButton : public Control
{
public:
    virtual void setClickHandler(Handler handler) = 0;
};

/// A timer of a window, ticking at its interval from the moment it is created
/// for as long as the window is loaded.
class Timer
{
public:
    virtual ~Timer() = default;
    virtual void setTickHandler(Handler handler) = 0;
};

/// An item of a menu.
class MenuItem
{
public:
    virtual ~MenuItem() = default;
    virtual void setClickHandler(Handler handler) = 0;
};

/// A drop-down menu on the menu bar of a window.
class Menu
{
public:
    virtual ~Menu() = default;
    /// Adds an item; an ampersand in the caption marks its access key.
    virtual MenuItem &addItem(std::string_view name, std::u16string_view caption) = 0;
    /// Adds a separator line, which cannot be chosen.
    virtual void addSeparator(std::string_view name) = 0;
};

} // namespace quendral::platform
