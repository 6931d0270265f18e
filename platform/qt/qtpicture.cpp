/*
 * Turns mouse events on a label into clicks for the control's handler, and puts off loading a
 * hidden picture until its label is shown.
 */
#include "platform/qt/qtpicture.h"

#include <QMouseEvent>

#include <utility>

namespace quendral::platform::qt {

void ClickablePicture::setPixmapWhenShown(std::function<QPixmap()> load)
{
    m_load = std::move(load);
}

void ClickablePicture::showEvent(QShowEvent *event)
{
    // Before the first paint, which follows the show.
    if (m_load) {
        // The exchange empties m_load before the loader runs, so a later show does not decode
        // again.
        setPixmap(std::exchange(m_load, {})());
    }
    QLabel::showEvent(event);
}

void ClickablePicture::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left is held cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) {
        Q_EMIT clicked();
    }
}

void ClickablePicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The release that follows ends a double click, not a second click.
    event->accept();
    m_pressed = false;
}

QtPicture::QtPicture(ClickablePicture *picture, const TwipsScale &scale, QObject *context)
    : QtControl(picture, scale)
{
    // Reads m_clickHandler at each click, so it may be set later; deleting context ends the
    // connection.
    QObject::connect(picture, &ClickablePicture::clicked, context, [this] { runHandler(m_clickHandler); });
}

} // namespace quendral::platform::qt
