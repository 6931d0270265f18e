#include "platform/qt/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace quendral::platform::qt {
namespace {

/// The label of an announcement, told apart from other labels by its class.
class AnnouncementLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};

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

Announcement::Announcement(QWidget *client, QObject *context)
    : m_client(client)
    , m_context(context)
{
}

void Announcement::installAccessibleFactory()
{
    // A factory installed later is asked first: after QApplication's own, this
    // one comes before the one that makes every label a static text.
    QAccessible::installFactory(&announcementAccessible);
}

void Announcement::announce(const QString &text)
{
    // With no screen reader listening there is no one to tell: a keystroke spends
    // nothing on the label then. One that starts later hears the next text.
    if (!QAccessible::isActive()) {
        return;
    }
    m_pending = text;
    if (m_scheduled || !m_context) {
        return;
    }
    m_scheduled = true;
    QTimer::singleShot(0, m_context.data(), [this] { show(); });
}

void Announcement::show()
{
    m_scheduled = false;
    if (!m_client) {
        return;
    }
    if (!m_label) {
        m_label = new AnnouncementLabel(m_client);
        m_label->setObjectName(QStringLiteral("announcement"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setGeometry(0, m_client->height(), m_client->width(), m_label->sizeHint().height());
    }
    // Hidden and shown again, so that the same text is heard again too.
    m_label->hide();
    m_label->setText(m_pending);
    m_label->show();
}

} // namespace quendral::platform::qt

#include "announcement.moc"
