#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quendral::testing {

/// Whether a child window lies within the client area of its parent, wholly or
/// in part (visible or not).
bool liesInParentClientArea(HWND child);

/// Whether a child window stands below its parent's client area, out of sight.
bool liesBelowParentClientArea(HWND child);

/// A control among the child windows of a window (theirs among them), found as a
/// program from outside finds it: by its base class, as RealGetWindowClassW gives
/// it ("Edit", "ListBox", "Button", "Static", or a class of the program's own
/// such as "Quendral.Picture"), case ignored, and by its window text (a caption,
/// or the name that a list box or a picture gives a screen reader); without a
/// text, the first control of the class. nullptr when there is none.
HWND findControl(HWND window, std::wstring_view baseClass, std::optional<std::u16string_view> text = std::nullopt);

/// The static control of a window that holds what the window told a screen
/// reader last: the one without an identifier, since it sends no notifications,
/// where every control made for the window's layout has one. nullptr before the
/// window told a screen reader anything.
HWND findAnnouncement(HWND window);

/// The command identifier of an item of a window's menu bar by its caption (its
/// ampersand included), read from the menu as any program can; 0 when there is
/// none.
UINT menuCommand(HWND window, std::u16string_view caption);

/// The text on the clipboard; empty when it holds none or cannot be opened.
std::u16string clipboardText();

} // namespace quendral::testing
