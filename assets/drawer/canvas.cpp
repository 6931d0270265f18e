#include "assets/drawer/canvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quendral::assets {
namespace {

QFont styledFont(const TextStyle &style)
{
    QFont font(fontFamily());
    font.setPixelSize(style.pixelSize);
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A machine whose glyphs come out slightly wider still draws every text whole.
QFont fittedFont(const TextStyle &style, const QString &text, qreal room)
{
    TextStyle fitted = style;
    QFont font = styledFont(fitted);
    while (fitted.pixelSize > 1 && QFontMetricsF(font).horizontalAdvance(text) > room) {
        --fitted.pixelSize;
        font = styledFont(fitted);
    }
    return font;
}

} // namespace

QString fontFamily()
{
    return QStringLiteral("Lato");
}

QImage canvas(QSize size, int scale, QImage::Format format)
{
    QImage image(size * scale, format);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QPointF pointIn(const QRectF &box, qreal x, qreal y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

qreal drawTextLine(QPainter &painter, QPointF origin, const QString &text, const TextStyle &style, qreal room)
{
    const QFont font = fittedFont(style, text, room);
    painter.setFont(font);
    painter.setPen(QColor(style.colour));
    painter.drawText(origin, text);
    return QFontMetricsF(font).horizontalAdvance(text);
}

void drawCentredTextLine(QPainter &painter, const QRectF &box, const QString &text, const TextStyle &style)
{
    const QFont font = fittedFont(style, text, box.width());
    const QFontMetricsF metrics(font);
    const QPointF origin(box.center().x() - metrics.horizontalAdvance(text) / 2,
                         box.center().y() + metrics.capHeight() / 2);
    painter.setFont(font);
    painter.setPen(QColor(style.colour));
    painter.drawText(origin, text);
}

} // namespace quendral::assets
