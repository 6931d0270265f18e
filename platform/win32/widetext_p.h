#pragma once

#include <string>
#include <string_view>

namespace quendral::platform::win32 {

// On Windows wchar_t and char16_t both hold UTF-16 code units; the Win32 API takes
// the one, the platform interface the other.

inline std::wstring toWide(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

inline std::u16string fromWide(std::wstring_view text)
{
    return std::u16string(text.begin(), text.end());
}

/// UTF-8 (ASCII included) as UTF-16; an invalid sequence becomes U+FFFD.
std::wstring wideFromUtf8(std::string_view text);

/// UTF-16 as UTF-8.
std::string utf8FromWide(std::wstring_view text);

} // namespace quendral::platform::win32
