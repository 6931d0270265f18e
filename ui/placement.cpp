#include "ui/placement.h"

#include "platform/platform.h"

namespace quendral::ui {

void fitToPicture(platform::Window &window, const platform::Control &picture)
{
    window.setWidth(picture.width());
    window.setHeight(picture.height());
}

void centreOnScreen(platform::Window &window, const platform::Platform &platform)
{
    const float screenWidth = platform.screenWidth();
    window.setLeft(screenWidth / 2 - window.width() / 2);
    const float screenHeight = platform.screenHeight();
    window.setTop(screenHeight / 2 - window.height() / 2);
}

} // namespace quendral::ui
