#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quendral::bench {

/// Makes a larger list of terms from the real ones, the same on every run: first
/// the real terms themselves, then round after round of each real term with a
/// lowercase suffix of its own round ("a", "b", ..., "z", "aa", ...), until the
/// count is reached. A term already made is not made twice. The last round,
/// which is not taken whole, takes terms spread evenly over the real list, so
/// that every letter range grows alike.
///
/// The terms are Windows-1252 bytes, in no particular order; the word-list maker
/// sorts them. It does not read or write files.
class SyntheticTerms
{
public:
    /// count terms made from realTerms; fewer only when realTerms is empty.
    static std::vector<std::string> make(const std::vector<std::string> &realTerms, std::size_t count);

    /// The suffix of a round from 1 on: 1 gives "a", 26 "z", 27 "aa".
    static std::string suffix(std::size_t round);
};

} // namespace quendral::bench
