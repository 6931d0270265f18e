#include "platform/qt/bandedstyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace quendral::platform::qt {
namespace {

// The raster engine fills this many spans or more on its thread pool.
constexpr int threadedSpans = 96;
constexpr int tallestBand = threadedSpans - 1;

} // namespace

BandedStyle::BandedStyle(QStyle *base)
    : QProxyStyle(base)
{
}

BandedStyle &BandedStyle::instance()
{
    // Never deleted: widgets that use it may outlive the application object.
    static BandedStyle *const style = new BandedStyle(QStyleFactory::create(QApplication::style()->name()));
    return *style;
}

void BandedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (control != CC_ScrollBar || painter == nullptr || option->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect rect = option->rect;
    const qreal pixelRatio = painter->device()->devicePixelRatioF();
    const int bands = (rect.height() + tallestBand - 1) / tallestBand;
    int top = rect.top();
    for (int band = 0; band < bands; ++band) {
        // Bands of nearly one height, the last ending at the bottom.
        const int bandHeight = (rect.bottom() + 1 - top) / (bands - band);
        QImage image(QSize(rect.width(), bandHeight) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        {
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.translate(-rect.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        painter->drawImage(QPoint(rect.left(), top), image);
        top += bandHeight;
    }
}

void BandedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element != PE_PanelLineEdit || painter == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setClipRect(option->rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->restore();
}

} // namespace quendral::platform::qt
