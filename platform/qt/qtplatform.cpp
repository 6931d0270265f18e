#include "platform/qt/qtplatform.h"

#include "core/terminaltext.h"
#include "platform/qt/qtaccessible.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtstrings_p.h"
#include "platform/qt/qtwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <iostream>

namespace quendral::platform::qt {
namespace {

/// The window that a message box belongs to: the active window, else a shown
/// window of the program (the splash while the word lists load). Without an
/// owner a box would belong to Qt's hidden leader window: the window manager
/// would centre it on the screen, not over the program, with a generic icon.
QWidget *ownerWindow()
{
    if (QWidget *active = QApplication::activeWindow()) {
        return active;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shown = std::find_if(windows.begin(), windows.end(), [](const QWidget *window) {
        const Qt::WindowType type = window->windowType();
        return window->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::SplashScreen);
    });
    return shown != windows.end() ? *shown : nullptr;
}

/// A message box of plain text: a folder name that looks like markup is shown as
/// it is, never rendered, and no link in it can be clicked.
void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // On the heap and watched: a box is deleted with its owner, which a handler
    // may unload while the box waits.
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, ownerWindow());
    box->setWindowIcon(programIcon());
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

QRect screenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

QtPlatform::QtPlatform(std::filesystem::path programDirectory)
    : m_programDirectory(std::move(programDirectory))
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Wayland desktops know a window's icon and name only by its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDRAL_APP_ID));
    installAccessibleFactory();
}

TwipsScale QtPlatform::scale() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dotsPerInch = screen ? screen->logicalDotsPerInch() : 96.0;
    return TwipsScale{TwipsScale::twipsPerInch / dotsPerInch};
}

std::unique_ptr<Window> QtPlatform::createWindow(const WindowSettings &settings)
{
    return std::make_unique<QtWindow>(settings, scale(), *this);
}

float QtPlatform::screenWidth() const
{
    return scale().toTwips(screenGeometry().width());
}

float QtPlatform::screenHeight() const
{
    return scale().toTwips(screenGeometry().height());
}

void QtPlatform::messageBox(std::u16string_view prompt, std::u16string_view title)
{
    showMessage(QMessageBox::NoIcon, toQString(title), toQString(prompt));
}

bool QtPlatform::openWebAddress(std::string_view address)
{
    const QUrl url(toQString(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtPlatform::setClipboardText(std::u16string_view text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        return false;
    }
    clipboard->setText(toQString(text));
    return true;
}

void QtPlatform::reportError(std::u16string_view message)
{
    const QString text = toQString(message);
    std::cerr << toQString(core::escapedForTerminal(message)).toStdString() << std::endl;
    showMessage(QMessageBox::Critical, QStringLiteral("Quendral"), text);
}

void QtPlatform::endProgram(int status)
{
    const QObjectList contexts = m_handlerContexts.children();
    qDeleteAll(contexts);
    QCoreApplication::exit(status);
}

QObject *QtPlatform::newHandlerContext()
{
    return new QObject(&m_handlerContexts);
}

int QtPlatform::run()
{
    // A handler may have failed already, in a message box of the start-up.
    std::exception_ptr failure = takeHandlerFailure();
    const int status = failure ? handlerFailedStatus : QApplication::exec();
    if (!failure) {
        failure = takeHandlerFailure();
    }
    if (failure) {
        const QObjectList contexts = m_handlerContexts.children();
        qDeleteAll(contexts);
        std::rethrow_exception(failure);
    }
    return status;
}

void QtPlatform::windowLoaded()
{
    ++m_loadedWindows;
}

void QtPlatform::windowUnloaded()
{
    --m_loadedWindows;
    if (m_loadedWindows == 0) {
        QCoreApplication::exit(0);
    }
}

} // namespace quendral::platform::qt
