#pragma once

namespace quendral::testing {

/// Makes Qt's accessibility active or inactive, as when a screen reader starts or
/// ends: the program tells a screen reader only while one listens. Needs a
/// QGuiApplication.
void setAccessibilityActive(bool active);

} // namespace quendral::testing
