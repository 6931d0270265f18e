#include "platform/win32/win32controls.h"

#include "platform/win32/widetext.h"
#include "platform/win32/win32platform.h"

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

Win32TextBox::Win32TextBox(HWND handle, const ScreenScale &scale, const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_platform(platform)
{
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
}

void Win32TextBox::setMaxLength(int length)
{
    if (m_handle) {
        SendMessageW(m_handle, EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
    }
}

void Win32TextBox::notified(WORD code)
{
    if (code == EN_CHANGE) {
        m_platform.runHandler(m_changeHandler);
    }
}

std::u16string Win32Label::caption() const
{
    return windowText(m_handle);
}

Win32PushButton::Win32PushButton(HWND handle, const ScreenScale &scale, const Win32Platform &platform)
    : Win32Control(handle, scale)
    , m_platform(platform)
{
}

std::u16string Win32PushButton::caption() const
{
    return windowText(m_handle);
}

void Win32PushButton::notified(WORD code)
{
    if (code == BN_CLICKED) {
        m_platform.runHandler(m_clickHandler);
    }
}

Win32Timer::Win32Timer(int interval, const Win32Platform &platform)
    : m_interval(interval)
    , m_platform(platform)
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

void Win32Menu::addSeparator()
{
    AppendMenuW(m_popup, MF_SEPARATOR, 0, nullptr);
}

} // namespace quendral::platform::win32
