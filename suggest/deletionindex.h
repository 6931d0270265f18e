#pragma once

#include "buckets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quendral::suggest {

/// Groups of texts found by their beginnings: a text finds every group whose
/// beginning and its own beginning become the same short text when each leaves
/// out up to mostLeftOut of its bytes (the symmetric deletion of Garbe's SymSpell,
/// with its beginnings of a fixed length). Two texts within mostLeftOut edits of
/// each other (letters replaced, left out, added or swapped) always find each
/// other's groups; so do some that are further apart, which the caller measures.
///
/// Each group's shortenings are kept as a 32-bit entry in a bucket chosen by a
/// hash of the shortening, with the group's number and some bits of the hash, so
/// that the index costs four bytes for each.
class DeletionIndex
{
public:
    /// The longest beginnings that an index may compare.
    static constexpr std::size_t longestBeginning = 7;
    /// The most bytes that a beginning may leave out.
    static constexpr std::size_t mostLeftOutAllowed = 2;

    DeletionIndex() = default;

    /// An index of groupCount groups, each with the beginning that beginningOf
    /// gives for its number (anything that converts to std::string_view), of
    /// which the first beginningLength bytes count (at most longestBeginning),
    /// leaving out up to mostLeftOut bytes (at most mostLeftOutAllowed).
    template <typename BeginningOf>
    DeletionIndex(std::size_t groupCount, std::size_t beginningLength, std::size_t mostLeftOut, BeginningOf beginningOf)
        : m_beginningLength(std::min(beginningLength, longestBeginning))
        , m_mostLeftOut(std::min(mostLeftOut, mostLeftOutAllowed))
    {
        sizeFor(groupCount);
        // Counted first, then written, each bucket's entries together: the
        // shortenings are made twice rather than kept in between.
        m_bucketStarts.assign((std::size_t{1} << (m_bucketBits + m_partBits)) + 1, 0);
        for (std::size_t group = 0; group < groupCount; ++group) {
            forEachShortening(std::string_view(beginningOf(group)),
                              [this](std::uint64_t code) { ++m_bucketStarts[placeOf(hashOf(code)) + 1]; });
        }
        startFilling();
        for (std::size_t group = 0; group < groupCount; ++group) {
            forEachShortening(std::string_view(beginningOf(group)), [this, group](std::uint64_t code) {
                const std::uint32_t hash = hashOf(code);
                m_entries[m_bucketStarts[placeOf(hash)]++] = entryOf(hash, group);
            });
        }
        endPlacing(m_bucketStarts);
    }

    /// Calls found(group) for every group that a text's beginning finds; a group may
    /// come more than once, and an entry whose hash bits agree by chance may bring
    /// a group that does not share a shortening.
    template <typename Found>
    void find(std::string_view text, Found found) const
    {
        forEachShortening(text, [this, &found](std::uint64_t code) {
            const std::uint32_t hash = hashOf(code);
            const std::size_t place = placeOf(hash);
            const std::uint32_t fingerprint = fingerprintOf(hash);
            for (std::size_t entry = m_bucketStarts[place]; entry < m_bucketStarts[place + 1]; ++entry) {
                if ((std::uint64_t{m_entries[entry]} >> m_groupBits) == fingerprint) {
                    found(static_cast<std::size_t>(m_entries[entry] & m_groupMask));
                }
            }
        });
    }

    /// The bytes that the index holds.
    std::size_t memoryBytes() const
    {
        return m_bucketStarts.capacity() * sizeof(std::uint32_t) + m_entries.capacity() * sizeof(std::uint32_t);
    }

private:
    /// The codes of every distinct text made from the beginning of a text by
    /// leaving out up to mostLeftOut bytes; each such text has a code of its own.
    struct Shortenings
    {
        std::array<std::uint64_t, 1 + longestBeginning + longestBeginning *(longestBeginning - 1) / 2> codes{};
        std::size_t size = 0;
    };

    template <typename Each>
    void forEachShortening(std::string_view text, Each each) const
    {
        const Shortenings shortenings = shorteningsOf(text);
        for (std::size_t index = 0; index < shortenings.size; ++index) {
            each(shortenings.codes[index]);
        }
    }

    Shortenings shorteningsOf(std::string_view text) const;
    static constexpr unsigned entryBits = 32;

    void sizeFor(std::size_t groupCount);
    /// Makes room for the entries counted in the bucket starts and sets the starts
    /// where each bucket's first entry goes (startPlacing()).
    void startFilling();
    std::uint32_t entryOf(std::uint32_t hash, std::size_t group) const
    {
        return static_cast<std::uint32_t>((std::uint64_t{fingerprintOf(hash)} << m_groupBits) | group);
    }

    /// The bucket comes from the hash's highest bits, the fingerprint from its lowest.
    static std::uint32_t hashOf(std::uint64_t code);
    std::size_t bucketOf(std::uint32_t hash) const { return static_cast<std::size_t>(hash >> m_bucketShift); }
    std::uint32_t fingerprintOf(std::uint32_t hash) const { return hash & m_fingerprintMask; }
    /// Where the entries of a hash are kept: its bucket, and in it the part for
    /// the highest partBits of its fingerprint. Only entries with the same
    /// fingerprint are found, so the parts change nothing but the entries read.
    std::size_t placeOf(std::uint32_t hash) const
    {
        return (bucketOf(hash) << m_partBits) | (fingerprintOf(hash) >> m_partShift);
    }

    std::size_t m_beginningLength = 0;
    std::size_t m_mostLeftOut = 0;
    std::size_t m_shorteningsPerGroup = 1;
    unsigned m_bucketBits = 1;
    unsigned m_groupBits = 0;
    std::uint32_t m_groupMask = 0;
    std::uint32_t m_fingerprintMask = 0;
    unsigned m_bucketShift = entryBits - 1;
    unsigned m_partBits = 0;
    unsigned m_partShift = 0;
    /// Where each part of each bucket starts in the entries.
    std::vector<std::uint32_t> m_bucketStarts = {0, 0, 0};
    std::vector<std::uint32_t> m_entries;
};

} // namespace quendral::suggest
