#include "platform/win32/win32controls.h"

#include "core/displayedterm.h"
#include "platform/win32/widetext_p.h"
#include "platform/win32/win32accessible.h"
#include "platform/win32/win32platform.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace quendral::platform::win32 {

std::u16string windowText(HWND handle)
{
    if (!handle) {
        return {};
    }
    const int length = GetWindowTextLengthW(handle);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return fromWide(text);
}

namespace {

constexpr UINT_PTR entryKeySubclass = 1;
/// The timer of the edit control that ends a note; the control's own are small numbers.
constexpr UINT_PTR noteTimer = 0x4E6F;
/// The one tool of a note's tool tip.
constexpr UINT_PTR noteTool = 1;
constexpr UINT_PTR popupListSubclass = 2;
/// The character of Ctrl+C.
constexpr WPARAM copyCharacter = 0x03;

bool isKeyDown(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

/// The entry key of a WM_KEYDOWN, or nothing.
std::optional<EntryKey> entryKeyOf(WPARAM virtualKey)
{
    const bool shift = isKeyDown(VK_SHIFT);
    const bool control = isKeyDown(VK_CONTROL);
    if (virtualKey == VK_INSERT && control && !shift) {
        return EntryKey::Copy;
    }
    // With Shift or Ctrl these keys select or move within the text: the control's own.
    if (shift || control) {
        return std::nullopt;
    }
    switch (virtualKey) {
    case VK_UP:
        return EntryKey::Up;
    case VK_DOWN:
        return EntryKey::Down;
    case VK_PRIOR:
        return EntryKey::PageUp;
    case VK_NEXT:
        return EntryKey::PageDown;
    case VK_RETURN:
        return EntryKey::Enter;
    case VK_ESCAPE:
        return EntryKey::Escape;
    default:
        return std::nullopt;
    }
}

/// A point on the screen as TTM_TRACKPOSITION takes it; left of or above the
/// first screen, it is negative.
LPARAM screenPoint(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

/// The character that TranslateMessage makes of a key, 0 for none.
WPARAM characterOf(EntryKey key)
{
    switch (key) {
    case EntryKey::Enter:
        return '\r';
    case EntryKey::Escape:
        return 0x1B;
    default:
        return 0;
    }
}

} // namespace

Win32TextBox::Win32TextBox(HWND handle, const ScreenScale &scale, const TextBoxSettings &settings,
                           const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_platform(platform)
    , m_accessibleName(settings.accessibleName)
    , m_accessibleDescription(settings.accessibleDescription)
{
    SetWindowSubclass(handle, &Win32TextBox::subclassProcedure, entryKeySubclass, reinterpret_cast<DWORD_PTR>(this));
}

Win32TextBox::~Win32TextBox()
{
    // Once the window is gone, so is the tool tip, which it owns.
    if (m_handle) {
        KillTimer(m_handle, noteTimer);
        if (m_noteWindow) {
            DestroyWindow(m_noteWindow);
        }
        RemoveWindowSubclass(m_handle, &Win32TextBox::subclassProcedure, entryKeySubclass);
    }
}

bool Win32TextBox::keyTaken(EntryKey key)
{
    return m_platform.runKeyHandler(m_keyHandler, key);
}

LRESULT CALLBACK Win32TextBox::subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR subclass, DWORD_PTR box)
{
    auto *textBox = reinterpret_cast<Win32TextBox *>(box);
    switch (message) {
    case WM_KEYDOWN: {
        // Before the key handler, which may show the next note.
        textBox->hideNote();
        const std::optional<EntryKey> key = entryKeyOf(wParam);
        textBox->m_takenCharacter = 0;
        if (key && textBox->keyTaken(*key)) {
            textBox->m_takenCharacter = characterOf(*key);
            return 0;
        }
        break;
    }
    case WM_CHAR: {
        const WPARAM taken = std::exchange(textBox->m_takenCharacter, 0);
        if (taken != 0 && wParam == taken) {
            return 0;
        }
        if (wParam == copyCharacter && textBox->keyTaken(EntryKey::Copy)) {
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == noteTimer) {
            textBox->hideNote();
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (const LRESULT served = textBox->accessibleObject(wParam, lParam)) {
            return served;
        }
        break;
    case WM_NCDESTROY:
        if (textBox->m_annotation == Annotation::Annotated) {
            clearAnnotation(handle);
        }
        RemoveWindowSubclass(handle, &Win32TextBox::subclassProcedure, subclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(handle, message, wParam, lParam);
}

std::u16string Win32TextBox::text() const
{
    return windowText(m_handle);
}

void Win32TextBox::setText(std::u16string_view text)
{
    // The edit control reports a change for every WM_SETTEXT, the same text too.
    if (!m_handle || this->text() == text) {
        return;
    }
    SetWindowTextW(m_handle, toWide(text).c_str());
    // The edit control leaves the caret at the start; typing goes on at the end.
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(m_handle));
    SendMessageW(m_handle, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void Win32TextBox::setMaxLength(int length)
{
    if (m_handle) {
        SendMessageW(m_handle, EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
    }
}

bool Win32TextBox::hasSelectedText() const
{
    if (!m_handle) {
        return false;
    }
    // The start and the end of the selection, each in 16 bits: the box holds at
    // most 32,767 characters.
    const auto selection = static_cast<DWORD>(SendMessageW(m_handle, EM_GETSEL, 0, 0));
    return LOWORD(selection) != HIWORD(selection);
}

LRESULT Win32TextBox::accessibleObject(WPARAM wParam, LPARAM lParam)
{
    if (m_accessibleName.empty() && m_accessibleDescription.empty()) {
        return 0;
    }
    // At the first question, which only a screen reader (or a test) asks: the
    // program starts without the accessibility library and COM.
    if (m_annotation == Annotation::NotTried) {
        m_annotation = annotateAccessible(m_handle, m_accessibleName, m_accessibleDescription) ? Annotation::Annotated
                                                                                               : Annotation::Failed;
    }
    if (m_annotation == Annotation::Annotated) {
        return 0;
    }
    return serveAccessible(m_handle, wParam, lParam, [this](HWND handle) {
        return createNamedAccessible(handle, m_accessibleName, m_accessibleDescription);
    });
}

void Win32TextBox::showNote(std::u16string_view note)
{
    if (!m_handle) {
        return;
    }
    hideNote();
    // A tool tip of the box's own, not the edit control's balloon tip: the balloon
    // points at the caret, over the suggestions under the box's left part, and
    // Wine does not show it at all (EM_SHOWBALLOONTIP returns 0 there).
    // Drawn like a row of a term list: a note of a term of megabytes would be laid
    // out whole.
    constexpr std::size_t noteLead = 16;
    constexpr std::size_t longestShown = core::longestDisplayedTerm + noteLead;
    std::wstring text = toWide(note.substr(0, std::min(note.size(), longestShown)));
    if (note.size() > longestShown) {
        text += L'\u2026';
    }
    showOwnNote(text);
    m_noteShown = true;
    SetTimer(m_handle, noteTimer, noteMilliseconds, nullptr);
}

void Win32TextBox::showOwnNote(const std::wstring &text)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = m_handle;
    tool.uId = noteTool;
    if (!m_noteWindow) {
        // Owned by the box's window, with which it goes; it never takes the focus.
        m_noteWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                       GetAncestor(m_handle, GA_ROOT), nullptr, m_platform.instance(), nullptr);
        tool.lpszText = const_cast<wchar_t *>(L"");
        SendMessageW(m_noteWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tool.lpszText = const_cast<wchar_t *>(text.c_str());
    SendMessageW(m_noteWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // At the right end under the box: the suggestions open under its left part.
    // The tool tip's frame and margins are its own (Wine's differ from Windows'):
    // where it stands once shown tells how far to move it.
    RECT box{};
    GetWindowRect(m_handle, &box);
    SendMessageW(m_noteWindow, TTM_TRACKPOSITION, 0, screenPoint(box.left, box.bottom));
    SendMessageW(m_noteWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    RECT shown{};
    GetWindowRect(m_noteWindow, &shown);
    SendMessageW(m_noteWindow, TTM_TRACKPOSITION, 0,
                 screenPoint(box.left + box.right - shown.right, box.bottom + box.bottom - shown.top));
}

void Win32TextBox::hideNote()
{
    if (!m_noteShown || !m_handle) {
        return;
    }
    m_noteShown = false;
    KillTimer(m_handle, noteTimer);
    if (m_noteWindow) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_handle;
        tool.uId = noteTool;
        SendMessageW(m_noteWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

void Win32TextBox::notified(WORD code)
{
    if (code == EN_CHANGE) {
        hideNote();
        m_platform.runHandler(m_changeHandler);
    } else if (code == EN_KILLFOCUS) {
        hideNote();
        m_platform.runHandler(m_focusLostHandler);
    }
}

Win32PopupList::Win32PopupList(HWND handle, const Rect &rect, const ScreenScale &scale, const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_platform(platform)
{
    setRect(rect);
    const RECT placed = bounds();
    m_greatestHeight = placed.bottom - placed.top;
    SetWindowSubclass(handle, &Win32PopupList::subclassProcedure, popupListSubclass, reinterpret_cast<DWORD_PTR>(this));
}

Win32PopupList::~Win32PopupList()
{
    if (m_handle) {
        RemoveWindowSubclass(m_handle, &Win32PopupList::subclassProcedure, popupListSubclass);
    }
}

void Win32PopupList::setVisible(bool visible)
{
    if (m_handle && visible) {
        SetWindowPos(m_handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    Win32Control::setVisible(visible);
}

void Win32PopupList::setEntries(const std::vector<std::u16string> &entries)
{
    if (!m_handle) {
        return;
    }
    SendMessageW(m_handle, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_handle, LB_RESETCONTENT, 0, 0);
    for (const std::u16string &entry : entries) {
        SendMessageW(m_handle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(entry).c_str()));
    }
    SendMessageW(m_handle, WM_SETREDRAW, TRUE, 0);
    fitHeightToEntries();
    InvalidateRect(m_handle, nullptr, TRUE);
}

void Win32PopupList::fitHeightToEntries()
{
    const auto rows = static_cast<int>(SendMessageW(m_handle, LB_GETCOUNT, 0, 0));
    const auto rowHeight = static_cast<int>(SendMessageW(m_handle, LB_GETITEMHEIGHT, 0, 0));
    RECT wanted{0, 0, 0, rows * rowHeight};
    AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_EXSTYLE)));
    const RECT placed = bounds();
    const int height = std::min(static_cast<int>(wanted.bottom - wanted.top), m_greatestHeight);
    SetWindowPos(m_handle, nullptr, 0, 0, placed.right - placed.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32PopupList::entryCount() const
{
    return m_handle ? static_cast<int>(SendMessageW(m_handle, LB_GETCOUNT, 0, 0)) : 0;
}

int Win32PopupList::highlightedIndex() const
{
    return m_handle ? static_cast<int>(SendMessageW(m_handle, LB_GETCURSEL, 0, 0)) : -1;
}

void Win32PopupList::setHighlightedIndex(int index)
{
    if (!m_handle) {
        return;
    }
    // LB_SETCURSEL with an index outside the list clears the highlight.
    const bool inList = index >= 0 && index < entryCount();
    SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(inList ? index : -1), 0);
    if (inList) {
        NotifyWinEvent(EVENT_OBJECT_SELECTION, m_handle, OBJID_CLIENT, index + 1);
    }
}

void Win32PopupList::pressed(LPARAM position)
{
    const auto hit = static_cast<DWORD>(SendMessageW(m_handle, LB_ITEMFROMPOINT, 0, position));
    // The high word is 1 below the last entry.
    if (HIWORD(hit) != 0) {
        return;
    }
    const int index = LOWORD(hit);
    setHighlightedIndex(index);
    const EntryHandler running = m_clickHandler;
    m_platform.runHandler([&running, index] {
        if (running) {
            running(index);
        }
    });
}

LRESULT CALLBACK Win32PopupList::subclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                                   UINT_PTR subclass, DWORD_PTR list)
{
    auto *popup = reinterpret_cast<Win32PopupList *>(list);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        popup->pressed(lParam);
        return 0;
    case WM_GETOBJECT:
        // Read as the term lists are, the same object for the same kind of list.
        if (const LRESULT served = serveAccessible(handle, wParam, lParam, &createListBoxAccessible)) {
            return served;
        }
        break;
    case WM_SETFOCUS:
        if (wParam != 0) {
            SetFocus(reinterpret_cast<HWND>(wParam));
        }
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(handle, &Win32PopupList::subclassProcedure, subclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(handle, message, wParam, lParam);
}

Win32PushButton::Win32PushButton(HWND handle, const ScreenScale &scale, const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_platform(platform)
{
}

void Win32PushButton::notified(WORD code)
{
    if (code == BN_CLICKED) {
        m_platform.runHandler(m_clickHandler);
    }
}

Win32Timer::Win32Timer(const Win32Platform &platform)
    : m_platform(platform)
{
}

void Win32Timer::ticked()
{
    if (m_enabled) {
        m_platform.runHandler(m_tickHandler);
    }
}

Win32MenuItem::Win32MenuItem(const Win32Platform &platform)
    : m_platform(platform)
{
}

void Win32MenuItem::clicked()
{
    m_platform.runHandler(m_clickHandler);
}

Win32Menu::Win32Menu(HMENU popup, CommandRegistry registry, const Win32Platform &platform)
    : m_popup(popup)
    , m_registry(std::move(registry))
    , m_platform(platform)
{
}

MenuItem &Win32Menu::addItem(std::string_view name, std::u16string_view caption)
{
    m_items.push_back(std::make_unique<Win32MenuItem>(m_platform));
    Win32MenuItem &item = *m_items.back();
    const UINT command = m_registry(name, item);
    AppendMenuW(m_popup, MF_STRING, command, toWide(caption).c_str());
    return item;
}

void Win32Menu::addSeparator(std::string_view)
{
    AppendMenuW(m_popup, MF_SEPARATOR, 0, nullptr);
}

} // namespace quendral::platform::win32
