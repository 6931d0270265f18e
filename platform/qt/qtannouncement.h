#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

namespace quendral::platform::qt {

/// What a window tells a screen reader: a label that the accessibility tree
/// presents as a notification, placed just below the client area where nothing
/// of it is seen. Each text shows it anew, and a screen reader speaks a
/// notification as it is shown (Orca reads its name), while the focus stays
/// where it is.
///
/// The text is shown once the event being handled is done, and a later text
/// before then replaces it, so that one event gives one notification at most.
/// It is made at the first text, so that a window that never announces has none.
/// While no assistive technology listens (QAccessible::isActive() is false), a
/// text is dropped: the label is neither made nor shown.
class QtAnnouncement
{
public:
    /// client: the client area, which the label lies below; context: goes with
    /// the window, and a text still waiting goes with it.
    QtAnnouncement(QWidget *client, QObject *context);

    void announce(const QString &text);

private:
    void show();

    QPointer<QWidget> m_client;
    QPointer<QObject> m_context;
    QPointer<QLabel> m_label;
    QString m_pending;
    bool m_scheduled = false;
};

} // namespace quendral::platform::qt
