#pragma once

#include "platform/controls.h"

#include <string>
#include <string_view>

namespace quendral::platform {

/// The pictures that the program carries.
enum class PictureId { Product, FirstSponsorBanner, SecondSponsorBanner };

/// How a picture control is made.
struct PictureSettings
{
    PictureId picture = PictureId::Product;
    /// A two-pixel sunken border on every side of the picture.
    bool border = false;
    /// Whether it is visible when it is created.
    bool visible = true;
    /// What a screen reader calls the picture: what it shows.
    std::u16string accessibleName;
};

/// How a window is framed and shown, fixed when it is created.
struct WindowSettings
{
    enum class Border { None, FixedSingle };

    /// Identifies the window to tools that look at it from outside.
    std::string name;
    Border border = Border::FixedSingle;
    std::u16string caption;
    bool taskBarButton = true;
    bool minimiseButton = false;
    bool busyPointer = false;
    bool programIcon = false;
    /// The size of the client area in twips, below the menu bar if the window has
    /// one; a borderless window takes its size from its load handler instead.
    float clientWidth = 0;
    float clientHeight = 0;
};

/// What a window's controls, timers and menus are made with; the window keeps
/// them for as long as it lives.
class WindowControls
{
public:
    virtual ~WindowControls() = default;

    // Controls, in the window's tab order: each control that takes the focus comes
    // after those added before it, and each is drawn over those added before it.
    // Rectangles are relative to the client area; a name identifies the control
    // to tools that look at the window from outside where the window system can
    // name one (a Qt widget's object name; Win32 has no names for child windows).
    virtual TextBox &addTextBox(std::string_view name, Rect rect, const TextBoxSettings &settings) = 0;
    virtual Label &addLabel(std::string_view name, Rect rect, std::u16string_view caption) = 0;
    virtual ListBox &addListBox(std::string_view name, Rect rect, const ListBoxSettings &settings) = 0;
    /// A picture control at the rect's top-left corner, as large as the picture
    /// (plus its border where it has one); the rect's size is what the layout
    /// expects it to be.
    virtual Picture &addPicture(std::string_view name, Rect rect, const PictureSettings &settings) = 0;
    virtual PushButton &addPushButton(std::string_view name, Rect rect, std::u16string_view caption) = 0;
    /// A popup list, hidden, drawn over every control added before it. rect gives
    /// its place and its greatest size.
    virtual PopupList &addPopupList(std::string_view name, Rect rect, const PopupListSettings &settings) = 0;
    /// A drop-down menu of the window's menu bar, which the first menu makes;
    /// the menu bar comes out of the window's outer size, never out of its
    /// client area.
    virtual Menu &addMenu(std::string_view name, std::u16string_view caption) = 0;
    virtual Timer &addTimer(std::string_view name, int intervalMilliseconds) = 0;
};

/// A top-level window and its controls.
///
/// Positions and sizes are in twips; left(), top(), width() and height() give the
/// outer rectangle, frame, title bar and menu bar included. The window is created
/// hidden. A window never resizes itself to its
/// contents, and none can be resized by the user.
class Window : public Placed
{
public:
    /// Shows the window and returns at once.
    virtual void show() = 0;
    /// Shows the window modal to the whole program and returns once it has been
    /// unloaded; events, timer ticks among them, go on being handled meanwhile.
    virtual void showModal() = 0;
    /// Paints the window now, without waiting for the event loop; where the window
    /// system shows a new window only once a window manager has framed it, waits
    /// for that first (a second at most).
    virtual void refresh() = 0;
    /// Brings the window to the front and puts the keyboard focus into its first
    /// control in the tab order.
    virtual void setFocus() = 0;
    /// Destroys the window on the screen together with its controls, and ends a
    /// modal show of it. The object stays valid but does nothing more. Safe to
    /// call from a handler of one of the window's own controls.
    virtual void unload() = 0;
    virtual bool isLoaded() const = 0;
    /// Called when the user closes the window in a way of the platform's own
    /// (its close button, Alt+F4, Escape on a modal window). Without a handler,
    /// the window is unloaded.
    virtual void setCloseHandler(Handler handler) = 0;
    /// Called when the window system has changed the outer size of the shown
    /// window on its own: a window manager that adds its frame only once the
    /// window is shown makes the window larger than it read before. Platforms
    /// that know the frame from the window's creation never call it.
    virtual void setFrameChangeHandler(Handler handler) = 0;

    /// Tells a screen reader a short text, without moving the focus or showing
    /// anything, once the event being handled is done: a later call before then
    /// replaces it, so that a screen reader hears one text at most for one key.
    virtual void announce(std::u16string_view text) = 0;
    /// Whether a text announced now would reach a screen reader, so that a caller
    /// need not make one for no one; a platform that cannot tell answers true.
    virtual bool isScreenReaderListening() const { return true; }

    /// The window's controls, timers and menus, made through it.
    virtual WindowControls &controls() = 0;
};

} // namespace quendral::platform
