#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace quendral::assets {

/// The size of the window icon, the one drawn in sixteen colours.
inline constexpr int windowIconSize = 32;
inline constexpr int windowIconColours = 16;

/// How the check mark's edges are drawn: smoothed, or on whole pixels, which
/// reads better at the smallest size.
enum class CheckEdges { Smooth, PixelSharp };

/// The check mark of the icon as a line through three corners, placed in
/// @p box; with CheckEdges::PixelSharp its corners lie on whole pixels.
QPainterPath checkMark(const QRectF &box, CheckEdges edges = CheckEdges::Smooth);

/// Paints the icon's design, a white check mark on a blue rounded square, so
/// that the square fills @p square.
void paintIcon(QPainter &painter, const QRectF &square, CheckEdges edges = CheckEdges::Smooth);

/// The program icon at @p size pixels square, in full colour with a clear
/// background. From 48 pixels on, the square keeps a margin of a sixteenth of
/// the size, as icons beside other programs' icons in a launcher do.
QImage drawIcon(int size);

/// The 32 x 32 window icon as an indexed image of windowIconColours colours.
QImage drawWindowIcon();

} // namespace quendral::assets
