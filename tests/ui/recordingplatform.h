#pragma once

#include "platform/qt/qtplatform.h"

#include <QString>
#include <QStringList>

namespace quendral::testing {

/// The Qt platform with the two services that reach outside the program written
/// down instead: a page launch gives the result that the test chose (or goes to
/// the desktop after all), and a message box is recorded and never opened. The
/// windows and their widgets are those of QtPlatform.
class RecordingPlatform : public platform::qt::QtPlatform
{
public:
    enum class Launch { Succeeds, Fails, ThroughDesktop };

    using QtPlatform::QtPlatform;

    /// What a page launch does from now on; Launch::Succeeds at first.
    void setLaunch(Launch launch) { m_launch = launch; }

    /// Every address that a page launch was asked to open, in order.
    const QStringList &openedAddresses() const { return m_openedAddresses; }

    /// Every message box, as "title: prompt", in order.
    const QStringList &messages() const { return m_messages; }

    bool openWebAddress(std::string_view address) override
    {
        m_openedAddresses << QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
        if (m_launch == Launch::ThroughDesktop) {
            return QtPlatform::openWebAddress(address);
        }
        return m_launch == Launch::Succeeds;
    }

    void messageBox(std::u16string_view prompt, std::u16string_view title) override
    {
        m_messages << fromUtf16(title) + QStringLiteral(": ") + fromUtf16(prompt);
    }

private:
    static QString fromUtf16(std::u16string_view text)
    {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }

    Launch m_launch = Launch::Succeeds;
    QStringList m_openedAddresses;
    QStringList m_messages;
};

} // namespace quendral::testing
