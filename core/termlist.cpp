#include "termlist.h"

#include "termcodec.h"
#include "termorder.h"
#include "wordlistlines.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace quendral::core {

namespace {

/// The most lines that word-list bytes can hold with one kind of line end: the
/// more frequent of CR and LF, plus one for a last line without an end. A file
/// that mixes lone CRs and LFs holds more, and its entries just grow.
std::size_t lineCountEstimate(std::string_view bytes)
{
    const detail::LineEndCounts counts = detail::countLineEnds(bytes);
    return std::max(counts.carriageReturns, counts.lineFeeds) + 1;
}

} // namespace

TermList TermList::fromWordList(std::string fileBytes)
{
    if (fileBytes.size() > Entry::largestOffset) {
        throw std::length_error("a word list is larger than a term list can hold");
    }
    TermList list;
    list.m_storage = std::move(fileBytes);
    // Room for every line at once: grown by doubling, the entries would be copied
    // at each growth and could keep nearly twice the room they need.
    list.m_entries.reserve(lineCountEstimate(list.m_storage));
    // Files made by the word-list maker are in order already. Each term is checked
    // against the one before while both are still in the cache, which costs a
    // fraction of sorting them again.
    bool inOrder = true;
    std::string_view previous;
    forEachLine(list.m_storage, [&list, &inOrder, &previous](std::size_t offset, std::size_t length) {
        decodeTermInPlace(std::span<char>(list.m_storage.data() + offset, length));
        const std::string_view term(list.m_storage.data() + offset, length);
        if (inOrder && !list.m_entries.empty()) {
            inOrder = !TermOrder::less(term, previous);
        }
        previous = term;
        list.m_entries.push_back(list.entryAt(offset, length));
    });
    if (!inOrder) {
        list.sortEntries();
    }
    return list;
}

TermList::Entry TermList::entryAt(std::size_t offset, std::size_t length)
{
    if (length >= Entry::longLength) {
        m_longLines.push_back({offset, length});
    }
    return {offset, length};
}

std::size_t TermList::longLineLength(std::size_t offset) const
{
    const auto line = std::lower_bound(
        m_longLines.begin(), m_longLines.end(), offset,
        [](const LongLine &longLine, std::size_t wanted) { return longLine.offset < wanted; });
    return line->length;
}

void TermList::sortEntries()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [this](const Entry &left, const Entry &right) {
        return TermOrder::less(view(left), view(right));
    });
}

void TermList::add(std::string_view term)
{
    if (m_storage.size() + term.size() > Entry::largestOffset) {
        throw std::length_error("a term list cannot hold more terms");
    }
    const std::size_t offset = m_storage.size();
    m_storage.append(term);
    const Entry entry = entryAt(offset, term.size());
    const auto place = std::upper_bound(
        m_entries.begin(), m_entries.end(), entry,
        [this](const Entry &left, const Entry &right) { return TermOrder::less(view(left), view(right)); });
    m_entries.insert(place, entry);
}

int TermList::findFirstWithPrefix(std::string_view prefix) const
{
    if (prefix.empty()) {
        return -1;
    }
    // Every entry that can match begins with the prefix at the first level of the
    // order, and those entries stand together; the first of them that also matches
    // with its accents is the first match from the top.
    auto candidate = std::lower_bound(m_entries.begin(), m_entries.end(), prefix,
                                      [this](const Entry &entry, std::string_view wanted) {
                                          return TermOrder::comparePrimary(view(entry), wanted) < 0;
                                      });
    for (; candidate != m_entries.end(); ++candidate) {
        const std::string_view term = view(*candidate);
        if (!TermOrder::startsWithPrimary(term, prefix)) {
            break;
        }
        if (TermOrder::startsWithIgnoringCase(term, prefix)) {
            return static_cast<int>(candidate - m_entries.begin());
        }
    }
    return -1;
}

std::size_t TermList::placeOf(std::string_view term) const
{
    const auto place = std::lower_bound(
        m_entries.begin(), m_entries.end(), term,
        [this](const Entry &entry, std::string_view wanted) { return TermOrder::less(view(entry), wanted); });
    return static_cast<std::size_t>(place - m_entries.begin());
}

} // namespace quendral::core
