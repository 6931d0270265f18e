#pragma once

#include <QImage>

namespace quendral::assets {

inline constexpr QSize bannerSize(468, 65);

/// The first sponsor's banner: MedLex, transcription foot pedals and headsets,
/// light text on deep teal beside an amber headset badge, with its site on an
/// amber button. The banner is bannerSize large, drawn with @p scale pixels to
/// each of its units, and opaque.
QImage drawFirstBanner(int scale);

/// The second sponsor's banner: ScribeCare, ergonomic keyboards and wrist rests,
/// dark text on warm cream, with a keyboard and its site on a sage green panel
/// at the right. Size, scale and opacity as drawFirstBanner().
QImage drawSecondBanner(int scale);

} // namespace quendral::assets
