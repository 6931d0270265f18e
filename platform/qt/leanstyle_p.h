#pragma once

#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <cstdint>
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
///   slider) is drawn once for each size and state and kept; only the slider and
///   the arrows are drawn at each repaint. Qt's raster engine hands a fill of 96
///   lines or more, as a list's groove is, to its thread pool and waits for it.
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

private:
    explicit LeanStyle(QStyle *base);

    /// The groove of a scroll bar, drawn or found among those drawn before.
    QPixmap grooveOf(const QStyleOptionSlider &bar, const QPainter &painter, const QWidget *widget) const;
    /// Draws an entry box's panel from a kept one where it can, and keeps it
    /// otherwise; false where the painter does not paint an image as it is (a
    /// transformed painter, another paint engine): the caller draws the panel.
    bool drawKeptPanel(const QStyleOption &option, QPainter &painter, const QWidget *widget) const;

    /// What a panel looks by besides the pixels it is drawn over.
    struct PanelLook
    {
        QSize size;
        /// The part of the panel inside the painted image.
        QRect part;
        std::uint32_t state = 0;
        qint64 paletteKey = 0;
        int direction = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        int renderHints = 0;
        QImage::Format format = QImage::Format_Invalid;

        bool operator==(const PanelLook &other) const = default;
    };
    /// A panel drawn: the pixels it was drawn over, and the same with the panel.
    struct KeptPanel
    {
        PanelLook look;
        QImage under;
        QImage drawn;
    };
    /// The panels drawn lately, the latest first.
    mutable std::vector<KeptPanel> m_panels;
};

} // namespace quendral::platform::qt
