#include "core/termcodec.h"
#include "core/termlist.h"
#include "platform/win32/win32listbox.h"
#include "shared/lookupscenarios.h"
#include "shared/suggestionscenarios.h"
#include "ui/layout.h"
#include "ui/placement.h"
#include "ui/weblinks.h"
#include "win32test.h"
#include "win32windowdriver.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace quendral;
namespace scenarios = testing::scenarios;

// What the Win32 backend does of its own: window frames and menus, owner-data
// list boxes, the modal About window and its message loop, picture clicks, twips.

namespace {

std::u16string widened(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

std::u16string joined(const std::vector<std::u16string> &parts, std::u16string_view separator)
{
    std::u16string text;
    for (const std::u16string &part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

std::u16string menuText(HMENU menu, UINT position)
{
    std::array<wchar_t, 128> text{};
    GetMenuStringW(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
    return platform::win32::fromWide(text.data());
}

/// The menu bar and its drop-down menus as "caption: item | item", a separator as "-".
std::u16string menusOf(HWND window)
{
    HMENU bar = GetMenu(window);
    std::vector<std::u16string> menus;
    for (int menu = 0; menu < GetMenuItemCount(bar); ++menu) {
        HMENU dropDown = GetSubMenu(bar, menu);
        std::vector<std::u16string> items;
        for (int item = 0; item < GetMenuItemCount(dropDown); ++item) {
            const bool separator = (GetMenuState(dropDown, static_cast<UINT>(item), MF_BYPOSITION) & MF_SEPARATOR) != 0;
            items.push_back(separator ? u"-" : menuText(dropDown, static_cast<UINT>(item)));
        }
        menus.push_back(menuText(bar, static_cast<UINT>(menu)) + u": " + joined(items, u" | "));
    }
    return joined(menus, u"; ");
}

std::u16string framingOf(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    std::vector<std::u16string> parts;
    const auto flags = std::to_array<std::pair<DWORD, std::u16string_view>>({{WS_CAPTION, u"caption"},
                                                                             {WS_SYSMENU, u"system menu"},
                                                                             {WS_MINIMIZEBOX, u"minimise box"},
                                                                             {WS_MAXIMIZEBOX, u"maximise box"},
                                                                             {WS_THICKFRAME, u"sizing frame"}});
    for (const auto &[flag, name] : flags) {
        if ((style & flag) == flag) {
            parts.emplace_back(name);
        }
    }
    return joined(parts, u", ");
}

TEST_CASE("theMainWindowKeepsItsClientAreaBelowTheMenuBar")
{
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                    "the main window loads");
    HWND window = driver.window()->handle();
    const auto &scale = driver.platform().scale();
    RECT client{};
    GetClientRect(window, &client);
    CHECK_EQ(static_cast<int>(client.right), scale.x.toPixels(ui::layout::main::clientWidth));
    CHECK_EQ(static_cast<int>(client.bottom), scale.y.toPixels(ui::layout::main::clientHeight));
    CHECK_EQ(framingOf(window), u"caption, system menu, minimise box");
    CHECK_EQ(menusOf(window), u"&Menu: Check for &Updates | &About | - | E&xit");
    CHECK_EQ(driver.focusedControl(), u"txtMain");
}

TEST_CASE("theTermListsAreOwnerData")
{
    struct Row
    {
        std::string_view name;
        std::string_view list;
        std::size_t entries;
        WPARAM index;
        std::u16string_view text;
    };
    const auto rows = std::to_array<Row>({
        {"a-h list", "lstAH", scenarios::ahTerms().size(), 2, u"bursa 1"},
        {"i-q list with an accented term", "lstIQ", scenarios::iqTerms().size(), 3, u"M\u00e9ni\u00e8re's disease"},
        {"r-z list", "lstRZ", scenarios::rzTerms().size(), 4, u"tendon"},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            HWND list = driver.control(row.list);
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE));
            const DWORD dataStyles = LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_HASSTRINGS;
            CHECK_EQ(style & dataStyles, static_cast<DWORD>(LBS_NODATA | LBS_OWNERDRAWFIXED));
            CHECK_EQ(static_cast<std::size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0)), row.entries);
            std::array<wchar_t, 64> text{};
            SendMessageW(list, LB_GETTEXT, row.index, reinterpret_cast<LPARAM>(text.data()));
            CHECK_EQ(platform::win32::fromWide(text.data()), row.text);
        }
    }
}

/// What a test does while the About window is up, from inside its modal loop; set
/// only while "&About" runs.
const std::function<void()> *whileAboutIsUp = nullptr;

VOID CALLBACK aboutIsUp(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (whileAboutIsUp) {
        (*whileAboutIsUp)();
    }
}

std::u16string sizeOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return widened(std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top));
}

TEST_CASE("aboutIsModalUntilItsWayBack")
{
    struct Row
    {
        std::string_view name;
        std::function<void(HWND about, HWND ok)> leave;
    };
    const auto rows = std::to_array<Row>({
        {"OK", [](HWND, HWND ok) { SendMessageW(ok, BM_CLICK, 0, 0); }},
        {"Escape", [](HWND, HWND ok) { PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 0); }},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            HWND main = driver.window()->handle();
            std::u16string seenWhileUp = u"About never came up";
            const std::function<void()> visit = [&] {
                HWND about = FindWindowW(L"Quendral.frmAbout", nullptr);
                const auto *aboutWindow = platform::win32::Win32Window::fromHandle(about);
                if (!aboutWindow || !IsWindowVisible(about)) {
                    return;
                }
                seenWhileUp = u"About " + sizeOf(about) + (IsWindowVisible(main) ? u", main shown" : u", main hidden")
                    + (IsWindowEnabled(main) ? u" and enabled" : u" and disabled");
                row.leave(about, testing::findControl(about, L"Button", ui::layout::about::command1Caption));
            };
            whileAboutIsUp = &visit;
            SetTimer(nullptr, 0, 0, &aboutIsUp);
            const UINT mnuAbout = testing::menuCommand(main, ui::layout::main::mnuAboutCaption);
            SendMessageW(main, WM_COMMAND, MAKEWPARAM(mnuAbout, 0), 0);
            whileAboutIsUp = nullptr;

            const auto &scale = driver.platform().scale();
            const std::u16string pictureSize = widened(
                std::to_string(scale.x.toPixels(ui::layout::about::image1.width)) + " x "
                + std::to_string(scale.y.toPixels(ui::layout::about::image1.height)));
            CHECK_EQ(seenWhileUp, u"About " + pictureSize + u", main hidden and disabled");
            const bool aboutGone = FindWindowW(L"Quendral.frmAbout", nullptr) == nullptr;
            CHECK_EQ(std::u16string(aboutGone ? u"About gone" : u"About still there")
                         + (IsWindowVisible(main) ? u", main shown" : u", main hidden")
                         + (IsWindowEnabled(main) ? u" and enabled" : u" and disabled"),
                     std::u16string(u"About gone, main shown and enabled"));
            CHECK_EQ(driver.focusedControl(), u"txtMain");
        }
    }
}

/// What a test does while a modal window is up, from inside its modal loop, until
/// it gives true; set only while the menu command runs.
const std::function<bool()> *whileModalIsUp = nullptr;

VOID CALLBACK modalIsUp(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!whileModalIsUp || (*whileModalIsUp)()) {
        KillTimer(nullptr, timer);
    }
}

BOOL CALLBACK noteMessageBox(HWND window, LPARAM found)
{
    std::array<wchar_t, 16> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    if (std::wstring_view(name.data()) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

/// The message box of this thread that is on the screen, or nullptr.
HWND shownMessageBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &noteMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// A key pressed and released on the keyboard: it goes to whichever window has
/// the focus.
void pressKey(WORD key)
{
    std::array<INPUT, 2> inputs{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = key;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

/// Handles the messages of this thread, as the program's loop does, until the
/// condition holds or five seconds have passed; false then.
bool handleMessagesUntil(const std::function<bool()> &condition)
{
    constexpr DWORD patience = 5000;
    constexpr DWORD slice = 10;
    const DWORD started = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - started > patience) {
            return false;
        }
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, slice, QS_ALLINPUT);
    }
    return true;
}

TEST_CASE("theEntryBoxTakesTheKeysAfterAModalWindow")
{
    struct Row
    {
        std::string_view name;
        std::u16string_view menuItem;
        std::function<HWND()> shownModal;
        std::function<void(HWND modal)> leave;
        std::u16string_view ownerWhileUp;
    };
    const std::vector<Row> rows = {
        {"update failure message", ui::layout::main::mnuUpdatesCaption, &shownMessageBox,
         [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }, u"the main window, disabled"},
        {"About", ui::layout::main::mnuAboutCaption,
         [] {
             HWND about = FindWindowW(L"Quendral.frmAbout", nullptr);
             return about && IsWindowVisible(about) ? about : nullptr;
         },
         [](HWND about) {
             SendMessageW(testing::findControl(about, L"Button", ui::layout::about::command1Caption), BM_CLICK, 0, 0);
         },
         u"none"},
    };
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            driver.platform().setLaunchSucceeds(false);
            driver.platform().setMessageBoxesShown(true);
            HWND main = driver.window()->handle();
            std::u16string ownerWhileUp = u"never came up";
            const std::function<bool()> visit = [&] {
                HWND modal = row.shownModal();
                if (!modal) {
                    return false;
                }
                HWND owner = GetWindow(modal, GW_OWNER);
                ownerWhileUp = owner == main ? u"the main window" : owner ? u"another window" : u"none";
                if (owner) {
                    ownerWhileUp += IsWindowEnabled(owner) ? u", enabled" : u", disabled";
                }
                row.leave(modal);
                return true;
            };
            whileModalIsUp = &visit;
            constexpr UINT lookAgainMilliseconds = 10;
            SetTimer(nullptr, 0, lookAgainMilliseconds, &modalIsUp);
            SendMessageW(main, WM_COMMAND, MAKEWPARAM(testing::menuCommand(main, row.menuItem), 0), 0);
            whileModalIsUp = nullptr;

            CHECK_EQ(ownerWhileUp, row.ownerWhileUp);
            CHECK_EQ(driver.focusedControl(), u"txtMain");
            pressKey('Q');
            handleMessagesUntil([&] { return !driver.entryText().empty(); });
            CHECK_EQ(driver.entryText(), u"q");
        }
    }
}

/// A rectangle's size as "width x height".
std::u16string sizeText(int width, int height)
{
    return widened(std::to_string(width) + " x " + std::to_string(height));
}

std::u16string clientSizeOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return sizeText(client.right, client.bottom);
}

/// The visible controls whose right edge lies beyond the right edge of the
/// client area, each as "class: right edge > client width".
std::u16string controlsBeyondTheClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    std::vector<std::u16string> beyond;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&rect), 2);
        if (IsWindowVisible(child) && rect.top < client.bottom && rect.right > client.right) {
            std::array<wchar_t, 64> name{};
            RealGetWindowClassW(child, name.data(), static_cast<UINT>(name.size()));
            beyond.push_back(platform::win32::fromWide(name.data()) + u": " + widened(std::to_string(rect.right))
                             + u" > " + widened(std::to_string(client.right)));
        }
    }
    return joined(beyond, u", ");
}

TEST_CASE("theLayoutFollowsTheDotsPerInchOfItsScreen")
{
    struct Row
    {
        std::string_view name;
        int dotsPerInch;
    };
    const std::vector<Row> rows = {
        {"a quarter more", 120},
        {"half as many again", 144},
        {"twice as many", 192},
        {"back to the system's", 0},
    };
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            HWND main = driver.window()->handle();
            const auto systemScale = driver.platform().scale();
            const int systemDotsPerInch = static_cast<int>(std::lround(1440 / systemScale.x.twipsPerPixel));
            HWND entry = driver.control("txtMain");
            HWND list = driver.control("lstAH");
            const auto systemRowHeight = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
            driver.type(u"b");
            // The announcement of the term found, which a screen reader reads and
            // nobody may see.
            REQUIRE(handleMessagesUntil([&] { return testing::findAnnouncement(main) != nullptr; }));

            // GIVEN the window moved to a screen of other dots per inch (and, in the
            // last row, back), WHEN the system tells it, THEN the layout in twips
            // holds at the new scale.
            const int dotsPerInch = row.dotsPerInch > 0 ? row.dotsPerInch : systemDotsPerInch;
            RECT suggested{};
            GetWindowRect(main, &suggested);
            OffsetRect(&suggested, 10, 10);
            if (row.dotsPerInch == 0) {
                SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
            }
            SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dotsPerInch, dotsPerInch),
                         reinterpret_cast<LPARAM>(&suggested));

            const auto scale = platform::TwipsScale::fromDotsPerInch(dotsPerInch);
            const auto pixels = [&](float twips) { return scale.toPixels(twips); };
            CHECK_EQ(clientSizeOf(main),
                     sizeText(pixels(ui::layout::main::clientWidth), pixels(ui::layout::main::clientHeight)));
            // As wide as the layout makes it, 7095 twips, but never wider than the
            // client area: its right border stays in view.
            const int clientWidth = pixels(ui::layout::main::clientWidth);
            CHECK_EQ(sizeOf(entry), sizeText(std::min(pixels(7095), clientWidth), pixels(285)));
            CHECK_EQ(controlsBeyondTheClientArea(main), std::u16string());
            CHECK_MESSAGE(testing::liesBelowParentClientArea(testing::findAnnouncement(main)),
                          "the announcement lies below the client area");
            RECT placed{};
            GetWindowRect(main, &placed);
            CHECK_EQ(sizeText(static_cast<int>(placed.left), static_cast<int>(placed.top)),
                     sizeText(static_cast<int>(suggested.left), static_cast<int>(suggested.top)));
            constexpr int bannerWidth = 468;
            constexpr int bannerHeight = 65;
            constexpr int borders = 4;
            CHECK_EQ(sizeOf(driver.control("Image1")),
                     sizeText(pixels(bannerWidth * 15) + borders, pixels(bannerHeight * 15) + borders));
            // The list shown in the display slot, its rows as high as the new font's.
            CHECK_EQ(sizeOf(list), sizeText(std::min(pixels(7095), clientWidth), pixels(2205)));
            const auto rowHeight = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
            CHECK_MESSAGE((row.dotsPerInch == 0 ? rowHeight == systemRowHeight
                                                : rowHeight * systemDotsPerInch > systemRowHeight * (dotsPerInch - 24)),
                          "the rows are as high as the font at these dots per inch");
            CHECK_EQ(driver.highlightedTerm("lstAH"), u"bursa 1");
        }
    }
}

TEST_CASE("aControlCutShortAtTheClientAreaReadsBackAsWritten")
{
    testing::TemporaryDirectory directory(u"quendral-clamp");
    testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
    platform::WindowSettings settings;
    settings.clientWidth = ui::layout::main::clientWidth;
    settings.clientHeight = ui::layout::main::clientHeight;
    const auto window = platform.createWindow(settings);
    platform::TextBox &box = window->controls().addTextBox("txtMain", ui::layout::main::txtMain, {});
    HWND handle = testing::findControl(dynamic_cast<platform::win32::Win32Window &>(*window).handle(), L"Edit");
    const auto scale = platform.scale().x;
    const int clientWidth = scale.toPixels(ui::layout::main::clientWidth);

    // GIVEN a box wider than the client area, THEN it ends at the client area's
    // right edge, and its width reads back as the layout wrote it.
    CHECK_EQ(sizeOf(handle), sizeText(clientWidth, scale.toPixels(285)));
    CHECK_EQ(box.width(), ui::layout::main::txtMain.width);
    // WHEN it moves to the right, THEN it is cut shorter; moved back, it is as wide as before.
    box.setLeft(1500);
    CHECK_EQ(sizeOf(handle), sizeText(clientWidth - scale.toPixels(1500), scale.toPixels(285)));
    CHECK_EQ(box.width(), ui::layout::main::txtMain.width);
    box.setLeft(0);
    box.setWidth(3000);
    CHECK_EQ(sizeOf(handle), sizeText(scale.toPixels(3000), scale.toPixels(285)));
    CHECK_EQ(box.width(), 3000);
}

TEST_CASE("aFittedWindowKeepsItsPictureSizeOnAnotherScreen")
{
    testing::TemporaryDirectory directory(u"quendral-dpi");
    testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
    platform::WindowSettings settings;
    settings.border = platform::WindowSettings::Border::None;
    const auto window = platform.createWindow(settings);
    const platform::PictureSettings product{
        .picture = platform::PictureId::Product, .border = false, .visible = true, .accessibleName = u"picture"};
    platform::Picture &picture = window->controls().addPicture("Image1", {0, 0, 0, 0}, product);
    window->setWidth(picture.width());
    window->setHeight(picture.height());

    constexpr int dotsPerInch = 144;
    HWND handle = dynamic_cast<platform::win32::Win32Window &>(*window).handle();
    RECT suggested{};
    GetWindowRect(handle, &suggested);
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(dotsPerInch, dotsPerInch), reinterpret_cast<LPARAM>(&suggested));

    const auto scale = platform::TwipsScale::fromDotsPerInch(dotsPerInch);
    const std::u16string pictureSize = sizeText(scale.toPixels(250 * 15), scale.toPixels(150 * 15));
    CHECK_EQ(sizeOf(handle), pictureSize);
    CHECK_EQ(window->width(), picture.width());
}

TEST_CASE("aProgramDirectoryOutsideTheAnsiCodePageIsRead")
{
    testing::Win32WindowDriver driver(u"quendral-\u03a9\u03bc\u03ad\u03b3\u03b1-\u533b\u5b66");
    CHECK_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                  "the main window loads");
    CHECK_EQ(joined(driver.platform().messages(), u"\n"), std::u16string());
    CHECK_EQ(static_cast<std::size_t>(SendMessageW(driver.control("lstAH"), LB_GETCOUNT, 0, 0)),
             scenarios::ahTerms().size());
}

LPARAM at(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

TEST_CASE("aBannerOpensItsPageOncePerClick")
{
    constexpr int inside = 10;
    constexpr int outside = -5;
    struct Press
    {
        UINT message;
        int x;
    };
    struct Row
    {
        std::string_view name;
        std::vector<Press> presses;
        int pagesOpened;
    };
    const auto rows = std::to_array<Row>({
        {"click", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}, 1},
        {"double click",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_LBUTTONDBLCLK, inside}, {WM_LBUTTONUP, inside}},
         1},
        {"two clicks",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}},
         2},
        {"released outside", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, outside}}, 0},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            HWND banner = driver.control("Image1");
            for (const Press &press : row.presses) {
                const WPARAM buttons = press.message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
                SendMessageW(banner, press.message, buttons, at(press.x, inside));
            }
            std::vector<std::u16string> opened;
            for (const std::string &address : driver.platform().openedAddresses()) {
                opened.push_back(widened(address));
            }
            std::vector<std::u16string> expected(static_cast<std::size_t>(row.pagesOpened),
                                                 widened(ui::weblinks::firstSponsorPage()));
            CHECK_EQ(joined(opened, u", "), joined(expected, u", "));
        }
    }
}

TEST_CASE("aPictureTakesTheSizeOfItsPicture")
{
    struct Row
    {
        std::string_view name;
        platform::PictureId picture;
        bool border;
        int width;
        int height;
    };
    constexpr int borders = 4;
    const auto rows = std::to_array<Row>({
        {"product picture", platform::PictureId::Product, false, 250, 150},
        {"banner with its border", platform::PictureId::SecondSponsorBanner, true, 468 + borders, 65 + borders},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::TemporaryDirectory directory(u"quendral-picture");
            testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
            const auto window = platform.createWindow({});
            const platform::PictureSettings settings{
                .picture = row.picture, .border = row.border, .visible = true, .accessibleName = u"picture"};
            const platform::Picture &picture = window->controls().addPicture("picture", {0, 0, 0, 0}, settings);
            const auto &scale = platform.scale();
            CHECK_EQ(scale.x.toPixels(picture.width()), scale.x.toPixels(static_cast<float>(row.width) * 15));
            CHECK_EQ(scale.y.toPixels(picture.height()), scale.y.toPixels(static_cast<float>(row.height) * 15));
        }
    }
}

TEST_CASE("twipsReadBackAsWritten")
{
    struct Row
    {
        std::string_view name;
        float twips;
    };
    const auto rows = std::to_array<Row>({
        {"half a twip", 1234.5F},
        {"negative", -987.5F},
        {"beyond the screen", 200000},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::TemporaryDirectory directory(u"quendral-twips");
            testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
            const auto window = platform.createWindow({});
            const platform::ListBoxSettings visible{.visible = true, .accessibleName = {}};
            platform::ListBox &list = window->controls().addListBox("list", {0, 0, 1500, 1500}, visible);
            window->setLeft(row.twips);
            window->setTop(row.twips);
            list.setLeft(row.twips);
            list.setWidth(row.twips > 0 ? row.twips : -row.twips);
            CHECK_EQ(window->left(), row.twips);
            CHECK_EQ(window->top(), row.twips);
            CHECK_EQ(list.left(), row.twips);
            CHECK_EQ(list.width(), row.twips > 0 ? row.twips : -row.twips);
        }
    }

    SUBCASE("moved by the system")
    {
        testing::TemporaryDirectory directory(u"quendral-twips");
        testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
        const auto window = platform.createWindow({});
        window->setLeft(rows[0].twips);
        constexpr int movedTo = 10;
        SetWindowPos(dynamic_cast<platform::win32::Win32Window &>(*window).handle(), nullptr, movedTo, movedTo, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CHECK_EQ(window->left(), platform.scale().x.toTwips(movedTo));
    }
}

TEST_CASE("aListTakesItsTopIndexShownOrHidden")
{
    struct Row
    {
        std::string_view name;
        bool hidden;
        /// The list's new height in twips while hidden; 0 for none.
        float height;
        int topIndex;
        /// Whether the list then stands at its end, its last entry on the bottom
        /// row, rather than with topIndex at its top.
        bool atTheEnd;
    };
    constexpr int termCount = 400;
    constexpr int nearTheEnd = termCount - 2;
    const auto rows = std::to_array<Row>({
        {"shown", false, 0, 100, false},
        {"shown, near the end", false, 0, nearTheEnd, true},
        {"hidden", true, 0, 100, false},
        {"hidden, near the end", true, 0, nearTheEnd, true},
        {"made lower while hidden", true, 600, 100, false},
        {"made lower while hidden, near the end", true, 600, nearTheEnd, true},
    });
    std::string file;
    for (int term = 0; term < termCount; ++term) {
        file += core::encodeTerm("term " + std::to_string(1000 + term)) + "\r\n";
    }
    const core::TermList terms = core::TermList::fromWordList(file);
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            // GIVEN a shown list at its top, then hidden and resized if the row says so
            testing::TemporaryDirectory directory(u"quendral-listtop");
            testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
            const auto window = platform.createWindow({});
            platform::ListBox &list = window->controls().addListBox("list", {0, 0, 3000, 1500}, {});
            list.setTermList(&terms);
            window->setVisible(true);
            HWND handle = dynamic_cast<platform::win32::Win32ListBox &>(list).handle();
            if (row.hidden) {
                list.setVisible(false);
            }
            if (row.height > 0) {
                list.setHeight(row.height);
            }
            const int rowsInView = list.rowsInView();
            const int expectedTop = row.atTheEnd ? termCount - rowsInView : row.topIndex;

            // WHEN its top index is set
            list.setTopIndex(row.topIndex);

            // THEN it reads back at once, and the shown list stands there, as many
            // rows in view as it said
            CHECK_EQ(list.topIndex(), expectedTop);
            list.setVisible(true);
            CHECK_EQ(list.rowsInView(), rowsInView);
            RECT client{};
            GetClientRect(handle, &client);
            CHECK_EQ(static_cast<int>(client.bottom / SendMessageW(handle, LB_GETITEMHEIGHT, 0, 0)), rowsInView);
            CHECK_EQ(static_cast<int>(SendMessageW(handle, LB_GETTOPINDEX, 0, 0)), expectedTop);
        }
    }
}

/// A rectangle as "left, top, right, bottom".
std::u16string rectText(const RECT &rect)
{
    return widened(std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right)
                   + ", " + std::to_string(rect.bottom));
}

TEST_CASE("aWindowPlacedBeforeItIsShownIsThereOnceShown")
{
    struct Row
    {
        std::string_view name;
        bool splash;
    };
    const auto rows = std::to_array<Row>({
        {"borderless, fitted to its picture and centred", true},
        {"framed, with its client size, a menu bar and centred", false},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::TemporaryDirectory directory(u"quendral-placed");
            testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
            platform::WindowSettings settings;
            if (row.splash) {
                settings.border = platform::WindowSettings::Border::None;
            } else {
                settings.border = platform::WindowSettings::Border::FixedSingle;
                settings.clientWidth = ui::layout::main::clientWidth;
                settings.clientHeight = ui::layout::main::clientHeight;
            }
            const auto window = platform.createWindow(settings);
            if (row.splash) {
                const platform::Picture &picture = window->controls().addPicture(
                    "Image1", {0, 0, 0, 0},
                    {.picture = platform::PictureId::Product, .border = false, .visible = true, .accessibleName = {}});
                ui::fitToPicture(*window, picture);
            } else {
                window->controls().addMenu("mnuMenu", u"&Menu").addItem("mnuExit", u"E&xit");
            }
            ui::centreOnScreen(*window, platform);
            const float left = window->left();
            const float top = window->top();
            const float width = window->width();
            const float height = window->height();

            // WHEN the window is shown, THEN it stands where it was placed, and reads
            // back as written.
            window->show();
            HWND handle = dynamic_cast<platform::win32::Win32Window &>(*window).handle();
            const auto &scale = platform.scale();
            const int x = scale.x.toPixels(left);
            const int y = scale.y.toPixels(top);
            RECT placed{};
            GetWindowRect(handle, &placed);
            CHECK_EQ(rectText(placed), rectText({x, y, x + scale.x.toPixels(width), y + scale.y.toPixels(height)}));
            CHECK_EQ(window->left(), left);
            CHECK_EQ(window->top(), top);
            if (row.splash) {
                CHECK_EQ(sizeOf(handle), sizeText(scale.x.toPixels(250 * 15), scale.y.toPixels(150 * 15)));
            } else {
                CHECK_EQ(clientSizeOf(handle),
                         sizeText(scale.x.toPixels(ui::layout::main::clientWidth),
                                  scale.y.toPixels(ui::layout::main::clientHeight)));
            }
        }
    }

    SUBCASE("moved by the system before it is shown")
    {
        testing::TemporaryDirectory directory(u"quendral-placed");
        testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
        const auto window = platform.createWindow({});
        window->setWidth(3000);
        window->setHeight(1500);
        window->setLeft(1500);
        HWND handle = dynamic_cast<platform::win32::Win32Window &>(*window).handle();
        constexpr int movedTo = 10;
        SetWindowPos(handle, nullptr, movedTo, movedTo, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window->show();
        const auto &scale = platform.scale();
        RECT placed{};
        GetWindowRect(handle, &placed);
        CHECK_EQ(rectText(placed),
                 rectText({movedTo, movedTo, movedTo + scale.x.toPixels(3000), movedTo + scale.y.toPixels(1500)}));
        CHECK_EQ(window->width(), 3000);
    }
}

TEST_CASE("anAddressThatNoProgramOpensGivesFalse")
{
    testing::TemporaryDirectory directory(u"quendral-shell");
    platform::win32::Win32Platform platform(GetModuleHandleW(nullptr), directory.path());
    CHECK_MESSAGE(!platform.openWebAddress("quendral-test-no-such-scheme://www.example.com/"),
                  "the shell reports the failure");
}

std::u16string nameOf(platform::EntryKey key)
{
    switch (key) {
    case platform::EntryKey::Up:
        return u"Up";
    case platform::EntryKey::Down:
        return u"Down";
    case platform::EntryKey::PageUp:
        return u"PageUp";
    case platform::EntryKey::PageDown:
        return u"PageDown";
    case platform::EntryKey::Enter:
        return u"Enter";
    case platform::EntryKey::Escape:
        return u"Escape";
    case platform::EntryKey::Copy:
        return u"Copy";
    }
    return u"?";
}

/// Presses or releases Ctrl in the thread's own keyboard state, which GetKeyState reads.
void setControlDown(bool down)
{
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys.data());
}

void setClipboardText(std::u16string_view text)
{
    if (!OpenClipboard(nullptr)) {
        return;
    }
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto *characters = static_cast<wchar_t *>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), characters);
        characters[text.size()] = L'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

TEST_CASE("theEntryKeysReachTheKeyHandler")
{
    struct Row
    {
        std::string_view name;
        UINT message;
        WPARAM key;
        bool control;
        bool takes;
        std::u16string_view seen;
        /// What the clipboard holds afterwards, the box's text "bursa" selected.
        std::u16string_view clipboard;
    };
    const std::vector<Row> rows = {
        {"up", WM_KEYDOWN, VK_UP, false, true, u"Up", u"before"},
        {"down", WM_KEYDOWN, VK_DOWN, false, true, u"Down", u"before"},
        {"page up", WM_KEYDOWN, VK_PRIOR, false, true, u"PageUp", u"before"},
        {"page down", WM_KEYDOWN, VK_NEXT, false, true, u"PageDown", u"before"},
        {"enter", WM_KEYDOWN, VK_RETURN, false, true, u"Enter", u"before"},
        {"escape", WM_KEYDOWN, VK_ESCAPE, false, true, u"Escape", u"before"},
        {"ctrl+c taken", WM_CHAR, 0x03, true, true, u"Copy", u"before"},
        {"ctrl+c left to the box", WM_CHAR, 0x03, true, false, u"Copy", u"bursa"},
        {"ctrl+insert taken", WM_KEYDOWN, VK_INSERT, true, true, u"Copy", u"before"},
        {"ctrl+up moves in the box", WM_KEYDOWN, VK_UP, true, true, u"", u"before"},
        {"a letter", WM_CHAR, 'a', false, true, u"", u"before"},
    };
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::TemporaryDirectory directory(u"quendral-keys");
            testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
            const auto window = platform.createWindow({});
            platform::TextBox &box = window->controls().addTextBox("box", {0, 0, 3000, 285}, {});
            std::vector<std::u16string> seen;
            box.setKeyHandler([&seen, &row](platform::EntryKey key) {
                seen.push_back(nameOf(key));
                return row.takes;
            });
            box.setText(u"bursa");
            HWND edit = testing::findControl(dynamic_cast<platform::win32::Win32Window &>(*window).handle(), L"Edit");
            SendMessageW(edit, EM_SETSEL, 0, -1);
            setClipboardText(u"before");

            setControlDown(row.control);
            SendMessageW(edit, row.message, row.key, 1);
            setControlDown(false);

            CHECK_EQ(joined(seen, u", "), row.seen);
            CHECK_EQ(testing::clipboardText(), row.clipboard);
        }
    }
}

/// The window events that the program raised while it lived, as "event
/// control child", the control by its name.
struct RaisedEvents
{
    static inline std::vector<std::tuple<DWORD, HWND, LONG>> raised;

    static void CALLBACK note(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (object == OBJID_CLIENT) {
            raised.emplace_back(event, window, child);
        }
    }
};

std::u16string raisedFor(const testing::Win32WindowDriver &driver, DWORD event)
{
    std::vector<std::u16string> seen;
    for (const auto &[raised, window, child] : RaisedEvents::raised) {
        if (raised != event) {
            continue;
        }
        std::u16string name = u"?";
        for (const std::string_view control : {"lstAH", "lstIQ", "lstRZ"}) {
            if (driver.control(control) == window) {
                name = widened(control);
            }
        }
        if (window == testing::findAnnouncement(driver.mainWindow())) {
            name = u"announcement";
        }
        seen.push_back(name + u" " + widened(std::to_string(child)));
    }
    return joined(seen, u", ");
}

std::u16string accessibleName(IAccessible &accessible, LONG child)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    if (FAILED(accessible.get_accName(id, &name)) || !name) {
        return u"(none)";
    }
    std::u16string text = platform::win32::fromWide(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
    return text;
}

TEST_CASE("aScreenReaderReadsTheListsAndHearsTheHighlight")
{
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                    "the main window loads");
    RaisedEvents::raised.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &RaisedEvents::note, GetCurrentProcessId(), 0,
                                         WINEVENT_OUTOFCONTEXT);
    driver.type(u"m");
    const std::u16string told = driver.lastAnnouncement();
    UnhookWinEvent(hook);

    // The highlight and the announcement were raised, once each.
    CHECK_EQ(told, u"M\u00e9ni\u00e8re's disease");
    CHECK_EQ(raisedFor(driver, EVENT_OBJECT_SELECTION), u"lstIQ 4");
    CHECK_EQ(raisedFor(driver, EVENT_SYSTEM_ALERT), u"announcement 0");

    // The list's accessible object names every row whole and selects the highlight.
    void *object = nullptr;
    const bool served = SUCCEEDED(AccessibleObjectFromWindow(driver.control("lstIQ"), static_cast<DWORD>(OBJID_CLIENT),
                                                             IID_IAccessible, &object));
    CHECK_MESSAGE(served, "the list serves an accessible object");
    if (served) {
        auto *list = static_cast<IAccessible *>(object);
        LONG rows = 0;
        list->get_accChildCount(&rows);
        CHECK_EQ(rows, static_cast<LONG>(scenarios::iqTerms().size()));
        std::vector<std::u16string> names;
        for (LONG row = 1; row <= rows; ++row) {
            names.push_back(accessibleName(*list, row));
        }
        CHECK_EQ(joined(names, u" | "), u"ileum | kidney | liver | M\u00e9ni\u00e8re's disease | meninges");
        VARIANT selection{};
        list->get_accSelection(&selection);
        CHECK_EQ(selection.vt == VT_I4 ? selection.lVal : -1L, 4L);
        list->Release();
    }
}

TEST_CASE("theSuggestionsAreReadAsTheTermListsAre")
{
    namespace suggestions = testing::suggestions;
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(suggestions::ahTerms(), suggestions::iqTerms(), suggestions::rzTerms()),
                    "the main window loads");
    // Typed without a message handled between the keys: only the last text is told.
    driver.type(u"sirosis");
    CHECK_EQ(driver.lastAnnouncement(), u"suggestion: cirrhosis");
    void *object = nullptr;
    const bool served = SUCCEEDED(AccessibleObjectFromWindow(
        driver.control("lstSuggestions"), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &object));
    CHECK_MESSAGE(served, "the suggestions serve an accessible object");
    if (served) {
        auto *popup = static_cast<IAccessible *>(object);
        VARIANT selection{};
        popup->get_accSelection(&selection);
        const LONG selected = selection.vt == VT_I4 ? selection.lVal : 0;
        CHECK_EQ(accessibleName(*popup, selected), u"cirrhosis");
        popup->Release();
    }
}

std::u16string accessibleDescription(IAccessible &accessible)
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    if (FAILED(accessible.get_accDescription(self, &description)) || !description) {
        return u"(none)";
    }
    std::u16string text = platform::win32::fromWide(std::wstring(description, SysStringLen(description)));
    SysFreeString(description);
    return text;
}

/// What a screen reader calls a control, and its description where it has one,
/// as "name" or "name (description)".
std::u16string readNameOf(HWND control)
{
    void *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &object))) {
        return u"no accessible object";
    }
    auto *accessible = static_cast<IAccessible *>(object);
    std::u16string read = accessibleName(*accessible, CHILDID_SELF);
    const std::u16string description = accessibleDescription(*accessible);
    if (description != u"(none)") {
        read += u" (" + description + u")";
    }
    accessible->Release();
    return read;
}

TEST_CASE("aScreenReaderReadsTheNamesOfTheEntryBoxAndTheLists")
{
    testing::Win32WindowDriver driver;
    REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                    "the main window loads");
    driver.type(u"b");
    std::vector<std::u16string> read;
    for (const std::string_view control : {"txtMain", "lstMain", "lstAH", "lstIQ", "lstRZ", "lstSuggestions"}) {
        read.push_back(widened(control) + u": " + readNameOf(driver.control(control)));
    }
    // The entry box by its own name, not by the hint's label; the list in the
    // display slot, which never shows terms, by none.
    CHECK_EQ(joined(read, u"\n"),
             u"txtMain: Term (" + std::u16string(ui::layout::main::label2Caption)
                 + u")\nlstMain: (none)\nlstAH: Terms a to h\nlstIQ: Terms i to q\n"
                   u"lstRZ: Terms r to z\nlstSuggestions: Suggestions");
    // Its value is still its text, as the system's object gives it.
    void *object = nullptr;
    REQUIRE(SUCCEEDED(AccessibleObjectFromWindow(driver.control("txtMain"), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, &object)));
    auto *entry = static_cast<IAccessible *>(object);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    entry->get_accValue(self, &value);
    CHECK_EQ(value ? platform::win32::fromWide(std::wstring(value, SysStringLen(value))) : u"(none)", u"b");
    SysFreeString(value);
    entry->Release();
}

BOOL CALLBACK noteToolTip(HWND window, LPARAM found)
{
    std::array<wchar_t, 32> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    if (_wcsicmp(name.data(), TOOLTIPS_CLASSW) == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

/// The tool tip of this thread that is on the screen, or nullptr.
HWND shownToolTip()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &noteToolTip, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// A rectangle of a window's client area in twips, on the screen in pixels.
RECT onScreen(HWND window, const platform::ScreenScale &scale, platform::Rect rect)
{
    POINT origin{};
    ClientToScreen(window, &origin);
    const int left = origin.x + scale.x.toPixels(rect.left);
    const int top = origin.y + scale.y.toPixels(rect.top);
    return {left, top, left + scale.x.toPixels(rect.width), top + scale.y.toPixels(rect.height)};
}

TEST_CASE("theCopyNoteStandsClearOfTheSuggestionsUntilTheNextKey")
{
    struct Row
    {
        std::string_view name;
        std::function<void(testing::Win32WindowDriver &driver)> next;
    };
    const auto rows = std::to_array<Row>({
        {"a key that changes nothing",
         [](const testing::Win32WindowDriver &driver) {
             SendMessageW(driver.control("txtMain"), WM_KEYDOWN, VK_LEFT, 1);
         }},
        {"a change of the text", [](testing::Win32WindowDriver &driver) { driver.type(u"a"); }},
        {"the focus gone to a list", [](testing::Win32WindowDriver &driver) { driver.moveFocusTo("lstAH"); }},
        {"its time gone by",
         [](testing::Win32WindowDriver &) { handleMessagesUntil([] { return shownToolTip() == nullptr; }); }},
    });
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            driver.type(u"c");
            CHECK_EQ(shownToolTip(), nullptr);

            // GIVEN the highlighted term copied from the entry box, THEN its note
            // shows at the right end under the box, clear of where the suggestions
            // open: the box's own tool tip.
            driver.press(platform::EntryKey::Copy);
            HWND note = shownToolTip();
            REQUIRE_MESSAGE(note != nullptr, "the note is shown");
            CHECK_EQ(platform::win32::windowText(note), u"copied: caecum");
            RECT noteRect{};
            GetWindowRect(note, &noteRect);
            RECT box{};
            GetWindowRect(driver.control("txtMain"), &box);
            const RECT suggestions = onScreen(driver.window()->handle(), driver.platform().scale(),
                                              ui::layout::main::lstSuggestions);
            CHECK_EQ(sizeText(noteRect.right, noteRect.top), sizeText(box.right, box.bottom));
            RECT overlap{};
            CHECK_MESSAGE(!IntersectRect(&overlap, &noteRect, &suggestions), "the note is clear of the suggestions");
            CHECK_EQ(driver.focusedControl(), u"txtMain");

            // WHEN the next thing happens to the box, THEN the note is gone.
            row.next(driver);
            CHECK_EQ(shownToolTip(), nullptr);
        }
    }
}

TEST_CASE("aListCopiesItsHighlightedEntry")
{
    struct Row
    {
        std::string_view name;
        bool doubleClick;
        std::u16string_view copied;
    };
    const std::vector<Row> rows = {
        {"the copy shortcut in the list", false, u"caecum"},
        {"a double click on the entry below", true, u"calcium"},
    };
    for (const Row &row : rows) {
        SUBCASE(testing::rowName(row.name))
        {
            testing::Win32WindowDriver driver;
            REQUIRE_MESSAGE(driver.load(scenarios::ahTerms(), scenarios::iqTerms(), scenarios::rzTerms()),
                            "the main window loads");
            setClipboardText(u"");
            driver.type(u"c");
            HWND list = driver.control("lstAH");
            if (row.doubleClick) {
                RECT entry{};
                const auto below = SendMessageW(list, LB_GETCURSEL, 0, 0) + 1;
                SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(below), reinterpret_cast<LPARAM>(&entry));
                const LPARAM centre = MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
                SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, centre);
                SendMessageW(list, WM_LBUTTONUP, 0, centre);
                SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, centre);
                SendMessageW(list, WM_LBUTTONUP, 0, centre);
            } else {
                SetFocus(list);
                SendMessageW(list, WM_CHAR, 0x03, 1);
            }
            CHECK_EQ(testing::clipboardText(), row.copied);
            CHECK_EQ(driver.lastAnnouncement(), u"copied: " + std::u16string(row.copied));
            CHECK_EQ(driver.entryText(), u"c");
        }
    }
}

TEST_CASE("aPopupListFitsItsEntriesAndTakesNoFocus")
{
    testing::TemporaryDirectory directory(u"quendral-popup");
    testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
    platform::WindowSettings settings;
    settings.clientWidth = 4500;
    settings.clientHeight = 3000;
    const auto window = platform.createWindow(settings);
    auto &win32Window = dynamic_cast<platform::win32::Win32Window &>(*window);
    window->controls().addTextBox("box", {0, 0, 4500, 285}, {});
    platform::PopupList &popup = window->controls().addPopupList("popup", {0, 285, 3000, 2000}, {u"Suggestions"});
    std::vector<int> clicked;
    popup.setClickHandler([&clicked](int row) { clicked.push_back(row); });
    window->setVisible(true);
    window->setFocus();
    HWND list = testing::findControl(win32Window.handle(), L"ListBox", u"Suggestions");
    HWND box = testing::findControl(win32Window.handle(), L"Edit");

    CHECK_MESSAGE(!popup.isVisible(), "the popup list is created hidden");
    popup.setEntries({u"cirrhosis", u"colic", u"colon"});
    popup.setVisible(true);
    RECT client{};
    GetClientRect(list, &client);
    const auto rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    CHECK_EQ(static_cast<int>(client.bottom), 3 * rowHeight);
    CHECK_EQ(platform::win32::windowText(list), u"Suggestions");

    RECT second{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const LPARAM centre = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(list, WM_LBUTTONUP, 0, centre);
    CHECK_EQ(clicked.size(), std::size_t{1});
    CHECK_EQ(clicked.empty() ? -1 : clicked.front(), 1);
    CHECK_EQ(popup.highlightedIndex(), 1);
    CHECK_MESSAGE(GetFocus() == box, "the focus stays in the text box after a click");

    win32Window.focusNext(false);
    CHECK_MESSAGE(GetFocus() == box, "the Tab key passes the popup list by");

    popup.setHighlightedIndex(3);
    CHECK_EQ(popup.highlightedIndex(), -1);
}

// Last: the thread timer that gives up the wait may still go off after the test.
VOID CALLBACK giveUpWaiting(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostQuitMessage(0);
}

TEST_CASE("aTimerTicksAtItsInterval")
{
    testing::TemporaryDirectory directory(u"quendral-timer");
    testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
    const auto window = platform.createWindow({});
    constexpr int interval = 20;
    constexpr int wantedTicks = 3;
    constexpr UINT giveUpMilliseconds = 5000;
    platform::Timer &timer = window->controls().addTimer("Timer1", interval);
    int ticks = 0;
    timer.setTickHandler([&ticks] { ++ticks; });
    // The timer is the one that asks the system not to put its ticks off; it must
    // tick all the same.
    SetTimer(nullptr, 0, giveUpMilliseconds, &giveUpWaiting);
    platform.runModalLoop([&ticks] { return ticks >= wantedTicks; });
    CHECK_EQ(ticks, wantedTicks);
}

TEST_CASE("aFailingHandlerEndsTheMessageLoopsAndIsThrownAgainByRun")
{
    testing::TemporaryDirectory directory(u"quendral-failing-handler");
    testing::RecordingWin32Platform platform(GetModuleHandleW(nullptr), directory.path());
    const auto window = platform.createWindow({});
    constexpr int interval = 20;
    constexpr UINT giveUpMilliseconds = 5000;
    platform::Timer &memoryTimer = window->controls().addTimer("Timer1", interval);
    platform::Timer &otherTimer = window->controls().addTimer("Timer2", interval);
    int ticks = 0;
    memoryTimer.setTickHandler([&ticks] {
        ++ticks;
        throw std::bad_alloc();
    });
    otherTimer.setTickHandler([&ticks] {
        ++ticks;
        throw std::runtime_error("the timer went away");
    });
    SetTimer(nullptr, 0, giveUpMilliseconds, &giveUpWaiting);

    // Whichever ticks first fails, ends the loop, and comes out of run(); no
    // handler runs after it, not even a modal loop's.
    bool thrown = false;
    try {
        platform.run();
    } catch (const std::bad_alloc &) {
        thrown = true;
    } catch (const std::runtime_error &error) {
        thrown = std::string(error.what()) == "the timer went away";
    }
    CHECK(thrown);
    CHECK_EQ(ticks, 1);
    constexpr UINT laterMilliseconds = 200;
    SetTimer(nullptr, 0, laterMilliseconds, &giveUpWaiting);
    platform.runModalLoop([&ticks] { return ticks > 1; });
    CHECK_EQ(ticks, 1);
}

} // namespace
