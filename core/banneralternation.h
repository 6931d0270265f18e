#pragma once

namespace quendral::core {

/// The two sponsor banners that share one place on the main window.
class BannerPair
{
public:
    virtual ~BannerPair() = default;
    virtual bool isImage1Visible() const = 0;
    virtual void setImage1Visible(bool visible) = 0;
    virtual void setImage2Visible(bool visible) = 0;
};

/// One tick of the banner timer: the banners change places. The decision reads
/// the first banner alone, and the banner to show is made visible before the
/// other is hidden, so that after any tick exactly one banner is visible.
inline void alternateBanners(BannerPair &banners)
{
    if (!banners.isImage1Visible()) {
        banners.setImage1Visible(true);
        banners.setImage2Visible(false);
    } else {
        banners.setImage2Visible(true);
        banners.setImage1Visible(false);
    }
}

} // namespace quendral::core
