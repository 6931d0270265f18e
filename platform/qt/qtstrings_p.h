#pragma once

#include <QString>

#include <string_view>

namespace quendral::platform::qt {

/// The platform interface's UTF-16 text as a QString.
inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

/// The platform interface's UTF-8 text (the names of windows and controls, web
/// addresses) as a QString.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quendral::platform::qt
