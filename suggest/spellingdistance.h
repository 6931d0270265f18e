#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::suggest {

/// How far a typed text lies from a term: a weighted edit distance between their
/// plain spellings (plainSpelling()) in which a letter typed for another, a letter
/// left out, a letter too many and two neighbours swapped each cost about one
/// edit, and the replacements of spelling by sound cost much less: f for ph, k for
/// c or ch, s for a soft c, j for a soft g, i for y, e for ae or oe, sh for ti, a
/// silent beginning or h left out, a doubled letter written once or a single one
/// twice, one vowel for another.
///
/// The typed text is prepared once; each term is then measured against it.
class SpellingDistance
{
public:
    /// The cost of one ordinary edit: one letter replaced, left out or added.
    static constexpr int editCost = 100;

    /// typed: the plain spelling of the typed text.
    explicit SpellingDistance(std::string_view typed);

    /// The distance from the typed text to a term's plain spelling, or some value
    /// above bound as soon as it is certain to exceed bound.
    int to(std::string_view term, int bound) const;

    /// The distance from the typed text to a term's plain spelling by slips of the
    /// fingers alone, whatever the letters sound like: a letter left out or two
    /// neighbours swapped cost less than an edit, a letter replaced or added an
    /// edit; or some value above bound as soon as it is certain to exceed bound.
    int typingTo(std::string_view term, int bound) const;

    /// The least that typingTo() can give for a term's plain spelling that lies
    /// edits edits from the typed text's, counting a byte replaced, left out or
    /// added, and two neighbours swapped, as one edit each (AlignmentPattern):
    /// each slip costs at least a letter left out, or a byte that is no letter
    /// left out or added where either spelling holds one.
    int leastTypingCost(std::string_view term, std::size_t edits) const;

private:
    /// The prepared costs of one spelling, position by position.
    struct Prepared
    {
        std::string letters;
        /// The cost of the letter at each position standing alone, left out of
        /// the other spelling.
        std::vector<int> aloneCost;
        /// For each end position (1 to size), which sides of the sound rules end
        /// there, one bit per side.
        std::vector<std::uint64_t> sidesEndingAt;
    };

    /// wantedSides: the sides of the sound rules looked for; the others are left out.
    static void prepare(Prepared &prepared, std::string_view letters, int ordinaryAloneCost, std::uint64_t wantedSides);

    Prepared m_typed;
    bool m_typedLettersOnly = true;
    /// The sides of the rules whose other sides end somewhere in the typed text.
    std::uint64_t m_termSidesWanted = 0;
    mutable Prepared m_term;
    mutable std::vector<int> m_table;
    mutable std::vector<int> m_termLeftOut;
};

} // namespace quendral::suggest
