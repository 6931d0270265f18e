#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::core {

/// One of the three term lists: terms as the Windows-1252 bytes that a word-list
/// file holds, always in the order of TermOrder, with the prefix search that the
/// lookup asks of them.
///
/// Duplicates and the empty term are kept; a term is stored exactly as it came,
/// without trimming or change of case. A term list knows nothing of selection or
/// display: those belong to the list box that shows it.
class TermList
{
public:
    TermList() = default;

    /// A term list of every line of a word-list file, each decoded with
    /// decodeTerm(); the lines are split as forEachLine() says. The bytes are kept
    /// and decoded where they are, so the list costs little more than the file.
    static TermList fromWordList(std::string fileBytes);

    /// Adds a term at its sorted place.
    void add(std::string_view term);

    std::size_t size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }

    /// The term at an index from 0 at the top; the index must be below size().
    std::string_view term(std::size_t index) const { return view(m_entries[index]); }

    /// The index of the first entry from the top that begins with prefix, ignoring
    /// case (accents count), or -1 when none does. An entry shorter than the
    /// prefix never matches, and the empty prefix matches nothing. The sorted
    /// order takes the search straight to the entries that can match, so it
    /// never reads the whole list.
    int findFirstWithPrefix(std::string_view prefix) const;

    /// The index at which a term would stand if it were added: that of the first
    /// entry that does not sort before it, or size() when every entry does.
    std::size_t placeOf(std::string_view term) const;

private:
    /// Where a term lies in the storage, in eight bytes: half of what an offset and
    /// a length of std::size_t take, which at the first show of a long list is
    /// memory written for every term. The offset has 40 bits; a length that does
    /// not fit the other 24 is kept among the long lines.
    class Entry
    {
    public:
        static constexpr unsigned lengthBits = 24;
        static constexpr std::size_t longLength = (std::size_t{1} << lengthBits) - 1;
        static constexpr std::uint64_t largestOffset = (std::uint64_t{1} << (64 - lengthBits)) - 1;

        Entry(std::size_t offset, std::size_t length)
            : m_packed(static_cast<std::uint64_t>(offset) << lengthBits | (length < longLength ? length : longLength))
        {
        }

        std::size_t offset() const { return static_cast<std::size_t>(m_packed >> lengthBits); }
        /// The length, or longLength for a line whose length is among the long lines.
        std::size_t shortLength() const { return static_cast<std::size_t>(m_packed & longLength); }

    private:
        std::uint64_t m_packed;
    };

    /// A line of longLength bytes or more, at the offset where it begins.
    struct LongLine
    {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    std::string_view view(const Entry &entry) const
    {
        const std::size_t offset = entry.offset();
        const std::size_t length = entry.shortLength();
        return {m_storage.data() + offset, length == Entry::longLength ? longLineLength(offset) : length};
    }

    /// The entry of a term at offset in the storage, its length kept among the
    /// long lines if need be; the offset is past those of every long line so far.
    Entry entryAt(std::size_t offset, std::size_t length);
    std::size_t longLineLength(std::size_t offset) const;
    void sortEntries();

    std::string m_storage;
    std::vector<Entry> m_entries;
    /// In the order of their offsets.
    std::vector<LongLine> m_longLines;
};

} // namespace quendral::core
