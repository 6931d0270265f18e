#include "assets/drawer/icon.h"

#include "assets/drawer/canvas.h"

#include <QLinearGradient>
#include <QList>
#include <QPainter>

namespace quendral::assets {
namespace {

constexpr QRgb iconBlueTop = qRgb(0x3d, 0x8b, 0xe0);
constexpr QRgb iconBlueBottom = qRgb(0x17, 0x52, 0xa3);

constexpr int framedIconSize = 48;
constexpr int marginShare = 16;
constexpr int pixelSharpIconSize = 16;

constexpr int gradientSteps = 7;
constexpr int checkEdgeSteps = 4;
constexpr int cornerSteps = 3;
static_assert(2 + gradientSteps + checkEdgeSteps + cornerSteps == windowIconColours,
              "clear, white and the steps make up the window icon's colours");

QRgb blend(QRgb from, QRgb to, qreal share)
{
    const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)),
                 mix(qAlpha(from), qAlpha(to)));
}

// Clear, white, the blues from top to bottom, the smoothed edge of the check
// mark over the blue, and that of the rounded corners.
QList<QRgb> windowIconColourTable()
{
    constexpr qreal half = 0.5;
    const QRgb middleBlue = blend(iconBlueTop, iconBlueBottom, half);
    const QRgb clearBlue = qRgba(qRed(middleBlue), qGreen(middleBlue), qBlue(middleBlue), 0);
    QList<QRgb> table{qRgba(0, 0, 0, 0), white};
    for (int step = 0; step < gradientSteps; ++step) {
        table.append(blend(iconBlueTop, iconBlueBottom, qreal(step) / (gradientSteps - 1)));
    }
    for (int step = 1; step <= checkEdgeSteps; ++step) {
        table.append(blend(middleBlue, white, qreal(step) / (checkEdgeSteps + 1)));
    }
    for (int step = 1; step <= cornerSteps; ++step) {
        table.append(blend(clearBlue, middleBlue, qreal(step) / (cornerSteps + 1)));
    }
    return table;
}

void paintCheckMark(QPainter &painter, const QRectF &square, CheckEdges edges)
{
    constexpr qreal strokeShare = 0.13;
    const bool sharp = edges == CheckEdges::PixelSharp;
    const qreal stroke = square.width() * strokeShare;
    const QPen pen(QColor(white), sharp ? qRound(stroke) : stroke, Qt::SolidLine, sharp ? Qt::SquareCap : Qt::RoundCap,
                   sharp ? Qt::MiterJoin : Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !sharp);
    painter.strokePath(checkMark(square, edges), pen);
    painter.restore();
}

} // namespace

QPainterPath checkMark(const QRectF &box, CheckEdges edges)
{
    const auto corner = [&box, edges](qreal x, qreal y) {
        const QPointF point = pointIn(box, x, y);
        return edges == CheckEdges::PixelSharp ? QPointF(point.toPoint()) : point;
    };
    QPainterPath path;
    path.moveTo(corner(0.26, 0.52));
    path.lineTo(corner(0.43, 0.69));
    path.lineTo(corner(0.75, 0.37));
    return path;
}

void paintIcon(QPainter &painter, const QRectF &square, CheckEdges edges)
{
    constexpr qreal cornerShare = 0.18;
    QLinearGradient gradient(square.topLeft(), square.bottomLeft());
    gradient.setColorAt(0, QColor(iconBlueTop));
    gradient.setColorAt(1, QColor(iconBlueBottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal radius = square.width() * cornerShare;
    painter.drawRoundedRect(square, radius, radius);
    paintCheckMark(painter, square, edges);
}

QImage drawIcon(int size)
{
    QImage image = canvas(QSize(size, size), singleScale, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    prepare(painter);
    const int margin = size >= framedIconSize ? size / marginShare : 0;
    paintIcon(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin),
              size <= pixelSharpIconSize ? CheckEdges::PixelSharp : CheckEdges::Smooth);
    return image;
}

QImage drawWindowIcon()
{
    // The conversion picks each pixel's nearest colour of the table, with no dithering.
    return drawIcon(windowIconSize)
        .convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_Indexed8, windowIconColourTable());
}

} // namespace quendral::assets
