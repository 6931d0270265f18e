#pragma once

#include <QLabel>

namespace quendral::platform::qt {

/// The label of an announcement (QtAnnouncement), told apart from other labels by
/// its class: the accessibility tree presents it as a notification.
class AnnouncementLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};

/// Lets Qt's accessibility present the announcement labels as notifications; to
/// be called once a QApplication exists.
void installAccessibleFactory();

} // namespace quendral::platform::qt
