#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <string_view>

namespace quendral::platform::win32 {

/// The accessible object that a list box of terms serves through WM_GETOBJECT, so
/// that a screen reader in another process reads every row whole. The system's
/// own object would read the rows of an owner-data list box across processes,
/// where a row comes through as its first two characters; this one is made in
/// the program's process, reads the rows through the list box's own messages
/// (LB_GETCOUNT, LB_GETTEXT, LB_GETCURSEL, LB_GETITEMRECT) and leaves the rest to
/// the system's object: each row is a simple child, named by its text, selected
/// where the list box highlights it. The list itself is named by the list box's
/// window text, which a list box never shows (none when it is empty).
///
/// It holds the window handle only: once the list box is gone, it answers
/// nothing.
IAccessible *createListBoxAccessible(HWND listBox);

/// The accessible object of an announcement: the system's object of a static
/// control, with the role of an alert, named by the control's text.
IAccessible *createAlertAccessible(HWND label);

/// The accessible object of a control whose window text is not its name (an edit
/// control's is what it holds): the system's object, with this name and this
/// description.
IAccessible *createNamedAccessible(HWND control, std::u16string_view name, std::u16string_view description);

/// Gives the system's own accessible object of a control's client area this name
/// and this description, through the dynamic annotation of the system's
/// accessibility library (IAccPropServices::SetHwndPropStr), starting COM on this
/// thread first; a screen reader in another process then reads them, and the
/// system's object stays as it is otherwise. False when the system does not annotate
/// (Wine's library has the interface, but every method fails): the control then
/// serves an object of its own (createNamedAccessible).
bool annotateAccessible(HWND control, std::u16string_view name, std::u16string_view description);

/// Takes away what annotateAccessible gave, before the control is destroyed.
void clearAnnotation(HWND control);

/// Answers WM_GETOBJECT for the client area of a window with an accessible object
/// made by create (which this releases), starting COM on this thread first; 0, so
/// that the system answers, for any other object.
LRESULT serveAccessible(HWND handle, WPARAM wParam, LPARAM lParam, const std::function<IAccessible *(HWND)> &create);

} // namespace quendral::platform::win32
