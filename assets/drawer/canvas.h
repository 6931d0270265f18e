#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace quendral::assets {

/// The font family of every text in the pictures (Debian package fonts-lato).
QString fontFamily();

/// One way of setting text: its height in pixels, its weight and its colour.
struct TextStyle
{
    int pixelSize;
    QFont::Weight weight;
    QRgb colour;
};

inline constexpr QRgb white = qRgb(0xff, 0xff, 0xff);

/// The scales at which the pictures are drawn: as they are, and twice as sharp
/// for high-density screens (the name@2x.png files).
inline constexpr int singleScale = 1;
inline constexpr int doubleScale = 2;

/// A clear image of @p size device-independent pixels drawn at @p scale: it holds
/// size * scale pixels, and a painter on it works in the unscaled units.
QImage canvas(QSize size, int scale, QImage::Format format);

/// Switches on the smoothing of shapes, text and pictures.
void prepare(QPainter &painter);

/// The point at the shares @p x and @p y (0 to 1) of @p box's width and height.
QPointF pointIn(const QRectF &box, qreal x, qreal y);

/// Draws @p text in one line, its baseline starting at @p origin. A text wider
/// than @p room is set a pixel smaller at a time until it fits.
/// Returns the width of the text as drawn.
qreal drawTextLine(QPainter &painter, QPointF origin, const QString &text, const TextStyle &style, qreal room);

/// Draws @p text in one line centred in @p box, its capitals centred from top to
/// bottom; a text wider than the box is made smaller as drawTextLine() does.
void drawCentredTextLine(QPainter &painter, const QRectF &box, const QString &text, const TextStyle &style);

} // namespace quendral::assets
