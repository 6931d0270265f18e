#pragma once

#include <string_view>

namespace quendral::core {

/// The order of the term lists, the same on every machine whatever its locale.
///
/// Terms are Windows-1252 bytes. They are compared first by their letters alone,
/// ignoring case and accents, so that "Ménière" stands beside "Meniere"; where
/// that leaves two terms equal, by their letters ignoring case only; and where
/// that too leaves them equal, by their bytes, so that the order is fixed. Bytes
/// other than letters compare by their code: the empty term comes first, then
/// blanks and punctuation, digits, and letters.
class TermOrder
{
public:
    /// Whether left sorts before right.
    static bool less(std::string_view left, std::string_view right);

    /// Compares only the first level, letters without case or accents:
    /// negative, zero or positive.
    static int comparePrimary(std::string_view left, std::string_view right);

    /// Whether term begins with prefix at the first level.
    static bool startsWithPrimary(std::string_view term, std::string_view prefix);

    /// Whether term begins with prefix when case is ignored and accents count:
    /// the match of the prefix search.
    static bool startsWithIgnoringCase(std::string_view term, std::string_view prefix);

    /// The lowercase form of a Windows-1252 byte (accented capitals included).
    static unsigned char toLower(unsigned char byte);

    /// A Windows-1252 byte as it counts at the first level: a letter becomes its
    /// plain lowercase letter, anything else stays as it is.
    static unsigned char toPrimary(unsigned char byte);
};

} // namespace quendral::core
