#include "platform/qt/qtwindowcontrols.h"

#include "platform/qt/leanstyle_p.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtlistbox.h"
#include "platform/qt/qtpicture.h"
#include "platform/qt/qtstrings_p.h"

#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace quendral::platform::qt {
namespace {

QString resourceOf(PictureId picture)
{
    switch (picture) {
    case PictureId::Product:
        return QStringLiteral(":/quendral/product.png");
    case PictureId::FirstSponsorBanner:
        return QStringLiteral(":/quendral/banner1.png");
    case PictureId::SecondSponsorBanner:
        return QStringLiteral(":/quendral/banner2.png");
    }
    return {};
}

/// The file of a picture at the density of the screen: that of twice the size
/// where the screen has more than one device pixel to a pixel, so that the
/// picture stays sharp.
QString fileOf(PictureId picture)
{
    QString path = resourceOf(picture);
    if (qApp->devicePixelRatio() > 1.0) {
        QString sharper = path;
        sharper.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        if (QImageReader(sharper).canRead()) {
            return sharper;
        }
    }
    return path;
}

/// The size of a picture's file in device-independent pixels, read from its
/// header without decoding it: a file named "@2x" has two device pixels to a
/// pixel, as QPixmap gives it.
QSize sizeOf(const QString &file)
{
    const QSize pixels = QImageReader(file).size();
    return file.endsWith(QLatin1String("@2x.png")) ? pixels / 2 : pixels;
}

constexpr int bannerBorderPixels = 2;

} // namespace

QtWindowControls::QtWindowControls(QWidget *window, QWidget *client, const TwipsScale &scale, QObject *connections,
                                   Handler menuAdded)
    : m_window(window)
    , m_client(client)
    , m_scale(scale)
    , m_connections(connections)
    , m_menuAdded(std::move(menuAdded))
{
}

QtWindowControls::~QtWindowControls() = default;

void QtWindowControls::noteFocusable(QWidget *widget)
{
    if (!m_firstFocusable) {
        m_firstFocusable = widget;
    }
}

template <typename Control>
Control &QtWindowControls::keep(std::unique_ptr<Control> control)
{
    Control &kept = *control;
    m_controls.push_back(std::move(control));
    // The reference is to the control, which the window now owns, not to the pointer.
    // cppcheck-suppress returnReference
    return kept;
}

TextBox &QtWindowControls::addTextBox(std::string_view name, Rect rect, const TextBoxSettings &settings)
{
    auto *edit = new QLineEdit(m_client);
    edit->setObjectName(toQString(name));
    edit->setAccessibleName(toQString(settings.accessibleName));
    edit->setAccessibleDescription(toQString(settings.accessibleDescription));
    edit->setAlignment(Qt::AlignLeft);
    // The same pixels as the program's style, drawn at a fraction of the cost.
    edit->setStyle(&LeanStyle::instance());
    noteFocusable(edit);
    auto box = std::make_unique<QtTextBox>(edit, m_scale, m_connections.data());
    box->setRect(rect);
    return keep(std::move(box));
}

Label &QtWindowControls::addLabel(std::string_view name, Rect rect, std::u16string_view caption)
{
    auto *label = new QLabel(toQString(caption), m_client);
    label->setObjectName(toQString(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caption takes no clicks, and the pointer passes through it to the window
    // below: Qt asks the X server where the pointer is whenever the widget that
    // the pointer is over is hidden, a round trip that the first keystroke into a
    // list would otherwise wait for when the caption goes.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto control = std::make_unique<QtLabel>(label, m_scale);
    control->setRect(rect);
    return keep(std::move(control));
}

ListBox &QtWindowControls::addListBox(std::string_view name, Rect rect, const ListBoxSettings &settings)
{
    auto *view = new TermListView(m_client);
    // Repainted whenever a keystroke scrolls the list, and the frame whenever the
    // list is shown: the same pixels as the program's style, drawn at a fraction
    // of the cost. A widget's style is not its children's.
    view->setStyle(&LeanStyle::instance());
    view->verticalScrollBar()->setStyle(&LeanStyle::instance());
    view->setObjectName(toQString(name));
    view->setAccessibleName(toQString(settings.accessibleName));
    view->setVisible(settings.visible);
    noteFocusable(view);
    auto box = std::make_unique<QtListBox>(view, m_scale, m_connections.data());
    box->setRect(rect);
    return keep(std::move(box));
}

Picture &QtWindowControls::addPicture(std::string_view name, Rect rect, const PictureSettings &settings)
{
    auto *label = new ClickablePicture(m_client);
    label->setObjectName(toQString(name));
    // A picture that starts hidden (the second banner, until the timer swaps the
    // banners) is decoded when it is first shown.
    const QString file = fileOf(settings.picture);
    QSize pictureSize;
    if (settings.visible) {
        const QPixmap pixmap(file);
        label->setPixmap(pixmap);
        pictureSize = pixmap.deviceIndependentSize().toSize();
    } else {
        label->setPixmapWhenShown([file] { return QPixmap(file); });
        pictureSize = sizeOf(file);
    }
    label->setAccessibleName(toQString(settings.accessibleName));
    label->setVisible(settings.visible);
    if (settings.border) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(bannerBorderPixels);
    }
    auto control = std::make_unique<QtPicture>(label, m_scale, m_connections.data());
    control->setLeft(rect.left);
    control->setTop(rect.top);
    // Never stretched: the picture's own size in device-independent pixels.
    const int frame = settings.border ? 2 * bannerBorderPixels : 0;
    label->resize(pictureSize.width() + frame, pictureSize.height() + frame);
    return keep(std::move(control));
}

PushButton &QtWindowControls::addPushButton(std::string_view name, Rect rect, std::u16string_view caption)
{
    auto *button = new QPushButton(toQString(caption), m_client);
    button->setObjectName(toQString(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    noteFocusable(button);
    auto control = std::make_unique<QtPushButton>(button, m_scale, m_connections.data());
    control->setRect(rect);
    return keep(std::move(control));
}

PopupList &QtWindowControls::addPopupList(std::string_view name, Rect rect, const PopupListSettings &settings)
{
    auto *view = new PopupListView(m_client);
    view->setObjectName(toQString(name));
    view->setAccessibleName(toQString(settings.accessibleName));
    return keep(std::make_unique<QtPopupList>(view, rect, m_scale, m_connections.data()));
}

Menu &QtWindowControls::addMenu(std::string_view name, std::u16string_view caption)
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window);
        m_menuBar->setNativeMenuBar(false);
    }
    QMenu *menu = m_menuBar->addMenu(toQString(caption));
    menu->setObjectName(toQString(name));
    m_menus.push_back(std::make_unique<QtMenu>(menu, m_connections.data()));
    m_menuAdded();
    return *m_menus.back();
}

Timer &QtWindowControls::addTimer(std::string_view name, int intervalMilliseconds)
{
    auto *timer = new QTimer(m_window);
    timer->setObjectName(toQString(name));
    timer->setInterval(intervalMilliseconds);
    // Qt's default, a coarse timer, may tick up to 5 % of the interval away from it.
    timer->setTimerType(Qt::PreciseTimer);
    timer->start();
    m_timers.push_back(std::make_unique<QtTimer>(timer, m_connections.data()));
    return *m_timers.back();
}

} // namespace quendral::platform::qt
