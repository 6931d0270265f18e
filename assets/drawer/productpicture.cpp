#include "assets/drawer/productpicture.h"

#include "assets/drawer/canvas.h"
#include "assets/drawer/icon.h"

#include <QLinearGradient>
#include <QPainter>

namespace quendral::assets {
namespace {

constexpr QRgb ink = qRgb(0x16, 0x39, 0x5e);
constexpr QRgb accent = qRgb(0x1f, 0x5f, 0xa8);
constexpr QRgb teal = qRgb(0x2b, 0xa3, 0xa0);
constexpr QRgb mutedInk = qRgb(0x4a, 0x5d, 0x70);
constexpr QRgb backgroundBottom = qRgb(0xe4, 0xee, 0xf7);
constexpr QRgb divider = qRgb(0xb8, 0xcb, 0xdd);
constexpr QRgb watermark = qRgb(0xd6, 0xe4, 0xf1);

constexpr qreal margin = 20;
constexpr qreal barHeight = 5;
constexpr qreal stripeHeight = 2;
constexpr qreal hairline = 1;
constexpr QRectF watermarkBox(138, 20, 150, 150);
constexpr qreal watermarkStroke = 26;
constexpr QRectF emblem(margin, 27, 42, 42);
constexpr QPointF nameOrigin(74, 62);
constexpr qreal dividerTop = 84;
constexpr qreal yearBaseline = 103;
// The About window's "OK" button covers the picture from 176, 120 onwards: the
// maker's line ends above and to the left of it.
constexpr qreal makerBaseline = 120;
constexpr qreal textRoom = productSize.width() - 2 * margin;

constexpr TextStyle nameStyle{40, QFont::Bold, ink};
constexpr TextStyle yearStyle{13, QFont::DemiBold, accent};
constexpr TextStyle makerStyle{13, QFont::Normal, mutedInk};

void paintBackground(QPainter &painter)
{
    const QRectF area(QPointF(0, 0), productSize);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, QColor(white));
    gradient.setColorAt(1, QColor(backgroundBottom));
    painter.fillRect(area, gradient);

    const QPen pen(QColor(watermark), watermarkStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(checkMark(watermarkBox), pen);
    painter.fillRect(QRectF(0, 0, area.width(), barHeight), QColor(accent));
    painter.fillRect(QRectF(0, barHeight, area.width(), stripeHeight), QColor(teal));
}

} // namespace

QImage drawProductPicture(int scale)
{
    QImage image = canvas(productSize, scale, QImage::Format_RGB32);
    QPainter painter(&image);
    prepare(painter);
    paintBackground(painter);
    paintIcon(painter, emblem);

    drawTextLine(painter, nameOrigin, QStringLiteral("Quendral"), nameStyle, margin + textRoom - nameOrigin.x());
    painter.fillRect(QRectF(margin, dividerTop, textRoom, hairline), QColor(divider));
    drawTextLine(painter, QPointF(margin, yearBaseline), QStringLiteral("2026"), yearStyle, textRoom);
    drawTextLine(painter, QPointF(margin, makerBaseline), QStringLiteral("Quendral Medical Software"), makerStyle,
                 textRoom);
    return image;
}

} // namespace quendral::assets
