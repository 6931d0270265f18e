#pragma once

#include <cstddef>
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
    std::string_view term(std::size_t index) const
    {
        const Entry &entry = m_entries[index];
        return {m_storage.data() + entry.offset, entry.length};
    }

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
    struct Entry
    {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    std::string_view view(const Entry &entry) const { return {m_storage.data() + entry.offset, entry.length}; }

    void sortEntries();

    std::string m_storage;
    std::vector<Entry> m_entries;
};

} // namespace quendral::core
