#pragma once

#include <memory>

namespace quendral::platform {
class Picture;
class Platform;
class Window;
} // namespace quendral::platform

namespace quendral::ui {

/// The splash window: the product picture, borderless, without a task-bar button
/// and under the busy pointer, shown while the word lists load.
class FrmStartUp
{
public:
    explicit FrmStartUp(platform::Platform &platform);
    ~FrmStartUp();

    /// Shows the window, loading it first if it is not loaded.
    void show();
    /// Paints the window now.
    void refresh();
    /// Destroys the window; nothing happens if it is not loaded.
    void unload();

    /// The window while it is loaded, or nullptr.
    platform::Window *window() const;

private:
    void load();
    void formLoad();

    platform::Platform &m_platform;
    std::unique_ptr<platform::Window> m_window;
    platform::Picture *m_image1 = nullptr;
};

} // namespace quendral::ui
