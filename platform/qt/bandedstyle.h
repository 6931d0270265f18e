#pragma once

#include <QProxyStyle>

namespace quendral::platform::qt {

/// The program's style, drawing the entry box's panel and the scroll bars pixel
/// for pixel as it does, at a fraction of the cost of a keystroke's repaint.
///
/// - The panel of an entry box is drawn with the painter clipped to the panel's
///   rectangle: the antialiased frame of a panel drawn without a clip of its own
///   costs several times as much (measured: a quarter of the time with the clip).
/// - A scroll bar is drawn in bands of fewer than 96 scan lines, each into an
///   image of its own, then copied: Qt's raster engine hands every fill of 96
///   spans or more (the gradient of a scroll bar's groove) to its thread pool and
///   waits for the pool's threads to wake, which on a widget this small costs
///   more than the fill. Each band is an image, not a clip, since a style may
///   set a clip of its own while it draws, and what it draws then would be
///   drawn once for each band.
class BandedStyle : public QProxyStyle
{
public:
    /// The one instance, over a style of the application style's kind; it lives
    /// as long as the program.
    static BandedStyle &instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    explicit BandedStyle(QStyle *base);
};

} // namespace quendral::platform::qt
