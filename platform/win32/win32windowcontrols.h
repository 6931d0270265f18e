#pragma once

#include "platform/twipsvalue.h"
#include "platform/window.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quendral::platform::win32 {

class Win32Child;
class Win32ListBox;
class Win32MenuItem;
class Win32Platform;
class Win32Timer;

/// The controls, timers and menus of one top-level window: it makes them as child
/// windows, menu items and timers of the window, and hands each the messages that
/// the window receives for it, by identifier.
///
/// The later a control is added, the higher it stands among its siblings, so that
/// it is drawn over those added before it; the order in which the controls that
/// take the focus were added is kept apart, for the Tab key. The window is told
/// through menuAdded when a menu has been added, so that it makes room for the
/// menu bar. The names of the controls are not kept: a program from outside finds
/// a control among the window's children by its class and its text, and a menu
/// item's command identifier in the menu.
class Win32WindowControls : public WindowControls
{
public:
    /// The controls convert their twips with scale, the window's.
    Win32WindowControls(HWND window, const ScreenScale &scale, Win32Platform &platform, Handler menuAdded);
    ~Win32WindowControls() override;

    Win32WindowControls(const Win32WindowControls &) = delete;
    Win32WindowControls &operator=(const Win32WindowControls &) = delete;

    TextBox &addTextBox(std::string_view name, Rect rect, const TextBoxSettings &settings) override;
    Label &addLabel(std::string_view name, Rect rect, std::u16string_view caption) override;
    ListBox &addListBox(std::string_view name, Rect rect, const ListBoxSettings &settings) override;
    Picture &addPicture(std::string_view name, Rect rect, const PictureSettings &settings) override;
    PushButton &addPushButton(std::string_view name, Rect rect, std::u16string_view caption) override;
    PopupList &addPopupList(std::string_view name, Rect rect, const PopupListSettings &settings) override;
    Menu &addMenu(std::string_view name, std::u16string_view caption) override;
    Timer &addTimer(std::string_view name, int intervalMilliseconds) override;

    /// WM_COMMAND of a control or a menu item, by its identifier.
    void command(WORD identifier, WORD code) const;
    /// WM_DRAWITEM of a list box.
    void drawItem(const DRAWITEMSTRUCT &item) const;
    /// WM_TIMER of a timer.
    void timerTicked(UINT_PTR identifier) const;
    /// The window's scale has changed: every control takes the font and its
    /// rectangle again.
    void rescaled(HFONT font) const;
    /// The window's client area has changed its size: every control is placed
    /// again, its right edge no further than the client area's.
    void clientResized() const;
    /// The child windows and timers are gone with their window: from now on the
    /// controls do nothing.
    void forget();

    /// The controls that take the focus, in the order in which they were added;
    /// empty once forgotten.
    const std::vector<HWND> &focusOrder() const { return m_focusOrder; }

private:
    /// A child window made at the rectangle of the layout (its left and top alone
    /// where the size comes later), above the controls added before it.
    HWND createChild(const wchar_t *windowClass, std::u16string_view text, DWORD style, DWORD extendedStyle,
                     UINT identifier, Rect rect);
    UINT nextIdentifier() { return m_nextIdentifier++; }
    void keep(std::unique_ptr<Win32Child> control);

    HWND m_window;
    Win32Platform &m_platform;
    const ScreenScale &m_scale;
    Handler m_menuAdded;
    HMENU m_menuBar = nullptr;
    /// Above IDOK, IDCANCEL and the other identifiers of the system's own.
    UINT m_nextIdentifier = 1000;
    std::vector<std::unique_ptr<Win32Child>> m_controls;
    std::vector<HWND> m_focusOrder;
    std::map<UINT, std::function<void(WORD code)>> m_commands;
    std::map<UINT, Win32ListBox *> m_listBoxes;
    std::vector<std::unique_ptr<Win32Timer>> m_timers;
    std::map<UINT_PTR, Win32Timer *> m_timerById;
    std::vector<std::unique_ptr<Menu>> m_menus;
};

} // namespace quendral::platform::win32
