#pragma once

#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace quendral::platform::qt {

/// The program's style, drawing the entry box's panel and the scroll bars of the
/// term lists pixel for pixel as it does, for a fraction of the cost of the
/// repaint that follows a keystroke:
/// - the panel of an entry box is drawn with the painter clipped to the panel's
///   rectangle: drawn without a clip of its own, its antialiased frame goes
///   through Qt's raster engine's threaded fills and costs about four times as
///   much;
/// - the panel, once drawn over some pixels, is kept with them: drawn again over
///   the same pixels in the same state, its pixels are copied, not drawn. Its
///   antialiased rounded frame costs more than a screen of list rows, and an
///   entry box repaints at every keystroke;
/// - the groove of a scroll bar (its gradient, edges and the pages beside the
///   slider) is drawn once for each size and state and kept by the style. Qt's raster engine
///   hands a fill of 96 lines or more, as a list's groove is, to its thread pool
///   and waits for it;
/// - the slider and the arrows are kept as the panel is, the slider by its size
///   alone: over the same pixels it looks the same wherever it stands, and it
///   moves at nearly every keystroke;
/// - the frame of a term list is kept as the panel is, by the pixels under its
///   edges alone, once it is seen to leave the pixels inside them as they were.
///   Its lines cost more than a screen of rows whenever a list is shown, and a
///   scroll bar's repaint inside the frame asked for them again at nearly every
///   keystroke.
class LeanStyle : public QProxyStyle
{
public:
    /// The one instance, over a style of the application style's kind; it lives
    /// as long as the program.
    static LeanStyle &instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    explicit LeanStyle(QStyle *base);

    /// The groove of a scroll bar, drawn or found among those drawn before.
    QPixmap grooveOf(const QStyleOptionSlider &bar, const QPainter &painter, const QWidget *widget) const;
    /// What a scroll bar's groove looks by, compared field by field: a key made
    /// of text for a pixmap cache cost as much as the rest of the scroll bar's
    /// repaint.
    struct GrooveLook
    {
        QSize size;
        std::uint32_t state = 0;
        std::uint32_t activeParts = 0;
        qint64 paletteKey = 0;
        qint64 viewPaletteKey = 0;
        int direction = 0;
        int orientation = 0;
        qreal pixelRatio = 1;

        bool operator==(const GrooveLook &other) const = default;
    };
    struct KeptGroove
    {
        GrooveLook look;
        QPixmap groove;
    };
    /// What a part drawn over some pixels looks by besides those pixels.
    struct KeptLook
    {
        /// What was drawn: a panel, or a part of a scroll bar.
        int kind = 0;
        QSize size;
        /// The part of it inside the painted image.
        QRect part;
        std::uint32_t state = 0;
        qint64 paletteKey = 0;
        int direction = 0;
        /// The option's other fields that the part looks by.
        std::array<int, 9> details{};
        int renderHints = 0;
        QImage::Format format = QImage::Format_Invalid;

        bool operator==(const KeptLook &other) const = default;
    };
    /// A part drawn: the pixels it was drawn over, and the same with the part.
    /// One edge of a frame: where it lies in the part, the pixels under it, and
    /// the same with the frame. Kept apart, so that a frame's edges are compared
    /// and copied from small images, not from columns of a large one.
    struct KeptEdge
    {
        QRect rect;
        QImage under;
        QImage drawn;
    };
    struct Kept
    {
        KeptLook look;
        QImage under;
        QImage drawn;
        /// For a frame, its edges (in place of the images above), and whether
        /// drawing it left the pixels inside them as they were, over the pixels
        /// it was drawn over and over others that differ from them everywhere.
        std::vector<KeptEdge> edges;
        bool insideUntouched = false;
    };

    /// Whether a painter paints an image as it is, one pixel for a pixel moved by
    /// whole pixels, as drawKept() needs.
    static bool keepsPixels(const QPainter &painter);
    /// Draws a part that covers a rectangle, from one kept over the same pixels
    /// where there is one, and keeps it otherwise; draw() draws it on the painter
    /// it is given. The painter must keep pixels (keepsPixels()).
    void drawKept(QPainter &painter, const QRect &rect, KeptLook look,
                  const std::function<void(QPainter &)> &draw) const;
    /// Draws a frame whose edges lie in a rectangle outside another, inside,
    /// from one kept over the same pixels where they lie, and keeps it otherwise;
    /// where drawing it is seen to change a pixel inside, it is drawn as the base
    /// style draws it. The painter must keep pixels (keepsPixels()).
    void drawKeptFrame(QPainter &painter, const QRect &rect, const QRect &inside, KeptLook look,
                       const std::function<void(QPainter &)> &draw) const;
    /// Draws the slider and the arrows of a scroll bar as drawKept() does; false,
    /// having drawn nothing, where the painter does not keep pixels.
    bool drawKeptBarParts(const QStyleOptionSlider &bar, QPainter &painter, const QWidget *widget) const;

    /// The parts drawn lately, the latest first.
    mutable std::vector<Kept> m_kept;
    /// The grooves drawn lately, the latest first.
    mutable std::vector<KeptGroove> m_grooves;
};

} // namespace quendral::platform::qt
