#include "platform/qt/qtwindow.h"

#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/qtstrings_p.h"
#include "platform/qt/qtwindowcontrols.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QThread>
#include <QWindow>

#include <functional>

namespace quendral::platform::qt {
namespace {

/// The top-level widget: hands the platform's own ways of closing a window to the
/// window object instead of closing, and tells it of every move and resize.
class TopLevelWidget : public QWidget
{
public:
    TopLevelWidget(Qt::WindowFlags flags, std::function<void()> closeRequested, std::function<void()> geometryChanged)
        : QWidget(nullptr, flags)
        , m_closeRequested(std::move(closeRequested))
        , m_geometryChanged(std::move(geometryChanged))
    {
    }

protected:
    void moveEvent(QMoveEvent *event) override
    {
        QWidget::moveEvent(event);
        m_geometryChanged();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_geometryChanged();
    }

    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        m_closeRequested();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && windowModality() != Qt::NonModal) {
            m_closeRequested();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_closeRequested;
    std::function<void()> m_geometryChanged;
};

Qt::WindowFlags flagsFor(const WindowSettings &settings)
{
    if (settings.border == WindowSettings::Border::None) {
        const Qt::WindowFlags kind = settings.taskBarButton ? Qt::Window : Qt::SplashScreen;
        return kind | Qt::FramelessWindowHint;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (settings.minimiseButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

/// How long refresh() waits for the window system to expose a new window.
constexpr int exposeTimeoutMilliseconds = 1000;
constexpr unsigned long exposePollMilliseconds = 5;

} // namespace

QtWindow::QtWindow(const WindowSettings &settings, const TwipsScale &scale, QtPlatform &platform)
    : m_platform(platform)
    , m_scale(scale)
{
    m_widget = new TopLevelWidget(
        flagsFor(settings), [this] { closeRequested(); }, [this] { geometryChanged(); });
    m_widget->setObjectName(toQString(settings.name));
    m_widget->setWindowTitle(toQString(settings.caption));
    if (settings.programIcon) {
        m_widget->setWindowIcon(m_platform.programIcon());
    }
    if (settings.busyPointer) {
        m_widget->setCursor(Qt::WaitCursor);
    }
    m_client = new QWidget(m_widget);
    m_connections = m_platform.newHandlerContext();
    // The menu bar comes out of the outer size, never out of the client area.
    m_controls = std::make_unique<QtWindowControls>(m_widget, m_client, m_scale, m_connections, [this] {
        setOuterSize(m_client->width(), m_client->height() + m_controls->menuBar()->sizeHint().height());
    });
    if (settings.clientWidth > 0 && settings.clientHeight > 0) {
        m_client->resize(m_scale.toPixels(settings.clientWidth), m_scale.toPixels(settings.clientHeight));
        setOuterSize(m_client->width(), m_client->height());
    }
    m_platform.windowLoaded();
}

QtWindow::~QtWindow()
{
    delete m_connections.data();
    delete m_widget.data();
}

float QtWindow::left() const
{
    return m_left.read(m_widget ? m_widget->frameGeometry().x() : 0, m_scale);
}

void QtWindow::setLeft(float left)
{
    const int pixels = m_left.write(left, m_scale);
    if (m_widget) {
        m_widget->move(pixels, m_widget->frameGeometry().y());
    }
}

float QtWindow::top() const
{
    return m_top.read(m_widget ? m_widget->frameGeometry().y() : 0, m_scale);
}

void QtWindow::setTop(float top)
{
    const int pixels = m_top.write(top, m_scale);
    if (m_widget) {
        m_widget->move(m_widget->frameGeometry().x(), pixels);
    }
}

float QtWindow::width() const
{
    return m_width.read(m_widget ? m_widget->frameGeometry().width() : 0, m_scale);
}

void QtWindow::setWidth(float width)
{
    const int pixels = m_width.write(width, m_scale);
    if (m_widget) {
        const int frame = m_widget->frameGeometry().width() - m_widget->width();
        setOuterSize(pixels - frame, m_widget->height());
    }
}

float QtWindow::height() const
{
    return m_height.read(m_widget ? m_widget->frameGeometry().height() : 0, m_scale);
}

void QtWindow::setHeight(float height)
{
    const int pixels = m_height.write(height, m_scale);
    if (m_widget) {
        const int frame = m_widget->frameGeometry().height() - m_widget->height();
        setOuterSize(m_widget->width(), pixels - frame);
    }
}

void QtWindow::setOuterSize(int width, int height)
{
    m_widget->setFixedSize(width, height);
    layoutClientArea();
}

void QtWindow::layoutClientArea()
{
    QMenuBar *menuBar = m_controls->menuBar();
    const int menuHeight = menuBar ? menuBar->sizeHint().height() : 0;
    if (menuBar) {
        menuBar->setGeometry(0, 0, m_widget->width(), menuHeight);
    }
    m_client->move(0, menuHeight);
    if (!menuBar) {
        m_client->resize(m_widget->size());
    }
}

bool QtWindow::isVisible() const
{
    return m_widget && m_widget->isVisible();
}

void QtWindow::setVisible(bool visible)
{
    if (m_widget) {
        m_widget->setVisible(visible);
    }
}

void QtWindow::show()
{
    setVisible(true);
}

void QtWindow::showModal()
{
    if (!m_widget) {
        return;
    }
    m_widget->setWindowModality(Qt::ApplicationModal);
    m_widget->show();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
}

void QtWindow::refresh()
{
    if (!m_widget) {
        return;
    }
    // The window system shows a new window only when it gets to its queue, and
    // under a window manager only once the manager has framed it: a paint before
    // the window is exposed never reaches the screen. So the events are handled
    // until it is exposed, for a second at most, and it is painted then. User
    // input and timers wait meanwhile.
    constexpr QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    const QDeadlineTimer deadline(exposeTimeoutMilliseconds);
    QCoreApplication::processEvents(flags);
    while (!isExposed() && !deadline.hasExpired()) {
        QThread::msleep(exposePollMilliseconds);
        QCoreApplication::processEvents(flags);
    }
    m_widget->repaint();
    QCoreApplication::processEvents(flags);
}

bool QtWindow::isExposed() const
{
    const QWindow *handle = m_widget ? m_widget->windowHandle() : nullptr;
    return handle && handle->isExposed();
}

void QtWindow::setFocus()
{
    if (!m_widget) {
        return;
    }
    m_widget->raise();
    m_widget->activateWindow();
    if (QWidget *first = m_controls->firstFocusable()) {
        first->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void QtWindow::unload()
{
    if (!m_loaded) {
        return;
    }
    m_loaded = false;
    delete m_connections.data();
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
    if (m_modalLoop) {
        m_modalLoop->quit();
    }
    m_platform.windowUnloaded();
}

bool QtWindow::isScreenReaderListening() const
{
    return QAccessible::isActive();
}

void QtWindow::announce(std::u16string_view text)
{
    if (!m_announcement) {
        m_announcement = std::make_unique<QtAnnouncement>(m_client.data(), m_connections.data());
    }
    m_announcement->announce(toQString(text));
}

void QtWindow::closeRequested()
{
    if (!m_connections) {
        return;
    }
    if (m_closeHandler) {
        runHandler(m_closeHandler);
        return;
    }
    unload();
}

void QtWindow::geometryChanged()
{
    // A window manager tells the size of its frame only once it has framed the
    // shown window, after the program has placed it from its size without one.
    // A hidden window loses its frame until it is shown again, with the same
    // frame: a window that the user has moved stays where it was.
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    if (frame.isNull() || frame == m_frame) {
        return;
    }
    m_frame = frame;
    if (m_widget->isVisible() && m_connections) {
        runHandler(m_frameChangeHandler);
    }
}

WindowControls &QtWindow::controls()
{
    return *m_controls;
}

} // namespace quendral::platform::qt
