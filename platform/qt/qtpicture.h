#pragma once

#include "platform/qt/qtcontrols.h"

#include <QLabel>

#include <functional>

namespace quendral::platform::qt {

/// The widget of a picture control: a click is a press and a release of the left
/// button over it; the second press of a double click does not count.
class ClickablePicture : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    /// Shows the picture that load gives once the label is first shown: a picture
    /// that starts hidden is decoded only if it is ever shown.
    void setPixmapWhenShown(std::function<QPixmap()> load);

Q_SIGNALS:
    void clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    std::function<QPixmap()> m_load;
};

class QtPicture : public QtControl<Picture, ClickablePicture>
{
public:
    QtPicture(ClickablePicture *picture, const TwipsScale &scale, QObject *context);
    void setClickHandler(Handler handler) override { m_clickHandler = std::move(handler); }

private:
    Handler m_clickHandler;
};

} // namespace quendral::platform::qt
