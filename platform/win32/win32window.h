#pragma once

#include "platform/twipsvalue.h"
#include "platform/window.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace quendral::platform::win32 {

class Win32Announcement;
class Win32Platform;
class Win32WindowControls;

/// A top-level window of the Win32 API, its controls its child windows.
///
/// Its window class is "Quendral." followed by the window's name, so that tools
/// from outside find it by class. The controls lie in the client area, below the
/// menu bar if there is one; the later a control is added, the higher it stands,
/// while the Tab key goes through the controls that take the focus in the order
/// in which they were added. Escape on a modal window counts as closing it.
///
/// Until it is first shown, the window is only noted where it goes: it is placed
/// there once, as it is shown, since under Wine each move of a top-level window is
/// a round trip to the Wine server and the X server (the splash window alone is
/// fitted to its picture and centred with four moves).
///
/// The window object may not be destroyed from a handler of its own controls;
/// unload() may, and leaves the object inert.
class Win32Window : public Window
{
public:
    Win32Window(const WindowSettings &settings, Win32Platform &platform);
    ~Win32Window() override;

    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    /// The window object of a top-level window of the program, or nullptr for any
    /// other window.
    static Win32Window *fromHandle(HWND handle);

    float left() const override;
    void setLeft(float left) override;
    float top() const override;
    void setTop(float top) override;
    float width() const override;
    void setWidth(float width) override;
    float height() const override;
    void setHeight(float height) override;

    bool isVisible() const override;
    void setVisible(bool visible) override;
    void show() override;
    /// Disables every other window of the program, shows this one and handles
    /// messages until it is unloaded.
    void showModal() override;
    void refresh() override;
    void setFocus() override;
    void unload() override;
    bool isLoaded() const override { return m_loaded; }
    void setCloseHandler(Handler handler) override { m_closeHandler = std::move(handler); }
    /// The frame is the window's own from its creation: never called.
    void setFrameChangeHandler(Handler) override { }
    /// EVENT_SYSTEM_ALERT of a static control that holds the text (Win32Announcement).
    void announce(std::u16string_view text) override;

    WindowControls &controls() override;

    /// The window handle; nullptr once unloaded.
    HWND handle() const { return m_handle; }

    /// Moves the keyboard focus to the next control that takes it (the one
    /// before with backwards), as the Tab key does.
    void focusNext(bool backwards);
    /// What Escape does: closes a modal window. False on other windows, which
    /// leave the key to their controls.
    bool escapePressed();

private:
    static LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool setCursor(LPARAM lParam) const;
    void activated(WPARAM wParam);
    void closeRequested();
    void forgetControls();
    void setClientSize(int width, int height);
    void setBounds(int left, int top, int width, int height);
    /// The outer size, where the window is.
    void resize(int width, int height);
    /// Puts the window where it was noted to go, before it is first shown.
    void placeAsNoted();
    /// The system moved or resized the window before it was first shown.
    void notePlacedBySystem(const WINDOWPOS &position);
    /// The client area, measured by the system, that the window has or, not yet
    /// placed, will have where it was noted to go.
    RECT clientRect() const;
    void dpiChanged(int dotsPerInchX, int dotsPerInchY, const RECT &suggested);
    RECT bounds() const;
    HWND firstFocusable() const;

    Win32Platform &m_platform;
    /// The scale of the screen that the window is on; its controls share it.
    ScreenScale m_scale;
    /// The message font at the window's dots per inch, when they are not the
    /// system's; nullptr while the platform's font serves.
    HFONT m_font = nullptr;
    HWND m_handle = nullptr;
    bool m_loaded = true;
    bool m_modal = false;
    bool m_busyPointer = false;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    float m_clientWidthTwips = 0;
    float m_clientHeightTwips = 0;
    Handler m_closeHandler;
    HWND m_lastFocus = nullptr;
    std::vector<HWND> m_disabledByModal;
    TwipsValue m_left;
    TwipsValue m_top;
    TwipsValue m_width;
    TwipsValue m_height;
    /// Where the window goes, in pixels on the screen, until it is first shown.
    std::optional<RECT> m_unplacedBounds;
    std::unique_ptr<Win32WindowControls> m_controls;
    std::unique_ptr<Win32Announcement> m_announcement;
};

} // namespace quendral::platform::win32
