#include "platform/qt/leanstyle_p.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace quendral::platform::qt {
namespace {

// What a scroll bar's groove is made of; the slider and the arrows lie over it.
constexpr QStyle::SubControls grooveParts = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage
    | QStyle::SC_ScrollBarSubPage;

/// Names everything that a scroll bar's groove looks by: its size, state,
/// pressed or hovered part, palette, direction and device pixels, and the
/// palette of the view that it scrolls, by which a style may colour the groove.
QString grooveKey(const QStyleOptionSlider &bar, qreal pixelRatio, const QWidget *widget)
{
    const QWidget *view = widget && widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    return QStringLiteral("quendral-groove-%1x%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(static_cast<uint>(bar.state), 0, 16)
        .arg(static_cast<uint>(bar.activeSubControls & grooveParts), 0, 16)
        .arg(bar.palette.cacheKey())
        .arg(view ? view->palette().cacheKey() : 0)
        .arg(static_cast<int>(bar.direction))
        .arg(static_cast<int>(bar.orientation))
        .arg(pixelRatio);
}

} // namespace

LeanStyle::LeanStyle(QStyle *base)
    : QProxyStyle(base)
{
}

LeanStyle &LeanStyle::instance()
{
    // Never deleted: widgets that use it may outlive the application object.
    static auto *const style = new LeanStyle(QStyleFactory::create(QApplication::style()->name()));
    return *style;
}

QPixmap LeanStyle::grooveOf(const QStyleOptionSlider &bar, const QPainter &painter, const QWidget *widget) const
{
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    const QString key = grooveKey(bar, pixelRatio, widget);
    QPixmap groove;
    if (QPixmapCache::find(key, &groove)) {
        return groove;
    }
    QStyleOptionSlider grooveOnly = bar;
    grooveOnly.subControls &= grooveParts;
    QImage image(bar.rect.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHints(painter.renderHints());
        imagePainter.translate(-bar.rect.topLeft());
        QProxyStyle::drawComplexControl(CC_ScrollBar, &grooveOnly, &imagePainter, widget);
    }
    groove = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, groove);
    return groove;
}

void LeanStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const auto *bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider *>(option) : nullptr;
    // A scroll bar that fades in and out looks by more than its option says.
    if (bar == nullptr || painter == nullptr || bar->rect.isEmpty()
        || proxy()->styleHint(SH_ScrollBar_Transient, option, widget) != 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if ((bar->subControls & grooveParts) != 0) {
        painter->drawPixmap(bar->rect.topLeft(), grooveOf(*bar, *painter, widget));
    }
    QStyleOptionSlider overGroove = *bar;
    overGroove.subControls &= ~grooveParts;
    if (overGroove.subControls != SC_None) {
        QProxyStyle::drawComplexControl(control, &overGroove, painter, widget);
    }
}

void LeanStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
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
