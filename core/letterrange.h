#pragma once

#include <optional>

namespace quendral::core {

/// The three term lists, each serving one range of first letters.
enum class TermListId { AH, IQ, RZ };

/// The range that a first character chooses: exactly one of the 26 lowercase
/// letters a to z, compared case-sensitively. Capitals, accented letters, digits,
/// blanks and everything else belong to no range.
constexpr std::optional<TermListId> letterRange(char16_t character)
{
    if (character >= u'a' && character <= u'h') {
        return TermListId::AH;
    }
    if (character >= u'i' && character <= u'q') {
        return TermListId::IQ;
    }
    if (character >= u'r' && character <= u'z') {
        return TermListId::RZ;
    }
    return std::nullopt;
}

} // namespace quendral::core
