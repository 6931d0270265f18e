#include "platform/qt/qtannouncement.h"

#include "platform/qt/qtaccessible.h"

#include <QAccessible>
#include <QTimer>

namespace quendral::platform::qt {

QtAnnouncement::QtAnnouncement(QWidget *client, QObject *context)
    : m_client(client)
    , m_context(context)
{
}

void QtAnnouncement::announce(const QString &text)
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

void QtAnnouncement::show()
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
