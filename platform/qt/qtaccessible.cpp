#include "platform/qt/qtaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quendral::platform::qt {
namespace {

class AnnouncementAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncementAccessible(QWidget *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            return static_cast<const QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *announcementAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(AnnouncementLabel::staticMetaObject.className())) {
        return nullptr;
    }
    return new AnnouncementAccessible(static_cast<QWidget *>(object));
}

} // namespace

void installAccessibleFactory()
{
    // A factory installed later is asked first: after QApplication's own, this
    // one comes before the one that makes every label a static text.
    QAccessible::installFactory(&announcementAccessible);
}

} // namespace quendral::platform::qt
