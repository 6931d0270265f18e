#include "assets/drawer/banners.h"

#include "assets/drawer/canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quendral::assets {
namespace {

// MedLex: deep teal with amber.
constexpr QRgb medlexBackgroundLeft = qRgb(0x0b, 0x33, 0x47);
constexpr QRgb medlexBackgroundRight = qRgb(0x13, 0x5e, 0x72);
constexpr QRgb medlexAmber = qRgb(0xf2, 0xa5, 0x41);
constexpr QRgb medlexInk = medlexBackgroundLeft;
constexpr QRgb medlexTagline = qRgb(0xcf, 0xe6, 0xee);

// ScribeCare: warm cream with sage green and terracotta.
constexpr QRgb scribecareCream = qRgb(0xf8, 0xf3, 0xe9);
constexpr QRgb scribecareSage = qRgb(0xd9, 0xe8, 0xd6);
constexpr QRgb scribecareGreen = qRgb(0x2f, 0x5d, 0x3a);
constexpr QRgb scribecareTerracotta = qRgb(0xc0, 0x60, 0x3a);
constexpr QRgb scribecareBrownInk = qRgb(0x5b, 0x4a, 0x3a);
constexpr QRgb scribecareKeyboard = qRgb(0x4f, 0x63, 0x55);
constexpr QRgb scribecareKey = qRgb(0xf4, 0xf6, 0xf1);
constexpr QRgb scribecareWristRest = qRgb(0xc9, 0x9b, 0x74);

// The headset's parts are placed in shares of its box.
void paintHeadset(QPainter &painter, const QRectF &box, QColor colour)
{
    const qreal size = box.width();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, size * 0.08, Qt::SolidLine, Qt::RoundCap));
    constexpr int sixteenthsOfADegree = 16;
    constexpr int upperHalfStart = 0;
    constexpr int upperHalfSpan = 180 * sixteenthsOfADegree;
    painter.drawArc(QRectF(pointIn(box, 0.2, 0.16), QSizeF(size * 0.6, size * 0.66)), upperHalfStart, upperHalfSpan);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QSizeF cup(size * 0.17, size * 0.3);
    const qreal cupRadius = size * 0.06;
    painter.drawRoundedRect(QRectF(pointIn(box, 0.13, 0.4), cup), cupRadius, cupRadius);
    painter.drawRoundedRect(QRectF(pointIn(box, 0.7, 0.4), cup), cupRadius, cupRadius);

    QPainterPath boom;
    boom.moveTo(pointIn(box, 0.22, 0.66));
    boom.quadTo(pointIn(box, 0.26, 0.86), pointIn(box, 0.52, 0.84));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, size * 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(boom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(pointIn(box, 0.55, 0.84), size * 0.065, size * 0.065);
}

namespace firstBannerLayout {
constexpr QRectF badge(10, 8.5, 48, 48);
constexpr qreal badgePadding = 6;
constexpr qreal textLeft = 72;
constexpr qreal nameBaseline = 32;
constexpr qreal taglineBaseline = 51;
constexpr QRectF urlButton(290, 18, 170, 29);
constexpr qreal urlPadding = 7;
constexpr qreal textGap = 4;
constexpr qreal textRoom = urlButton.left() - textLeft - textGap;
constexpr TextStyle nameStyle{27, QFont::Black, white};
constexpr TextStyle taglineStyle{13, QFont::Normal, medlexTagline};
constexpr TextStyle urlStyle{13, QFont::Bold, medlexInk};
} // namespace firstBannerLayout

void paintUrlButton(QPainter &painter, const QRectF &pill, const QString &url)
{
    using namespace firstBannerLayout;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(medlexAmber));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    drawCentredTextLine(painter, pill.adjusted(urlPadding, 0, -urlPadding, 0), url, urlStyle);
}

void paintKeyboardHalf(QPainter &painter, const QRectF &board, qreal angle)
{
    constexpr int rows = 3;
    constexpr int columns = 4;
    constexpr qreal gap = 2;
    constexpr qreal boardRadius = 3;
    constexpr qreal keyRadius = 1;
    painter.save();
    painter.translate(board.center());
    painter.rotate(angle);
    const QRectF local(-board.width() / 2, -board.height() / 2, board.width(), board.height());
    painter.setBrush(QColor(scribecareKeyboard));
    painter.drawRoundedRect(local, boardRadius, boardRadius);
    const qreal keyWidth = (local.width() - gap * (columns + 1)) / columns;
    const qreal keyHeight = (local.height() - gap * (rows + 1)) / rows;
    painter.setBrush(QColor(scribecareKey));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QPointF corner(local.left() + gap + column * (keyWidth + gap),
                                 local.top() + gap + row * (keyHeight + gap));
            const QRectF key(corner, QSizeF(keyWidth, keyHeight));
            painter.drawRoundedRect(key, keyRadius, keyRadius);
        }
    }
    painter.restore();
}

// A split keyboard, its halves turned apart, above a wrist rest; placed in shares of its box.
void paintKeyboard(QPainter &painter, const QRectF &box)
{
    constexpr qreal splitAngle = 7;
    painter.setPen(Qt::NoPen);
    const qreal halfWidth = box.width() * 0.47;
    const qreal boardHeight = box.height() * 0.62;
    const QSizeF board(halfWidth, boardHeight);
    paintKeyboardHalf(painter, QRectF(box.topLeft(), board), -splitAngle);
    const QPointF rightHalf(box.right() - halfWidth, box.top());
    paintKeyboardHalf(painter, QRectF(rightHalf, board), splitAngle);
    const QRectF rest(pointIn(box, 0.1, 0.74), QSizeF(box.width() * 0.8, box.height() * 0.22));
    painter.setBrush(QColor(scribecareWristRest));
    painter.drawRoundedRect(rest, rest.height() / 2, rest.height() / 2);
}

namespace secondBannerLayout {
constexpr qreal panelLeft = 284;
constexpr qreal panelSlant = 22;
constexpr qreal margin = 16;
constexpr qreal nameBaseline = 31;
constexpr qreal taglineBaseline = 51;
constexpr QRectF keyboard(332, 6, 108, 36);
constexpr QRectF urlRow(314, 44, 144, 18);
constexpr qreal textRoom = panelLeft - 2 * margin;
constexpr TextStyle scribeStyle{26, QFont::Bold, scribecareGreen};
constexpr TextStyle careStyle{26, QFont::Bold, scribecareTerracotta};
constexpr TextStyle taglineStyle{13, QFont::Medium, scribecareBrownInk};
constexpr TextStyle urlStyle{12, QFont::DemiBold, scribecareGreen};
} // namespace secondBannerLayout

void paintSagePanel(QPainter &painter, qreal left)
{
    using secondBannerLayout::panelSlant;
    QPainterPath panel;
    panel.moveTo(left + panelSlant, 0);
    panel.lineTo(bannerSize.width(), 0);
    panel.lineTo(bannerSize.width(), bannerSize.height());
    panel.lineTo(left, bannerSize.height());
    panel.closeSubpath();
    painter.fillPath(panel, QColor(scribecareSage));
}

// The name in two colours: "Scribe" in green, "Care" in terracotta right after it.
void paintScribeCareName(QPainter &painter, QPointF origin, qreal room)
{
    using namespace secondBannerLayout;
    const qreal scribeWidth = drawTextLine(painter, origin, QStringLiteral("Scribe"), scribeStyle, room);
    drawTextLine(painter, origin + QPointF(scribeWidth, 0), QStringLiteral("Care"), careStyle, room - scribeWidth);
}

} // namespace

QImage drawFirstBanner(int scale)
{
    using namespace firstBannerLayout;
    QImage image = canvas(bannerSize, scale, QImage::Format_RGB32);
    QPainter painter(&image);
    prepare(painter);
    const QRectF area(QPointF(0, 0), bannerSize);
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, QColor(medlexBackgroundLeft));
    gradient.setColorAt(1, QColor(medlexBackgroundRight));
    painter.fillRect(area, gradient);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(medlexAmber));
    painter.drawEllipse(badge);
    paintHeadset(painter, badge.adjusted(badgePadding, badgePadding, -badgePadding, -badgePadding), QColor(medlexInk));

    drawTextLine(painter, QPointF(textLeft, nameBaseline), QStringLiteral("MedLex"), nameStyle, textRoom);
    drawTextLine(painter, QPointF(textLeft, taglineBaseline), QStringLiteral("Transcription foot pedals & headsets"),
                 taglineStyle, textRoom);
    paintUrlButton(painter, urlButton, QStringLiteral("www.medlex.example.com"));
    return image;
}

QImage drawSecondBanner(int scale)
{
    using namespace secondBannerLayout;
    QImage image = canvas(bannerSize, scale, QImage::Format_RGB32);
    QPainter painter(&image);
    prepare(painter);
    painter.fillRect(QRectF(QPointF(0, 0), bannerSize), QColor(scribecareCream));
    paintSagePanel(painter, panelLeft);

    paintScribeCareName(painter, QPointF(margin, nameBaseline), textRoom);
    drawTextLine(painter, QPointF(margin, taglineBaseline), QStringLiteral("Ergonomic keyboards & wrist rests"),
                 taglineStyle, textRoom);
    paintKeyboard(painter, keyboard);
    drawCentredTextLine(painter, urlRow, QStringLiteral("www.scribecare.example.net"), urlStyle);
    return image;
}

} // namespace quendral::assets
