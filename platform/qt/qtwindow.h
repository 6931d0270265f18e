#pragma once

#include "platform/qt/qtannouncement.h"
#include "platform/twipsvalue.h"
#include "platform/window.h"

#include <QPointer>
#include <QSize>

#include <memory>

class QEventLoop;
class QWidget;

namespace quendral::platform::qt {

class QtPlatform;
class QtWindowControls;

/// A top-level QWidget with a client area below an optional menu bar; its
/// controls are made and kept by QtWindowControls.
///
/// The window object may not be destroyed from a handler of its own controls;
/// unload() may, and leaves the object inert.
class QtWindow : public Window
{
public:
    QtWindow(const WindowSettings &settings, const TwipsScale &scale, QtPlatform &platform);
    ~QtWindow() override;

    QtWindow(const QtWindow &) = delete;
    QtWindow &operator=(const QtWindow &) = delete;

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
    void showModal() override;
    void refresh() override;
    void setFocus() override;
    void unload() override;
    bool isLoaded() const override { return m_loaded; }
    void setCloseHandler(Handler handler) override { m_closeHandler = std::move(handler); }
    void setFrameChangeHandler(Handler handler) override { m_frameChangeHandler = std::move(handler); }
    void announce(std::u16string_view text) override;
    bool isScreenReaderListening() const override;

    WindowControls &controls() override;

    /// The top-level widget, for tests that look at what the user sees.
    QWidget *widget() const { return m_widget.data(); }

private:
    void closeRequested();
    void geometryChanged();
    bool isExposed() const;
    void setOuterSize(int width, int height);
    void layoutClientArea();

    QtPlatform &m_platform;
    TwipsScale m_scale;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_client;
    QPointer<QObject> m_connections;
    QEventLoop *m_modalLoop = nullptr;
    Handler m_closeHandler;
    Handler m_frameChangeHandler;
    /// What the frame adds to the client size, as last seen on the shown window.
    QSize m_frame;
    bool m_loaded = true;
    TwipsValue m_left;
    TwipsValue m_top;
    TwipsValue m_width;
    TwipsValue m_height;
    std::unique_ptr<QtWindowControls> m_controls;
    std::unique_ptr<QtAnnouncement> m_announcement;
};

} // namespace quendral::platform::qt
