#include "support/accessibility.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quendral::testing {

void setAccessibilityActive(bool active)
{
    // As Qt's own accessibility tests do: the platform's accessibility is what a
    // screen reader switches on, and every platform plugin has one.
    if (QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        accessibility->setActive(active);
    }
}

} // namespace quendral::testing
