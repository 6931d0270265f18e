#pragma once

#include "platform/platform.h"
#include "platform/twipsvalue.h"

#include <QIcon>
#include <QImage>
#include <QObject>

#include <future>
#include <vector>

namespace quendral::platform::qt {

/// The platform on Qt 6 Widgets. A QApplication must exist for as long as it does.
///
/// The program ends when endProgram() is called or its last loaded window is
/// unloaded; Qt's own rule of quitting when the last window closes is off. The
/// windows belong to the program's desktop entry (QGuiApplication's desktop file
/// name).
class QtPlatform : public Platform
{
public:
    explicit QtPlatform(std::filesystem::path programDirectory);

    std::unique_ptr<Window> createWindow(const WindowSettings &settings) override;
    float screenWidth() const override;
    float screenHeight() const override;
    std::filesystem::path programDirectory() const override { return m_programDirectory; }
    void messageBox(std::u16string_view prompt, std::u16string_view title) override;
    bool openWebAddress(std::string_view address) override;
    bool setClipboardText(std::u16string_view text) override;
    void reportError(std::u16string_view message) override;
    void endProgram(int status) override;
    int run() override;

    /// Counts the loaded windows; the windows call these.
    void windowLoaded();
    void windowUnloaded();

    /// A new context for the connections of a window's handlers. endProgram()
    /// deletes every one, so that no handler runs after it, not even for an event
    /// that was already queued; the window deletes its own when it is unloaded.
    QObject *newHandlerContext();

    /// The program's icon at every size it is drawn in. Its pictures are decoded
    /// on a thread of their own from the platform's start, while the splash and
    /// the word lists load, and wait here if they are not decoded yet.
    QIcon programIcon();

private:
    TwipsScale scale() const;

    std::filesystem::path m_programDirectory;
    int m_loadedWindows = 0;
    QObject m_handlerContexts;
    std::future<std::vector<QImage>> m_programIconImages;
    std::future<void> m_fontsFound;
    QIcon m_programIcon;
};

} // namespace quendral::platform::qt
