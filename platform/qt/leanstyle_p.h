#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace quendral::platform::qt {

/// The program's style, drawing the entry box's panel and the scroll bars of the
/// term lists pixel for pixel as it does, for a fraction of the cost of the
/// repaint that follows a keystroke:
/// - the panel of an entry box is drawn with the painter clipped to the panel's
///   rectangle: drawn without a clip of its own, its antialiased frame goes
///   through Qt's raster engine's threaded fills and costs about four times as
///   much;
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
};

} // namespace quendral::platform::qt
