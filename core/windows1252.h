#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendral::core {

/// The Unicode character that a Windows-1252 byte stands for. The five bytes that
/// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
/// control characters of the same value, as Windows itself maps them.
char16_t windows1252ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a UTF-16 code unit, or nothing when the code page
/// has no such character (surrogates included).
std::optional<unsigned char> unicodeToWindows1252(char16_t character);

/// Turns Windows-1252 bytes into UTF-16 text of the same length.
std::u16string fromWindows1252(std::string_view bytes);

/// Turns UTF-16 text into Windows-1252 bytes of the same length, or nothing when
/// one of its characters has no Windows-1252 form.
std::optional<std::string> toWindows1252(std::u16string_view text);

} // namespace quendral::core
