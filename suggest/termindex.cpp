#include "termindex.h"

#include "buckets.h"
#include "core/termlist.h"
#include "core/termorder.h"
#include "plainspelling.h"
#include "prefetch.h"
#include "soundkey.h"

#include <algorithm>
#include <bit>

namespace quendral::suggest {
namespace {

// Spellings are compared by their first five bytes, each leaving out up to two.
constexpr std::size_t spellingBeginning = 5;
constexpr std::size_t spellingLeftOut = 2;

// A sound key is looked up by its first twelve symbols, five bits each.
constexpr unsigned keySymbolBits = 5;
constexpr std::size_t packedSymbols = 12;
constexpr std::string_view keySymbols = "abdfghjklmnprstvwxy";
// The keys are spread over a bucket for about every two terms.
constexpr std::size_t termsPerKeyBucket = 2;
// The filter of the keys has about eight bits for each term.
constexpr std::size_t keyFilterBitsPerTerm = 8;
// A query reads at most this many terms of the groups its spelling finds, and
// at most this many entries of the buckets of the keys near its own: lists in
// which thousands of terms begin alike or sound alike cost no more than others.
constexpr std::size_t mostSpellingCandidates = 8192;
constexpr std::size_t mostKeyEntriesRead = 8192;
constexpr unsigned wordBits = 64;
// The groups found are asked of the memory this many groups ahead.
constexpr std::size_t groupsAhead = 16;
// A build asked to stop sees it within this many terms, groups or keys, a small
// fraction of a millisecond: a program that ends right after its start-up waits
// for no index that it will not use.
constexpr std::size_t stopCheckTerms = 1024;

std::uint64_t packedKey(std::string_view key)
{
    const std::size_t symbols = std::min(key.size(), packedSymbols);
    std::uint64_t packed = 0;
    for (std::size_t index = 0; index < symbols; ++index) {
        packed = (packed << keySymbolBits) | static_cast<unsigned>(key[index] - 'a' + 1);
    }
    // A shorter key ends in empty symbols.
    return packed << (keySymbolBits * (packedSymbols - symbols));
}

// The buckets and the filter take as many of the hash's bits as they need.
std::size_t keyHashOf(std::uint64_t packed, unsigned bits)
{
    return static_cast<std::size_t>(fibonacciHash(packed, bits));
}

// The plain spelling of a term's beginning, as the spelling index compares it.
struct PlainBeginning
{
    std::array<char, spellingBeginning> bytes{};
    std::size_t size = 0;
    // The bytes packed into a number, to be compared at once.
    std::uint64_t packed = 0;

    explicit PlainBeginning(std::string_view term)
        : size(std::min(term.size(), spellingBeginning))
    {
        const std::array<unsigned char, 256> &plain = plainBytes();
        for (std::size_t index = 0; index < size; ++index) {
            const unsigned char byte = plain[static_cast<unsigned char>(term[index])];
            bytes[index] = static_cast<char>(byte);
            packed = (packed << 8U) | byte;
        }
    }

    explicit operator std::string_view() const { return {bytes.data(), size}; }

    bool beginsAlike(const PlainBeginning &other) const { return packed == other.packed && size == other.size; }
};

// Whether a set of letters holds at most spellingEdits of them.
bool atMostEdits(std::uint64_t set)
{
    static_assert(TermIndex::spellingEdits == 2);
    set &= set - 1;
    set &= set - 1;
    return set == 0;
}

void stopIfAsked(const std::atomic<bool> *stop)
{
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        throw TermIndex::Stopped();
    }
}

/// Looks at the stop at every stopCheckTerms-th item of a loop.
void stopIfAskedAt(std::size_t item, const std::atomic<bool> *stop)
{
    if (item % stopCheckTerms == 0) {
        stopIfAsked(stop);
    }
}

} // namespace

TermIndex::TermIndex(const std::array<const core::TermList *, 3> &lists, const std::atomic<bool> *stop)
    : m_lists(lists)
    , m_listStarts{0, lists[0]->size(), lists[0]->size() + lists[1]->size()}
{
    const auto indexed = [](std::string_view bytes) { return !bytes.empty() && bytes.size() <= longestIndexed; };
    // Counted first, so that every figure has its room at once: grown by doubling,
    // the vectors could keep nearly twice the room they need.
    std::size_t termCount = 0;
    for (const core::TermList *list : lists) {
        for (std::size_t entry = 0; entry < list->size(); ++entry) {
            termCount += static_cast<std::size_t>(indexed(list->term(entry)));
        }
    }
    const bool everyTerm = termCount == m_listStarts[2] + lists[2]->size();
    m_numbers.reserve(everyTerm ? 0 : termCount);
    m_packedKeys.reserve(termCount);
    m_keyLengths.reserve(termCount);
    m_spellings.reserve(termCount);
    PlainBeginning previous({});
    std::string key;
    std::size_t number = 0;
    std::uint32_t term = 0;
    // Where each group starts, kept until the groups are summed up.
    std::vector<std::uint32_t> groupStarts;
    for (const core::TermList *list : lists) {
        bool firstOfList = true;
        for (std::size_t entry = 0; entry < list->size(); ++entry, ++number) {
            stopIfAskedAt(entry, stop);
            const std::string_view bytes = list->term(entry);
            if (!indexed(bytes)) {
                continue;
            }
            if (!everyTerm) {
                m_numbers.push_back(static_cast<std::uint32_t>(number));
            }
            key.clear();
            appendSoundKey(bytes, key);
            m_packedKeys.push_back(packedKey(key));
            m_keyLengths.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(key.size(), UINT8_MAX)));
            m_longestKey = std::max(m_longestKey, key.size());
            m_longestTerm = std::max(m_longestTerm, bytes.size());
            m_spellings.push_back(letterSetOf(bytes) | (std::uint64_t{bytes.size()} << lengthShift));
            // Neighbours in a list whose spellings begin alike form a group.
            const PlainBeginning beginning(bytes);
            if (firstOfList || !beginning.beginsAlike(previous)) {
                groupStarts.push_back(term);
            }
            firstOfList = false;
            previous = beginning;
            ++term;
        }
    }
    groupStarts.push_back(static_cast<std::uint32_t>(termCount));
    sumUpGroups(groupStarts, stop);
    // Each group's beginning is asked for once as the entries are counted and once
    // as they are written.
    m_bySpelling = DeletionIndex(m_spellingGroups.size() - 1, spellingBeginning, spellingLeftOut,
                                 [this, stop](std::size_t group) {
                                     stopIfAskedAt(group, stop);
                                     return PlainBeginning(termOf(m_spellingGroups[group].start));
                                 });
    placeKeys(stop);
    m_foundGroups.assign((m_spellingGroups.size() - 1 + wordBits - 1) / wordBits, 0);
}

// Puts the terms in the buckets of their packed keys: counted first, then written,
// each bucket's terms together and in their order.
void TermIndex::placeKeys(const std::atomic<bool> *stop)
{
    const std::size_t termCount = m_packedKeys.size();
    m_keyBucketBits = std::max(1U, static_cast<unsigned>(std::bit_width(termCount / termsPerKeyBucket)));
    m_keyBucketStarts.assign((std::size_t{1} << m_keyBucketBits) + 1, 0);
    m_keyFilterBits = std::max(static_cast<unsigned>(std::bit_width(wordBits)),
                               static_cast<unsigned>(std::bit_width(termCount * keyFilterBitsPerTerm)));
    m_keyFilter.assign((std::size_t{1} << m_keyFilterBits) / wordBits, 0);
    for (std::size_t term = 0; term < termCount; ++term) {
        stopIfAskedAt(term, stop);
        const std::uint64_t packed = m_packedKeys[term];
        ++m_keyBucketStarts[keyHashOf(packed, m_keyBucketBits) + 1];
        const std::size_t bit = keyHashOf(packed, m_keyFilterBits);
        m_keyFilter[bit / wordBits] |= std::uint64_t{1} << (bit % wordBits);
    }
    startPlacing(m_keyBucketStarts);
    m_keyOrder.resize(termCount);
    for (std::size_t term = 0; term < termCount; ++term) {
        stopIfAskedAt(term, stop);
        const std::uint64_t packed = m_packedKeys[term];
        m_keyOrder[m_keyBucketStarts[keyHashOf(packed, m_keyBucketBits)]++] = static_cast<std::uint32_t>(term);
    }
    endPlacing(m_keyBucketStarts);
}

// What each group's terms hold at a glance: the letters that any of them holds,
// those that every one holds, and the lengths of the shortest and the longest.
void TermIndex::sumUpGroups(const std::vector<std::uint32_t> &starts, const std::atomic<bool> *stop)
{
    m_spellingGroups.resize(starts.size());
    for (std::size_t group = 0; group + 1 < starts.size(); ++group) {
        stopIfAskedAt(group, stop);
        std::uint64_t any = 0;
        std::uint64_t every = onceBits;
        std::size_t shortest = longestIndexed;
        std::size_t longest = 0;
        for (std::uint32_t term = starts[group]; term < starts[group + 1]; ++term) {
            const std::uint64_t spelling = m_spellings[term];
            const auto length = static_cast<std::size_t>(spelling >> lengthShift);
            any |= spelling;
            every &= spelling;
            shortest = std::min(shortest, length);
            longest = std::max(longest, length);
        }
        const std::size_t span = std::min<std::size_t>(longest - shortest, unknownSpan);
        m_spellingGroups[group] = {(any & letterBits) | (std::uint64_t{shortest} << lengthShift), starts[group],
                                   static_cast<std::uint32_t>(every & onceBits)
                                       | (static_cast<std::uint32_t>(span) << letterCount)};
    }
    m_spellingGroups.back() = {0, starts.back(), 0};
}

std::uint64_t TermIndex::letterSetOf(std::string_view termBytes)
{
    static const std::array<std::uint32_t, 256> bits = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            const unsigned char plain = core::TermOrder::toPrimary(static_cast<unsigned char>(byte));
            table[byte] = plain >= 'a' && plain <= 'z' ? std::uint32_t{1} << (plain - 'a') : 0U;
        }
        return table;
    }();
    std::uint32_t once = 0;
    std::uint32_t twice = 0;
    for (const char byte : termBytes) {
        const std::uint32_t letter = bits[static_cast<unsigned char>(byte)];
        twice |= once & letter;
        once |= letter;
    }
    // Both sets and the length fit in one number.
    static_assert(2 * letterCount <= lengthShift);
    return once | (std::uint64_t{twice} << letterCount);
}

bool TermIndex::lettersWithin(std::uint64_t typed, std::uint64_t term)
{
    return atMostEdits(typed & ~term) && atMostEdits(term & ~typed);
}

bool TermIndex::noneNear(const SpellingGroup &group, std::size_t typedLength, std::uint64_t typedLetters)
{
    // Each term holds every letter of the group and none but the group's letters,
    // and is as long as the group's shortest term or longer, up to its longest.
    const auto shortest = static_cast<std::size_t>(group.anyLetters >> lengthShift);
    const std::uint32_t span = group.everyLetter >> letterCount;
    const bool tooShort = span != unknownSpan && shortest + span + spellingEdits < typedLength;
    const bool tooLong = shortest > typedLength + spellingEdits;
    const std::uint64_t every = group.everyLetter & onceBits;
    return tooShort || tooLong || !atMostEdits(typedLetters & ~(group.anyLetters & letterBits))
        || !atMostEdits(every & ~typedLetters);
}

void TermIndex::findCandidates(std::string_view typedSpelling, std::string_view typedKey,
                               std::vector<Candidate> &candidates) const
{
    // The keys first, so that each term that the spellings find is looked at once,
    // knowing whether its key was found.
    std::vector<std::uint32_t> &byKey = m_foundByKey;
    byKey.clear();
    std::size_t entriesLeft = mostKeyEntriesRead;
    findKeysNear(typedKey, byKey, entriesLeft);
    std::sort(byKey.begin(), byKey.end());
    byKey.erase(std::unique(byKey.begin(), byKey.end()), byKey.end());
    std::vector<bool> &keySpelled = m_keySpelled;
    keySpelled.assign(byKey.size(), false);

    const auto apart = [](std::size_t left, std::size_t right) { return left > right ? left - right : right - left; };
    const std::size_t spellingLength = typedSpelling.size();
    const std::uint64_t letters = letterSetOf(typedSpelling);
    const std::size_t keyLength = typedKey.size();
    const std::size_t shortest = spellingLength - std::min(spellingLength, spellingEdits);
    const std::size_t lengthsNear = spellingLength + spellingEdits - shortest;
    // Near at a glance: the spelling as long within spellingEdits and its letters
    // within spellingEdits, or the key found near and as long within keyEdits (the
    // empty key is not looked up: any key as long within keyEdits may be near it).
    const auto mayBeNear = [&](std::uint32_t term, bool foundByKey) {
        return (apart(keyLength, m_keyLengths[term]) <= keyEdits && (foundByKey || typedKey.empty()))
            || (apart(spellingLength, static_cast<std::size_t>(m_spellings[term] >> lengthShift)) <= spellingEdits
                && lettersWithin(letters, m_spellings[term] & letterBits));
    };

    // Each group once, in the order of the lists, so that the terms' figures are
    // read from front to back: the groups found are marked, a bit each, and read in
    // order from the first word marked to the last.
    std::vector<std::uint64_t> &marks = m_foundGroups;
    std::size_t firstWord = marks.size();
    std::size_t lastWord = 0;
    m_bySpelling.find(typedSpelling, [&](std::size_t group) {
        const std::size_t word = group / wordBits;
        marks[word] |= std::uint64_t{1} << (group % wordBits);
        firstWord = std::min(firstWord, word);
        lastWord = std::max(lastWord, word);
    });
    // The terms read count towards mostSpellingCandidates whether kept or not; a
    // term that both ways find comes once, where its spelling puts it: both are
    // in the order of the terms.
    std::size_t spellingLeft = mostSpellingCandidates;
    std::size_t keyed = 0;
    std::vector<std::uint32_t> &groups = m_groupsFound;
    groups.clear();
    for (std::size_t word = firstWord; word <= lastWord && word < marks.size(); ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            groups.push_back(
                static_cast<std::uint32_t>(word * wordBits + static_cast<std::size_t>(std::countr_zero(bits))));
        }
        marks[word] = 0;
    }
    // The groups lie anywhere in the index: each is asked of the memory groupsAhead
    // groups before it is read (all at once, they would wait in the processor's
    // queue of misses). A group is passed over when no term of it was found by its
    // key and none is near at a glance; of the others, the terms to read (as many
    // as mostSpellingCandidates leaves) are listed, and their figures asked of the
    // memory, before any is read.
    std::vector<TermRange> &ranges = m_termsToRead;
    ranges.clear();
    const std::size_t groupCount = groups.size();
    for (std::size_t ahead = 0; ahead < std::min(groupCount, groupsAhead); ++ahead) {
        prefetch(&m_spellingGroups[groups[ahead]]);
    }
    for (std::size_t place = 0; place < groupCount; ++place) {
        if (place + groupsAhead < groupCount) {
            prefetch(&m_spellingGroups[groups[place + groupsAhead]]);
        }
        const std::uint32_t group = groups[place];
        const SpellingGroup &found = m_spellingGroups[group];
        const std::uint32_t start = found.start;
        const std::uint32_t end = start
            + static_cast<std::uint32_t>(
                                      std::min<std::size_t>(m_spellingGroups[group + 1].start - start, spellingLeft));
        spellingLeft -= end - start;
        while (keyed < byKey.size() && byKey[keyed] < start) {
            ++keyed;
        }
        // Most groups hold no term found by its key: only the spelling counts, and
        // most of those hold no term near at a glance.
        const bool keyFound = (keyed < byKey.size() && byKey[keyed] < end) || typedKey.empty();
        if (start == end || (!keyFound && noneNear(found, spellingLength, letters))) {
            continue;
        }
        ranges.push_back({start, end, keyFound});
        prefetch(&m_spellings[start]);
    }
    // The terms kept, each of them one of those read, which are at most
    // mostSpellingCandidates.
    m_spellingKept.resize(mostSpellingCandidates);
    Candidate *const kept = m_spellingKept.data();
    std::size_t keptCount = 0;
    const std::uint64_t *const spellings = m_spellings.data();
    keyed = 0;
    for (const TermRange &range : ranges) {
        if (!range.keyFound) {
            // Each term is written, and counted only when kept: whether it is kept
            // is as good as random, and a branch on it would often be mispredicted.
            for (std::uint32_t term = range.start; term < range.end; ++term) {
                const std::uint64_t spelling = spellings[term];
                kept[keptCount] = {term, false};
                // As long within spellingEdits: below shortest, the difference wraps
                // round (which cppcheck does not follow).
                // cppcheck-suppress knownConditionTrueFalse
                const bool longNear = (spelling >> lengthShift) - shortest <= lengthsNear;
                keptCount += static_cast<std::size_t>(longNear)
                    & static_cast<std::size_t>(lettersWithin(letters, spelling & letterBits));
            }
            continue;
        }
        for (std::uint32_t term = range.start; term < range.end; ++term) {
            while (keyed < byKey.size() && byKey[keyed] < term) {
                ++keyed;
            }
            const bool foundByKey = keyed < byKey.size() && byKey[keyed] == term;
            if (foundByKey) {
                keySpelled[keyed] = true;
            }
            if (mayBeNear(term, foundByKey)) {
                kept[keptCount++] = {term, foundByKey};
            }
        }
    }
    candidates.insert(candidates.end(), kept, kept + keptCount);
    for (std::size_t place = 0; place < byKey.size(); ++place) {
        if (!keySpelled[place] && mayBeNear(byKey[place], true)) {
            candidates.push_back({byKey[place], true});
        }
    }
}

namespace {

// A packed key's symbols: the first in the highest place, at each place a field
// of keySymbolBits bits.
constexpr unsigned packedBits = keySymbolBits * packedSymbols;
constexpr std::uint64_t symbolMask = (std::uint64_t{1} << keySymbolBits) - 1;
constexpr std::uint64_t allPacked = (std::uint64_t{1} << packedBits) - 1;

constexpr unsigned shiftOf(std::size_t place)
{
    return static_cast<unsigned>(keySymbolBits * (packedSymbols - 1 - place));
}

// The fields before a place.
constexpr std::uint64_t before(std::size_t place)
{
    return place == 0 ? 0 : allPacked & ~((std::uint64_t{1} << (keySymbolBits * (packedSymbols - place))) - 1);
}

std::uint64_t codeOf(char symbol)
{
    const int code = symbol - 'a' + 1;
    return static_cast<std::uint64_t>(code);
}

std::uint64_t withSymbol(std::uint64_t packed, std::size_t place, std::uint64_t code)
{
    return (packed & ~(symbolMask << shiftOf(place))) | (code << shiftOf(place));
}

} // namespace

void TermIndex::findKeysNear(std::string_view typedKey, std::vector<std::uint32_t> &terms,
                             std::size_t &entriesLeft) const
{
    if (typedKey.empty() || typedKey.size() > m_longestKey + 1) {
        return;
    }
    // Every key one edit from the typed key, as far as its packed symbols go: the
    // key itself, each symbol left out, replaced or swapped with the next, and each
    // symbol added. Each is packed straight from the typed key's packed symbols and
    // the one after them, which a symbol left out moves into the last place.
    const std::size_t reach = std::min(typedKey.size(), packedSymbols);
    const std::uint64_t typed = packedKey(typedKey);
    const std::uint64_t following = typedKey.size() > packedSymbols ? codeOf(typedKey[packedSymbols]) : 0;
    const auto symbolAt = [&typedKey](std::size_t place) {
        return place < typedKey.size() ? codeOf(typedKey[place]) : 0;
    };
    // Written in place, in room for the most there can be.
    constexpr std::size_t mostKeysNear = 1 + packedSymbols * (2 + keySymbols.size())
        + (packedSymbols + 1) * keySymbols.size();
    m_keysNear.resize(mostKeysNear);
    m_keyPlaces.resize(mostKeysNear);
    std::uint64_t *const keys = m_keysNear.data();
    std::size_t keyCount = 0;
    keys[keyCount++] = typed;
    for (std::size_t place = 0; place < reach; ++place) {
        keys[keyCount++] = (typed & before(place)) | (((typed << keySymbolBits) & allPacked) & ~before(place))
            | following;
        if (place + 1 < typedKey.size()) {
            std::uint64_t swapped = withSymbol(typed, place, symbolAt(place + 1));
            if (place + 1 < packedSymbols) {
                swapped = withSymbol(swapped, place + 1, symbolAt(place));
            }
            keys[keyCount++] = swapped;
        }
        for (const char symbol : keySymbols) {
            if (symbol != typedKey[place]) {
                keys[keyCount++] = withSymbol(typed, place, codeOf(symbol));
            }
        }
    }
    for (std::size_t place = 0; place <= reach; ++place) {
        for (const char symbol : keySymbols) {
            keys[keyCount++] = place == packedSymbols ? typed
                                                      : (typed & before(place)) | (codeOf(symbol) << shiftOf(place))
                    | ((typed >> keySymbolBits) & ~before(place + 1));
        }
    }
    // Most keys looked up are no term's: the filter, small enough to stay in the
    // processor's caches, tells most of them at once. The keys' words of the filter
    // are all asked of the memory before any is read, and so are the buckets of the
    // keys that pass it, their entries and the entries' keys, each step for all of
    // them before the next: one key's wait for the memory no longer holds up the
    // next. The buckets are read in the order of the keys, as the entries count.
    std::size_t *const places = m_keyPlaces.data();
    for (std::size_t key = 0; key < keyCount; ++key) {
        places[key] = keyHashOf(keys[key], m_keyFilterBits);
        prefetch(&m_keyFilter[places[key] / wordBits]);
    }
    std::size_t passed = 0;
    for (std::size_t key = 0; key < keyCount; ++key) {
        const std::size_t bit = places[key];
        keys[passed] = keys[key];
        passed += static_cast<std::size_t>((m_keyFilter[bit / wordBits] >> (bit % wordBits)) & 1U);
    }
    for (std::size_t key = 0; key < passed; ++key) {
        places[key] = keyHashOf(keys[key], m_keyBucketBits);
        prefetch(&m_keyBucketStarts[places[key]]);
    }
    // Each key's entries, from its bucket's start to its end as far as the entries
    // left to read go.
    std::vector<std::uint32_t> &ends = m_keyEnds;
    ends.resize(2 * passed);
    for (std::size_t key = 0; key < passed; ++key) {
        const std::uint32_t start = m_keyBucketStarts[places[key]];
        const std::uint32_t end = start
            + static_cast<std::uint32_t>(
                                      std::min<std::size_t>(m_keyBucketStarts[places[key] + 1] - start, entriesLeft));
        entriesLeft -= end - start;
        ends[2 * key] = start;
        ends[2 * key + 1] = end;
        prefetch(&m_keyOrder[start]);
    }
    for (std::size_t key = 0; key < passed; ++key) {
        for (std::uint32_t place = ends[2 * key]; place < ends[2 * key + 1]; ++place) {
            prefetch(&m_packedKeys[m_keyOrder[place]]);
        }
    }
    for (std::size_t key = 0; key < passed; ++key) {
        for (std::uint32_t place = ends[2 * key]; place < ends[2 * key + 1]; ++place) {
            const std::uint32_t term = m_keyOrder[place];
            if (m_packedKeys[term] == keys[key]) {
                terms.push_back(term);
            }
        }
    }
}

std::size_t TermIndex::memoryBytes() const
{
    return m_packedKeys.capacity() * sizeof(std::uint64_t) + m_keyLengths.capacity()
        + (m_numbers.capacity() + m_keyOrder.capacity()) * sizeof(std::uint32_t)
        + m_spellingGroups.capacity() * sizeof(SpellingGroup) + m_spellings.capacity() * sizeof(std::uint64_t)
        + m_keyBucketStarts.capacity() * sizeof(std::uint32_t)
        + (m_keyFilter.capacity() + m_foundGroups.capacity()) * sizeof(std::uint64_t) + m_bySpelling.memoryBytes();
}

} // namespace quendral::suggest
