#pragma once

#include "core/termlist.h"
#include "deletionindex.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::suggest {

/// Finds the terms of the three lists that lie near a typed text, either way:
/// terms whose plain spelling lies within two edits of the text's, and terms whose
/// sound key lies within one edit of the text's key; a few more come with them,
/// for the caller to measure. A term is numbered through the three lists, a-h
/// first.
///
/// Only the terms that can be suggested are indexed: not the empty term, nor any
/// longer than longestIndexed bytes. Each indexed term has a place in the index,
/// from 0 in the order of the terms' numbers, under which the index keeps its
/// number and what it found out about it, never its bytes.
///
/// The spellings are found through a deletion index of their beginnings, whose
/// groups are runs of neighbours in a list; the keys through a hash of their
/// beginnings, in which every key one edit from the text's is looked up.
class TermIndex
{
public:
    /// The longest term, in bytes, that the index holds: no term that a text can
    /// mean is longer, and measuring one costs the product of the two lengths.
    static constexpr std::size_t longestIndexed = 254;

    /// What a build stopped on request throws.
    struct Stopped
    {
    };

    /// Builds the index; the lists must outlive it and must not change. While it
    /// builds, a stop that becomes true ends the build soon with Stopped.
    explicit TermIndex(const std::array<const core::TermList *, 3> &lists, const std::atomic<bool> *stop = nullptr);

    /// The number of indexed terms; a term's place in the index is below it.
    std::size_t termCount() const { return m_spellings.size(); }
    /// The number, through the three lists, of the term at a place of the index.
    std::size_t numberOf(std::size_t term) const { return m_numbers.empty() ? term : m_numbers[term]; }
    /// The bytes of the term at a place, as its list holds them.
    std::string_view termOf(std::size_t term) const
    {
        const std::size_t number = numberOf(term);
        const std::size_t list = (number >= m_listStarts[1] ? 1U : 0U) + (number >= m_listStarts[2] ? 1U : 0U);
        return m_lists[list]->term(number - m_listStarts[list]);
    }
    std::size_t longestTerm() const { return m_longestTerm; }
    /// The length of a term in bytes.
    std::size_t spellingLength(std::size_t term) const
    {
        return static_cast<std::size_t>(m_spellings[term] >> lengthShift);
    }
    /// The letters a to z that a term's plain spelling holds, one bit each in the
    /// lowest 26 bits, and those it holds twice or more in the next 26.
    std::uint64_t letterSet(std::size_t term) const { return m_spellings[term] & letterBits; }
    static std::uint64_t letterSetOf(std::string_view termBytes);

    /// The length of a term's sound key, or 255 for longer ones; the key itself is
    /// soundKey() of the term.
    std::size_t keyLength(std::size_t term) const { return m_keyLengths[term]; }

    /// A term near a typed text, and whether its sound key was found near the
    /// text's: the key of a term not so found lies more than one edit away.
    struct Candidate
    {
        std::uint32_t term = 0;
        bool foundByKey = false;
    };

    /// The most edits between the plain spellings of a typed text and of a term
    /// that its spelling finds, and between the sound keys of one that its key finds.
    static constexpr std::size_t spellingEdits = 2;
    static constexpr std::size_t keyEdits = 1;

    /// Whether two spellings with these sets of letters (letterSetOf()) can lie
    /// within spellingEdits of each other: each edit brings at most one letter, or
    /// one letter twice, that the other lacks.
    static bool lettersWithin(std::uint64_t typed, std::uint64_t term);

    /// Appends every term near the typed text, given by its plain spelling and its
    /// sound key, each once and in the order of the terms, those found by their
    /// spelling first; where thousands of terms begin alike or sound alike, those of
    /// the first few thousand read. Of the terms that the index finds, only those
    /// near at a glance come: the spelling as long as the text's within
    /// spellingEdits and with letters within spellingEdits of its letters, or the
    /// key found near the text's and as long within keyEdits (any key as long, for
    /// a text whose key is empty).
    void findCandidates(std::string_view typedSpelling, std::string_view typedKey,
                        std::vector<Candidate> &candidates) const;

    /// The bytes that the index holds.
    std::size_t memoryBytes() const;

private:
    /// Throws Stopped once the stop, if any, becomes true.
    void placeKeys(const std::atomic<bool> *stop);
    // Each reads at most entriesLeft entries of the keys' buckets, and counts them
    // off.
    void findKeysNear(std::string_view typedKey, std::vector<std::uint32_t> &terms, std::size_t &entriesLeft) const;

    // A term's spelling as the index sees it at a glance, in one number: its set
    // of letters (letterSetOf()) below lengthShift, its length above.
    static constexpr unsigned lengthShift = 56;
    static constexpr std::uint64_t letterBits = (std::uint64_t{1} << lengthShift) - 1;

    std::array<const core::TermList *, 3> m_lists;
    // The number of each list's first term.
    std::array<std::size_t, 3> m_listStarts{};
    // The number of the term at each place; empty where every term is indexed,
    // each at the place of its number.
    std::vector<std::uint32_t> m_numbers;
    // The first symbols of each term's key, packed, and the key's length.
    std::vector<std::uint64_t> m_packedKeys;
    std::vector<std::uint8_t> m_keyLengths;
    // The letters and the length of each term's spelling.
    std::vector<std::uint64_t> m_spellings;
    std::size_t m_longestTerm = 0;
    std::size_t m_longestKey = 0;
    // A group of the spelling index: neighbours in a list whose spellings begin
    // alike, and what its terms hold at a glance, so that a query passes over a
    // group none of whose terms can be near without reading them.
    struct SpellingGroup
    {
        // The letters that any term of the group holds (in the bits of
        // letterSetOf()), and the length of its shortest term above lengthShift.
        std::uint64_t anyLetters = 0;
        // The place of the group's first term.
        std::uint32_t start = 0;
        // The letters that every term of the group holds (the lowest letterCount
        // bits of letterSetOf()), and above them how much longer its longest term
        // is than its shortest, up to unknownSpan.
        std::uint32_t everyLetter = 0;
    };
    static constexpr unsigned letterCount = 26;
    static constexpr std::uint32_t onceBits = (std::uint32_t{1} << letterCount) - 1;
    static constexpr std::uint32_t unknownSpan = (std::uint32_t{1} << (32 - letterCount)) - 1;
    /// Whether no term of a group can be near a typed text at a glance: none as
    /// long within spellingEdits, or none with letters within spellingEdits.
    static bool noneNear(const SpellingGroup &group, std::size_t typedLength, std::uint64_t typedLetters);
    /// Throws Stopped once the stop, if any, becomes true.
    void sumUpGroups(const std::vector<std::uint32_t> &starts, const std::atomic<bool> *stop);

    // The groups in the order of their terms, and one more that starts after the
    // last term.
    std::vector<SpellingGroup> m_spellingGroups;
    DeletionIndex m_bySpelling;
    // The terms by the buckets of their packed keys.
    unsigned m_keyBucketBits = 1;
    std::vector<std::uint32_t> m_keyBucketStarts;
    std::vector<std::uint32_t> m_keyOrder;
    // A bit for each value of the keys' hash, set where some term's key has it.
    unsigned m_keyFilterBits = 0;
    std::vector<std::uint64_t> m_keyFilter;
    // A bit for each group, set while a query reads the groups it found.
    mutable std::vector<std::uint64_t> m_foundGroups;
    // The groups found, in order.
    mutable std::vector<std::uint32_t> m_groupsFound;
    mutable std::vector<std::uint32_t> m_foundByKey;
    // Terms of a group found to be read, and whether a term among them was found
    // by its key.
    struct TermRange
    {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        bool keyFound = false;
    };
    mutable std::vector<TermRange> m_termsToRead;
    // The terms that the spellings' groups find near, before they are handed on.
    mutable std::vector<Candidate> m_spellingKept;
    // The keys near a typed key, where each is looked up, and the entries of those
    // whose buckets are read.
    mutable std::vector<std::uint64_t> m_keysNear;
    mutable std::vector<std::size_t> m_keyPlaces;
    mutable std::vector<std::uint32_t> m_keyEnds;
    // For each term found by its key, whether its spelling found it too.
    mutable std::vector<bool> m_keySpelled;
};

} // namespace quendral::suggest
