#pragma once

namespace quendral::platform {
class Control;
class Platform;
class Window;
} // namespace quendral::platform

namespace quendral::ui {

/// Gives a window the width, then the height, of its picture, unchanged.
void fitToPicture(platform::Window &window, const platform::Control &picture);

/// Centres a window on the whole screen from its current size: Left becomes half
/// the screen's width less half the window's width, then Top likewise. Nothing is
/// rounded or clamped: a half twip stays, and a window larger than the screen gets
/// a negative Left or Top.
void centreOnScreen(platform::Window &window, const platform::Platform &platform);

} // namespace quendral::ui
