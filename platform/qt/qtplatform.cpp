#include "platform/qt/qtplatform.h"

#include "core/terminaltext.h"
#include "platform/qt/qtaccessible.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtstrings_p.h"
#include "platform/qt/qtwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <array>
#include <iostream>
#include <system_error>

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
void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text, const QIcon &windowIcon)
{
    // On the heap and watched: a box is deleted with its owner, which a handler
    // may unload while the box waits.
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, ownerWindow());
    box->setWindowIcon(windowIcon);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

constexpr std::array<int, 6> programIconSizes{16, 32, 48, 64, 128, 256};

QString programIconFile(int size)
{
    return QStringLiteral(":/quendral/icon-%1.png").arg(size);
}

/// The pictures of the program's icon, one for each of programIconSizes; a null
/// image for one that cannot be read. QImage, unlike QPixmap, may be made on any
/// thread.
std::vector<QImage> decodeProgramIcon()
{
    std::vector<QImage> images;
    images.reserve(programIconSizes.size());
    for (const int size : programIconSizes) {
        images.emplace_back(programIconFile(size));
    }
    return images;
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
    // Six pictures, the largest 256 pixels square, decoded on the user-interface
    // thread would hold up the main window's making by a few milliseconds.
    try {
        m_programIconImages = std::async(std::launch::async, decodeProgramIcon);
    } catch (const std::system_error &) {
        // No thread could be started: the icon is decoded when it is first asked for.
    }
    // The first text that a window lays out asks Qt's font database for its font,
    // and the database then learns of every font of the system from fontconfig,
    // which reads its configuration and its caches: a long step of its own, that
    // the splash does not need. The database, whose functions may be called from
    // any thread, learns them here while the splash is made and shown; a window
    // that asks before it is done waits for it as it would have waited for the
    // step itself.
    try {
        m_fontsFound = std::async(std::launch::async, [] { static_cast<void>(QFontDatabase::families()); });
    } catch (const std::system_error &) {
        // No thread could be started: the first text finds the fonts, as before.
    }
}

QIcon QtPlatform::programIcon()
{
    if (m_programIcon.isNull()) {
        const std::vector<QImage> images = m_programIconImages.valid() ? m_programIconImages.get()
                                                                       : decodeProgramIcon();
        for (std::size_t index = 0; index < programIconSizes.size(); ++index) {
            const int side = programIconSizes.at(index);
            const QSize size(side, side);
            if (images.at(index).size() == size) {
                m_programIcon.addPixmap(QPixmap::fromImage(images.at(index)));
            } else {
                // As QIcon makes it from the file: an empty entry of that size.
                m_programIcon.addFile(programIconFile(side), size);
            }
        }
    }
    return m_programIcon;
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
    showMessage(QMessageBox::NoIcon, toQString(title), toQString(prompt), programIcon());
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
    showMessage(QMessageBox::Critical, QStringLiteral("Quendral"), text, programIcon());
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
