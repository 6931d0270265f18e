#include "windows1252.h"

#include <array>

namespace quendral::core {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr std::array<char16_t, 32> highControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr unsigned char highControlFirst = 0x80;
constexpr unsigned char highControlLast = 0x9F;

} // namespace

char16_t windows1252ToUnicode(unsigned char byte)
{
    if (byte >= highControlFirst && byte <= highControlLast) {
        return highControlRange[static_cast<std::size_t>(byte - highControlFirst)];
    }
    return static_cast<char16_t>(byte);
}

std::optional<unsigned char> unicodeToWindows1252(char16_t character)
{
    if (character < highControlFirst || (character > highControlLast && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t index = 0; index < highControlRange.size(); ++index) {
        if (highControlRange[index] == character) {
            return static_cast<unsigned char>(highControlFirst + index);
        }
    }
    return std::nullopt;
}

std::u16string fromWindows1252(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text[index] = windows1252ToUnicode(static_cast<unsigned char>(bytes[index]));
    }
    return text;
}

std::optional<std::string> toWindows1252(std::u16string_view text)
{
    std::string bytes(text.size(), '\0');
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = unicodeToWindows1252(text[index]);
        if (!byte) {
            return std::nullopt;
        }
        bytes[index] = static_cast<char>(*byte);
    }
    return bytes;
}

} // namespace quendral::core
