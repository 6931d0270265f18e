#pragma once

#include "platform/win32/widetext_p.h"
#include "platform/win32/win32controls.h"
#include "platform/win32/win32window.h"
#include "recordingwin32platform.h"
#include "shared/windowdriver.h"
#include "support/win32windows.h"
#include "support/wordlistfiles.h"
#include "ui/frmmain.h"
#include "ui/frmstartup.h"
#include "ui/layout.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace quendral::testing {

/// A new, empty directory under the system's temporary directory, removed with
/// everything in it when the object goes.
class TemporaryDirectory
{
public:
    /// The directory's name begins with namePart, which may hold any character.
    explicit TemporaryDirectory(std::u16string_view namePart)
    {
        static int made = 0;
        std::u16string name(namePart);
        name.append(u"-").append(widened(std::to_string(GetCurrentProcessId())));
        name.append(u"-").append(widened(std::to_string(++made)));
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_path);
    }

    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    static std::u16string widened(const std::string &ascii) { return {ascii.begin(), ascii.end()}; }

    std::filesystem::path m_path;
};

/// The window driver on the Win32 backend: the main window of the start-up on a
/// RecordingWin32Platform, its keystrokes sent to the edit control as the
/// messages that the keyboard gives it (WM_CHAR, and for Ctrl+A and Ctrl+V what
/// those keys do: EM_SETSEL and WM_PASTE), its highlight read with LB_GETCURSEL
/// and LB_GETTEXT.
class Win32WindowDriver : public WindowDriver
{
public:
    explicit Win32WindowDriver(std::u16string_view directoryName = u"quendral-test")
        : m_directory(directoryName)
        , m_platform(GetModuleHandleW(nullptr), m_directory.path())
    {
    }

    bool load(const Terms &ah, const Terms &iq, const Terms &rz) override
    {
        return writeWordLists(m_directory.path(), ah, iq, rz) && m_frmMain.load();
    }

    void type(std::u16string_view characters) override
    {
        for (const char16_t character : characters) {
            SendMessageW(control("txtMain"), WM_CHAR, character, 1);
        }
    }

    void pressBackspace() override { SendMessageW(control("txtMain"), WM_CHAR, VK_BACK, 1); }

    void selectAll() override { SendMessageW(control("txtMain"), EM_SETSEL, 0, -1); }

    void paste(std::u16string_view text) override
    {
        HWND edit = control("txtMain");
        if (!OpenClipboard(edit)) {
            return;
        }
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            auto *characters = static_cast<wchar_t *>(GlobalLock(memory));
            std::copy(text.begin(), text.end(), characters);
            characters[text.size()] = L'\0';
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
        }
        CloseClipboard();
        SendMessageW(edit, WM_PASTE, 0, 0);
    }

    /// The messages of the key as the keyboard gives them: WM_KEYDOWN, and for
    /// Enter and Escape the WM_CHAR that TranslateMessage makes of it.
    void moveFocusTo(std::string_view name) override { SetFocus(control(name)); }

    void press(platform::EntryKey key) override
    {
        HWND edit = control("txtMain");
        switch (key) {
        case platform::EntryKey::Up:
            SendMessageW(edit, WM_KEYDOWN, VK_UP, 1);
            break;
        case platform::EntryKey::Down:
            SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 1);
            break;
        case platform::EntryKey::PageUp:
            SendMessageW(edit, WM_KEYDOWN, VK_PRIOR, 1);
            break;
        case platform::EntryKey::PageDown:
            SendMessageW(edit, WM_KEYDOWN, VK_NEXT, 1);
            break;
        case platform::EntryKey::Enter:
            SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
            SendMessageW(edit, WM_CHAR, '\r', 1);
            break;
        case platform::EntryKey::Escape:
            SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
            SendMessageW(edit, WM_CHAR, 0x1B, 1);
            break;
        case platform::EntryKey::Copy:
            SendMessageW(edit, WM_CHAR, 0x03, 1);
            break;
        }
    }

    void clickSuggestion(int row) override
    {
        HWND popup = control("lstSuggestions");
        RECT entry{};
        if (!IsWindowVisible(popup)
            || SendMessageW(popup, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&entry))
                == LB_ERR) {
            return;
        }
        const LPARAM centre = MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
        SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageW(popup, WM_LBUTTONUP, 0, centre);
    }

    std::u16string suggestions() const override
    {
        HWND popup = control("lstSuggestions");
        if (!IsWindowVisible(popup)) {
            return {};
        }
        const auto highlighted = SendMessageW(popup, LB_GETCURSEL, 0, 0);
        std::u16string shown;
        for (LRESULT row = 0; row < SendMessageW(popup, LB_GETCOUNT, 0, 0); ++row) {
            const auto length = SendMessageW(popup, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
            std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
            SendMessageW(popup, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
            const std::u16string entry = platform::win32::fromWide(text);
            shown += (row == 0 ? u"" : u" | ") + (row == highlighted ? u"[" + entry + u"]" : entry);
        }
        return shown;
    }

    std::u16string entryText() const override { return platform::win32::windowText(control("txtMain")); }

    std::u16string shownInDisplayArea() const override
    {
        std::u16string shown;
        for (const std::string_view name : {"Label2", "lstMain", "lstAH", "lstIQ", "lstRZ"}) {
            if (isSeen(control(name))) {
                shown += (shown.empty() ? u"" : u", ") + std::u16string(name.begin(), name.end());
            }
        }
        return shown;
    }

    std::u16string highlightedTerm(std::string_view list) const override
    {
        HWND box = control(list);
        const auto index = static_cast<WPARAM>(SendMessageW(box, LB_GETCURSEL, 0, 0));
        const auto length = SendMessageW(box, LB_GETTEXTLEN, index, 0);
        if (length == LB_ERR) {
            return {};
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(box, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return platform::win32::fromWide(text);
    }

    bool isHighlightInView(std::string_view list) const override
    {
        HWND box = control(list);
        const auto index = SendMessageW(box, LB_GETCURSEL, 0, 0);
        RECT item{};
        RECT client{};
        RECT overlap{};
        return index != LB_ERR
            && SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != LB_ERR
            && GetClientRect(box, &client) && IntersectRect(&overlap, &item, &client);
    }

    int highlightedIndex(std::string_view list) const override
    {
        const auto index = SendMessageW(control(list), LB_GETCURSEL, 0, 0);
        return index == LB_ERR ? -1 : static_cast<int>(index);
    }

    EntriesInView entriesInView(std::string_view list) const override
    {
        HWND box = control(list);
        const auto count = SendMessageW(box, LB_GETCOUNT, 0, 0);
        const auto rowPixels = SendMessageW(box, LB_GETITEMHEIGHT, 0, 0);
        RECT client{};
        if (count <= 0 || rowPixels <= 0 || !GetClientRect(box, &client)) {
            return {};
        }
        const auto first = static_cast<int>(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
        const int wholeRows = static_cast<int>(client.bottom / rowPixels);
        return {first, std::min(static_cast<int>(count) - 1, first + wholeRows - 1)};
    }

    bool isInTheDisplaySlot(std::string_view name) const override
    {
        HWND shown = control(name);
        HWND lstMain = control("lstMain");
        RECT shownRect{};
        RECT slot{};
        return shown && lstMain && GetWindowRect(shown, &shownRect) && GetWindowRect(lstMain, &slot)
            && EqualRect(&shownRect, &slot);
    }

    const ui::FrmMain &frmMain() const override { return m_frmMain; }

    std::u16string clipboardText() const override { return testing::clipboardText(); }

    /// Handles the messages posted meanwhile, the one that brings the
    /// announcement among them.
    std::u16string lastAnnouncement() override
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        HWND announcement = findAnnouncement(mainWindow());
        return announcement ? platform::win32::windowText(announcement) : std::u16string();
    }

    RecordingWin32Platform &platform() { return m_platform; }

    /// The main window while it is loaded, or nullptr.
    platform::win32::Win32Window *window() const
    {
        return dynamic_cast<platform::win32::Win32Window *>(m_frmMain.window());
    }

    /// The window handle of the main window while it is loaded, or nullptr.
    HWND mainWindow() const { return window() ? window()->handle() : nullptr; }

    /// The window handle of a control of the main window by its name, or nullptr:
    /// found from outside by its class and its text, which for the list boxes and
    /// the pictures is the name that a screen reader reads.
    HWND control(std::string_view name) const
    {
        namespace names = ui::layout::accessibleNames;
        struct Control
        {
            std::string_view name;
            std::wstring_view baseClass;
            std::optional<std::u16string_view> text;
        };
        static constexpr std::array<Control, 9> controls{{
            {"txtMain", L"Edit", std::nullopt},
            // The list of the display slot, which shows no terms, has no name.
            {"lstMain", L"ListBox", u""},
            {"lstAH", L"ListBox", names::listAH},
            {"lstIQ", L"ListBox", names::listIQ},
            {"lstRZ", L"ListBox", names::listRZ},
            {"lstSuggestions", L"ListBox", names::suggestions},
            {"Label2", L"Static", ui::layout::main::label2Caption},
            {"Image1", L"Quendral.Picture", names::firstSponsorBanner},
            {"Image2", L"Quendral.Picture", names::secondSponsorBanner},
        }};
        const auto known = std::find_if(controls.begin(), controls.end(),
                                        [name](const Control &control) { return control.name == name; });
        return known != controls.end() ? findControl(mainWindow(), known->baseClass, known->text) : nullptr;
    }

    std::u16string focusedControl() const override
    {
        HWND focused = GetFocus();
        for (const std::string_view name : {"txtMain", "lstMain", "lstAH", "lstIQ", "lstRZ", "lstSuggestions"}) {
            if (focused && control(name) == focused) {
                return std::u16string(name.begin(), name.end());
            }
        }
        return {};
    }

private:
    /// Visible, and within the client area of its window.
    static bool isSeen(HWND control)
    {
        return control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0 && liesInParentClientArea(control);
    }

    TemporaryDirectory m_directory;
    RecordingWin32Platform m_platform;
    ui::FrmStartUp m_frmStartUp{m_platform};
    ui::FrmMain m_frmMain{m_platform, m_frmStartUp};
};

} // namespace quendral::testing
