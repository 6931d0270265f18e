#include "platform/qt/leanstyle_p.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quendral::platform::qt {
namespace {

// What a scroll bar's groove is made of; the slider and the arrows lie over it.
constexpr QStyle::SubControls grooveParts = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarAddPage
    | QStyle::SC_ScrollBarSubPage;

// Grooves kept: those of the term lists' scroll bars, in their states, and a few
// more, for the sizes a window passes through while it is resized.
constexpr std::size_t groovesKept = 8;

// Parts kept: an entry box with and without the focus, hovered or not, the
// sliders and arrows of the term lists' scroll bars in their states, and the
// term lists' frames.
constexpr std::size_t partsKept = 20;

// What a kept part is.
enum KeptKind : int { panelKind = 1, sliderKind, subLineKind, addLineKind, frameKind };

/// The image that a painter paints, where it paints one pixel for a pixel of its
/// own coordinates, and the offset of those coordinates in the image; nullptr
/// otherwise.
const QImage *paintedImage(const QPainter &painter, QPoint &offset)
{
    QPaintEngine *engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr
        || engine->paintDevice()->devType() != QInternal::Image) {
        return nullptr;
    }
    const auto *image = static_cast<const QImage *>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || image->devicePixelRatio() != 1.0
        || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)) {
        return nullptr;
    }
    const qreal dx = transform.dx();
    const qreal dy = transform.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy)) {
        return nullptr;
    }
    offset = QPoint(static_cast<int>(dx), static_cast<int>(dy));
    return image;
}

/// Whether the pixels of a part of an image are those of another image that was
/// copied from the image at a place: the part, inside that place, is given in the
/// image's coordinates.
bool samePixels(const QImage &image, const QRect &part, const QImage &copy, QPoint place)
{
    if (copy.format() != image.format()) {
        return false;
    }
    const auto bytes = static_cast<std::size_t>(part.width()) * 4;
    for (int row = part.top(); row <= part.bottom(); ++row) {
        const uchar *line = image.constScanLine(row) + static_cast<std::ptrdiff_t>(part.left()) * 4;
        const uchar *copied = copy.constScanLine(row - place.y())
            + static_cast<std::ptrdiff_t>(part.left() - place.x()) * 4;
        if (std::memcmp(line, copied, bytes) != 0) {
            return false;
        }
    }
    return true;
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
    // Everything that a scroll bar's groove looks by: its size, state, pressed or
    // hovered part, palette, direction and device pixels, and the palette of the
    // view that it scrolls, by which a style may colour the groove.
    const QWidget *view = widget && widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr;
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    const GrooveLook look{bar.rect.size(),
                          static_cast<std::uint32_t>(bar.state),
                          static_cast<std::uint32_t>(bar.activeSubControls & grooveParts),
                          bar.palette.cacheKey(),
                          view ? view->palette().cacheKey() : 0,
                          static_cast<int>(bar.direction),
                          static_cast<int>(bar.orientation),
                          pixelRatio};
    const auto kept = std::find_if(m_grooves.begin(), m_grooves.end(),
                                   [&](const KeptGroove &groove) { return groove.look == look; });
    if (kept != m_grooves.end()) {
        std::rotate(m_grooves.begin(), kept, kept + 1);
        return m_grooves.front().groove;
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
    if (m_grooves.size() >= groovesKept) {
        m_grooves.pop_back();
    }
    m_grooves.insert(m_grooves.begin(), {look, QPixmap::fromImage(std::move(image))});
    return m_grooves.front().groove;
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
    if (overGroove.subControls != SC_None && !drawKeptBarParts(overGroove, *painter, widget)) {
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
    if (keepsPixels(*painter)) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        KeptLook look;
        look.kind = panelKind;
        look.state = static_cast<std::uint32_t>(option->state);
        look.paletteKey = option->palette.cacheKey();
        look.direction = static_cast<int>(option->direction);
        if (frame != nullptr) {
            look.details = {frame->lineWidth, frame->midLineWidth, static_cast<int>(frame->features),
                            static_cast<int>(frame->frameShape)};
        }
        drawKept(*painter, option->rect, look, [&](QPainter &panelPainter) {
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, option, &panelPainter, widget);
        });
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    painter->restore();
}

void LeanStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    const auto *frame = element == CE_ShapedFrame ? qstyleoption_cast<const QStyleOptionFrame *>(option) : nullptr;
    const auto *frameWidget = qobject_cast<const QFrame *>(widget);
    if (frame == nullptr || frameWidget == nullptr || painter == nullptr || option->rect.isEmpty()
        || !keepsPixels(*painter)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    KeptLook look;
    look.kind = frameKind;
    look.state = static_cast<std::uint32_t>(option->state);
    look.paletteKey = option->palette.cacheKey();
    look.direction = static_cast<int>(option->direction);
    look.details = {frame->lineWidth, frame->midLineWidth, static_cast<int>(frame->features),
                    static_cast<int>(frame->frameShape)};
    const int width = frameWidget->frameWidth();
    const QRect inside = option->rect.adjusted(width, width, -width, -width);
    drawKeptFrame(*painter, option->rect, inside, look, [&](QPainter &framePainter) {
        QProxyStyle::drawControl(CE_ShapedFrame, option, &framePainter, widget);
    });
}

bool LeanStyle::keepsPixels(const QPainter &painter)
{
    QPoint offset;
    return paintedImage(painter, offset) != nullptr && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void LeanStyle::drawKept(QPainter &painter, const QRect &rect, KeptLook look,
                         const std::function<void(QPainter &)> &draw) const
{
    // Drawn over what lies under it, a part's antialiased edges blend with those
    // pixels: it is kept with them, and drawn from the kept pixels only over the
    // same pixels. A part is drawn into a copy of them by the same painting as on
    // the widget, moved by whole pixels, and so comes out the same; it is copied
    // back through the painter's clip, which leaves alone what the widget would.
    QPoint offset;
    const QImage *image = paintedImage(painter, offset);
    // The part of the rectangle inside the image, where a widget reaches past its
    // window's edge.
    const QRect target = rect.translated(offset) & image->rect();
    // Only the pixels inside the clip are drawn, each blended with the pixel under
    // it alone: a kept part serves where the pixels under it match inside the
    // clip (the repaint's region and the painter's own), whatever lies outside.
    QRect painted = target;
    if (painter.hasClipping()) {
        painted &= painter.clipBoundingRect().toAlignedRect().translated(offset);
    }
    if (const QRegion repainted = painter.paintEngine()->systemClip(); !repainted.isEmpty()) {
        painted &= repainted.boundingRect();
    }
    if (painted.isEmpty()) {
        return;
    }
    look.size = rect.size();
    look.part = target.translated(-offset - rect.topLeft());
    look.renderHints = static_cast<int>(painter.renderHints());
    look.format = image->format();
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept &part) {
        return part.look == look && samePixels(*image, painted, part.under, target.topLeft());
    });
    if (kept != m_kept.end()) {
        std::rotate(m_kept.begin(), kept, kept + 1);
    } else {
        Kept part{look, image->copy(target), {}, {}, false};
        part.drawn = part.under.copy();
        {
            QPainter partPainter(&part.drawn);
            partPainter.setRenderHints(painter.renderHints());
            partPainter.translate(offset - target.topLeft());
            partPainter.setClipRect(rect);
            draw(partPainter);
        }
        if (m_kept.size() >= partsKept) {
            m_kept.pop_back();
        }
        m_kept.insert(m_kept.begin(), std::move(part));
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft() - offset, m_kept.front().drawn);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void LeanStyle::drawKeptFrame(QPainter &painter, const QRect &rect, const QRect &inside, KeptLook look,
                              const std::function<void(QPainter &)> &draw) const
{
    // As drawKept(), but only the pixels under the frame's edges are compared and
    // copied: inside them lie the view's own pixels, which the frame leaves as they
    // are, or the scroll bar's, repainted over the frame at nearly every keystroke.
    QPoint offset;
    const QImage *image = paintedImage(painter, offset);
    const QRect target = rect.translated(offset) & image->rect();
    if (target.isEmpty()) {
        return;
    }
    const QRect insideTarget = inside.translated(offset) & target;
    QRegion painted = QRegion(target).subtracted(QRegion(insideTarget));
    if (painter.hasClipping()) {
        painted &= painter.clipRegion().translated(offset);
    }
    if (const QRegion repainted = painter.paintEngine()->systemClip(); !repainted.isEmpty()) {
        painted &= repainted;
    }
    look.size = rect.size();
    look.part = target.translated(-offset - rect.topLeft());
    look.renderHints = static_cast<int>(painter.renderHints());
    look.format = image->format();
    // Where none of the edges is repainted, any frame kept in the same look tells
    // whether drawing it changes what is repainted.
    const auto samePixelsUnder = [&](const Kept &part) {
        return std::all_of(part.edges.begin(), part.edges.end(), [&](const KeptEdge &edge) {
            const QRect edgeRect = edge.rect.translated(target.topLeft());
            return std::all_of(painted.begin(), painted.end(), [&](const QRect &pixels) {
                const QRect compared = pixels & edgeRect;
                return compared.isEmpty() || samePixels(*image, compared, edge.under, edgeRect.topLeft());
            });
        });
    };
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&](const Kept &part) { return part.look == look && samePixelsUnder(part); });
    if (kept != m_kept.end()) {
        std::rotate(m_kept.begin(), kept, kept + 1);
    } else {
        const auto drawnOver = [&](const QImage &under) {
            QImage drawn = under.copy();
            QPainter framePainter(&drawn);
            framePainter.setRenderHints(painter.renderHints());
            framePainter.translate(offset - target.topLeft());
            framePainter.setClipRect(rect);
            draw(framePainter);
            return drawn;
        };
        const QImage under = image->copy(target);
        const QImage drawn = drawnOver(under);
        // A frame that leaves the pixels inside it as they were over two sets of
        // pixels that differ everywhere draws nothing there: each pixel drawn is
        // blended with the one under it alone.
        QImage otherUnder = under.copy();
        otherUnder.invertPixels();
        const QImage otherDrawn = drawnOver(otherUnder);
        const QRect insidePart = insideTarget.translated(-target.topLeft());
        Kept part{look, {}, {}, {}, false};
        part.insideUntouched = insidePart.isEmpty()
            || (samePixels(drawn, insidePart, under, {}) && samePixels(otherDrawn, insidePart, otherUnder, {}));
        for (const QRect &edge : QRegion(under.rect()).subtracted(QRegion(insidePart))) {
            part.edges.push_back({edge, under.copy(edge), drawn.copy(edge)});
        }
        if (m_kept.size() >= partsKept) {
            m_kept.pop_back();
        }
        m_kept.insert(m_kept.begin(), std::move(part));
    }
    const Kept &frame = m_kept.front();
    if (!frame.insideUntouched) {
        draw(painter);
        return;
    }
    if (painted.isEmpty()) {
        return;
    }
    // The pixels repainted are copied straight into the painted image, a line at a
    // time: an edge is a line or a column of pixels, and a drawImage() for each
    // piece of one costs more than its copy (a column of 96 lines or more would
    // also go through Qt's raster engine's thread pool).
    auto *pixels = const_cast<uchar *>(image->constBits()); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    const auto stride = static_cast<std::ptrdiff_t>(image->bytesPerLine());
    for (const KeptEdge &edge : frame.edges) {
        const QRect edgeRect = edge.rect.translated(target.topLeft());
        for (const QRect &repainted : painted) {
            const QRect copied = repainted & edgeRect;
            const auto bytes = static_cast<std::size_t>(copied.width()) * 4;
            for (int row = copied.top(); row <= copied.bottom(); ++row) {
                std::memcpy(pixels + row * stride + static_cast<std::ptrdiff_t>(copied.left()) * 4,
                            edge.drawn.constScanLine(row - edgeRect.top())
                                + static_cast<std::ptrdiff_t>(copied.left() - edgeRect.left()) * 4,
                            bytes);
            }
        }
    }
}

bool LeanStyle::drawKeptBarParts(const QStyleOptionSlider &bar, QPainter &painter, const QWidget *widget) const
{
    if (!keepsPixels(painter)) {
        return false;
    }
    const int atEnds = (bar.sliderPosition <= bar.minimum ? 1 : 0) | (bar.sliderPosition >= bar.maximum ? 2 : 0);
    for (const auto &[control, kind] :
         {std::pair{SC_ScrollBarSlider, sliderKind}, std::pair{SC_ScrollBarSubLine, subLineKind},
          std::pair{SC_ScrollBarAddLine, addLineKind}}) {
        if ((bar.subControls & control) == 0) {
            continue;
        }
        QRect rect = proxy()->subControlRect(CC_ScrollBar, &bar, control, widget);
        // The slider's edge lines reach a pixel past its rectangle, under the
        // arrows, which are drawn after it.
        if (control == SC_ScrollBarSlider) {
            rect = bar.orientation == Qt::Vertical ? rect.adjusted(0, -1, 0, 1) : rect.adjusted(-1, 0, 1, 0);
            rect &= bar.rect;
        }
        if (rect.isEmpty()) {
            continue;
        }
        KeptLook look;
        look.kind = kind;
        look.state = static_cast<std::uint32_t>(bar.state);
        look.paletteKey = bar.palette.cacheKey();
        look.direction = static_cast<int>(bar.direction);
        look.details = {static_cast<int>(bar.orientation),
                        static_cast<int>(bar.activeSubControls),
                        bar.minimum,
                        bar.maximum,
                        bar.pageStep,
                        bar.upsideDown ? 1 : 0,
                        atEnds,
                        bar.rect.width(),
                        bar.rect.height()};
        QStyleOptionSlider only = bar;
        only.subControls = control;
        drawKept(painter, rect, look, [&](QPainter &partPainter) {
            QProxyStyle::drawComplexControl(CC_ScrollBar, &only, &partPainter, widget);
        });
    }
    return true;
}

} // namespace quendral::platform::qt
