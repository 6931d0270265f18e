#pragma once

#include <memory>

namespace quendral::platform {
class Picture;
class Platform;
class PushButton;
class Window;
} // namespace quendral::platform

namespace quendral::ui {

/// The About window: the product picture with an "OK" button, borderless, shown
/// modal in place of the main window. Each showing loads it afresh.
class FrmAbout
{
public:
    /// mainWindow is the window that "OK" brings back.
    FrmAbout(platform::Platform &platform, platform::Window &mainWindow);
    ~FrmAbout();

    /// Loads the window and shows it modal; returns once it has been unloaded.
    void showModal();

    /// The window while it is loaded, or nullptr.
    platform::Window *window() const;

private:
    void load();
    void formLoad();
    void command1Click();

    platform::Platform &m_platform;
    platform::Window &m_mainWindow;
    std::unique_ptr<platform::Window> m_window;
    platform::PushButton *m_command1 = nullptr;
    platform::Picture *m_image1 = nullptr;
};

} // namespace quendral::ui
