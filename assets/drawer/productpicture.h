#pragma once

#include <QImage>

namespace quendral::assets {

inline constexpr QSize productSize(250, 150);

/// The product picture of the splash and About windows: the product's name with
/// the icon, and below them the year and the maker, on a calm light blue.
/// The picture is productSize large, drawn with @p scale pixels to each of its
/// units, and opaque. Its bottom right corner, where the About window puts its
/// "OK" button, carries no text.
QImage drawProductPicture(int scale);

} // namespace quendral::assets
