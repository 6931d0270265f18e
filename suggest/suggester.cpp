#include "suggester.h"

#include "alignmentpattern.h"
#include "core/termlist.h"
#include "core/termorder.h"
#include "core/windows1252.h"
#include "plainspelling.h"
#include "prefetch.h"
#include "soundkey.h"
#include "spellingdistance.h"
#include "termindex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <new>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

namespace quendral::suggest {
namespace {

constexpr std::array allLists{core::TermListId::AH, core::TermListId::IQ, core::TermListId::RZ};

// A term is measured when its spelling lies within this many edits of the typed
// text's, or its sound key within keyEdits of the typed text's key.
constexpr std::size_t spellingEdits = TermIndex::spellingEdits;
constexpr std::size_t keyEdits = TermIndex::keyEdits;
// A text is taken either as a slip of the fingers or as a spelling by sound; the
// second costs this much more, for a spelling by sound as cheap as a slip is the
// rarer of the two.
constexpr int soundSpellingCost = 40;
// Terms further than this from the typed text are not suggested, nor any further
// than half an edit for each of its characters: a text of three characters is
// offered only terms within about one edit and a half, and one of gibberish
// nothing rather than the terms that two or three edits make of any short text.
constexpr int farthestSuggestion = 4 * SpellingDistance::editCost;
constexpr int reachPerCharacter = SpellingDistance::editCost / 2;
// A term with capitals, a name or a brand, counts this much further from a text
// typed without any than a term in lower case: it comes after a lower-case term
// about as near.
constexpr int capitalisedCost = SpellingDistance::editCost / 2;
// Texts longer than the longest term indexed are not measured.
constexpr std::size_t longestMeasured = TermIndex::longestIndexed;
// A query measures at most this many candidates, those likeliest to be near.
constexpr std::size_t mostMeasured = 384;
// A candidate's place in the index fits in the low bits of its likeliness.
constexpr unsigned placeBits = 32;
constexpr std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;

std::size_t apart(std::size_t left, std::size_t right)
{
    return left > right ? left - right : right - left;
}

/// A term measured against the typed text; the nearest come first, then those
/// whose capitals are as many as the text's, then those whose sound keys are
/// nearer, then those that stand first in the lists.
struct Measured
{
    int distance = 0;
    std::size_t capitalsApart = 0;
    std::size_t keyDistance = 0;
    std::uint32_t term = 0;

    bool operator<(const Measured &other) const
    {
        return std::tie(distance, capitalsApart, keyDistance, term)
            < std::tie(other.distance, other.capitalsApart, other.keyDistance, other.term);
    }
};

std::size_t capitalsOf(std::string_view bytes)
{
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return core::TermOrder::toLower(code) != code;
    }));
}

/// A typed text, prepared once to be measured against many terms.
class TypedText
{
public:
    explicit TypedText(std::string_view bytes)
        : m_spelling(plainSpelling(bytes))
        , m_key(soundKey(bytes))
        , m_spellingPattern(m_spelling)
        , m_keyPattern(m_key)
        , m_distance(m_spelling)
        , m_letters(TermIndex::letterSetOf(m_spelling))
        , m_capitals(capitalsOf(bytes))
    {
    }

    const std::string &spelling() const { return m_spelling; }
    const std::string &key() const { return m_key; }

    /// How far a term may lie from the text and be suggested.
    int reach() const
    {
        constexpr std::size_t reachingFarthest = farthestSuggestion / reachPerCharacter;
        return m_spelling.size() >= reachingFarthest ? farthestSuggestion
                                                     : reachPerCharacter * static_cast<int>(m_spelling.size());
    }

    /// How unlike the text a term looks at a glance, in its length and its set of
    /// letters: the terms that look least unlike are measured first.
    std::size_t unlikeness(const TermIndex &terms, std::uint32_t term) const
    {
        return apart(m_spelling.size(), terms.spellingLength(term))
            + static_cast<std::size_t>(std::popcount(m_letters ^ terms.letterSet(term)));
    }

    /// How far a candidate lies from the text, or nothing when it lies further
    /// than bound or is not near enough to be measured: its spelling within
    /// spellingEdits of the text's, or its sound key within keyEdits.
    std::optional<Measured> measure(const TermIndex &terms, const TermIndex::Candidate &candidate, int bound) const
    {
        const std::uint32_t term = candidate.term;
        const bool keyLengthNear = apart(m_key.size(), terms.keyLength(term)) <= keyEdits;
        const bool spellingNear = apart(m_spelling.size(), terms.spellingLength(term)) <= spellingEdits
            && TermIndex::lettersWithin(m_letters, terms.letterSet(term));
        // Only the keys that the index found can lie within keyEdits; the empty key
        // is not looked up.
        const bool keyMayBeNear = keyLengthNear && (candidate.foundByKey || m_key.empty());
        if (!keyMayBeNear && !spellingNear) {
            return std::nullopt;
        }
        const std::string_view bytes = terms.termOf(term);
        const std::array<unsigned char, 256> &plain = plainBytes();
        const auto plainByte = [&plain](unsigned char byte) { return plain[byte]; };
        const std::size_t spellingApart = spellingNear ? m_spellingPattern.distanceTo(bytes, spellingEdits, plainByte)
                                                       : spellingEdits + 1;
        const bool spelledNear = spellingApart <= spellingEdits;
        // A key that cannot be near is measured only for a term spelt near.
        if (!keyMayBeNear && !spelledNear) {
            return std::nullopt;
        }
        // The term's key is written only where it counts: for a term not spelt near,
        // whose key must then lie near, and for a term suggested, among whose equals
        // the nearer keys come first.
        const auto keyDistance = [&] {
            if (!keyLengthNear) {
                return keyEdits + 1;
            }
            m_termKey.clear();
            appendSoundKey(bytes, m_termKey);
            return m_keyPattern.distanceTo(m_termKey, keyEdits + 1);
        };
        std::optional<std::size_t> keyApart;
        if (!spelledNear) {
            keyApart = keyDistance();
            if (*keyApart > keyEdits) {
                return std::nullopt;
            }
        }
        const std::size_t capitals = capitalsOf(bytes);
        const int capitalised = m_capitals == 0 && capitals > 0 ? capitalisedCost : 0;
        if (bound < capitalised) {
            return std::nullopt;
        }
        bound -= capitalised;
        m_termSpelling.assign(bytes);
        for (char &byte : m_termSpelling) {
            byte = static_cast<char>(plainByte(static_cast<unsigned char>(byte)));
        }
        // As a spelling by sound the term counts only where that is nearer than as
        // slips of the fingers, which bounds the dearer measure.
        // The edits between the spellings bound the distance by slips from below:
        // most terms measured lie further than bound, and are told so at once.
        // Beyond bound, which value typingTo() gives counts no more.
        const std::size_t edits = spelledNear ? spellingApart
                                              : m_spellingPattern.distanceTo(m_termSpelling, longestMeasured);
        const int bySlips = m_distance.leastTypingCost(m_termSpelling, edits) > bound
            ? bound + 1
            : m_distance.typingTo(m_termSpelling, bound);
        const int soundBound = std::min(bound, bySlips - 1) - soundSpellingCost;
        const int away = soundBound < 0
            ? bySlips
            : std::min(bySlips, m_distance.to(m_termSpelling, soundBound) + soundSpellingCost);
        if (away > bound) {
            return std::nullopt;
        }
        return Measured{away + capitalised, apart(m_capitals, capitals), keyApart ? *keyApart : keyDistance(), term};
    }

private:
    std::string m_spelling;
    std::string m_key;
    AlignmentPattern m_spellingPattern;
    AlignmentPattern m_keyPattern;
    SpellingDistance m_distance;
    std::uint64_t m_letters = 0;
    std::size_t m_capitals = 0;
    mutable std::string m_termSpelling;
    mutable std::string m_termKey;
};

} // namespace

// The index, and room for the candidates of a query.
struct Suggester::Index
{
    TermIndex terms;
    std::vector<TermIndex::Candidate> candidates;
    std::vector<std::uint64_t> likeliest;
};

Suggester::Suggester(const core::TermList &listAH, const core::TermList &listIQ, const core::TermList &listRZ)
    : m_listAH(listAH)
    , m_listIQ(listIQ)
    , m_listRZ(listRZ)
{
}

Suggester::~Suggester()
{
    stopIndex();
}

void Suggester::stopIndex()
{
#if QUENDRAL_TERM_LISTS_ON_THREADS
    if (m_building.valid()) {
        m_stopBuilding = true;
        m_building.wait();
    }
#endif
}

const core::TermList &Suggester::listOf(core::TermListId list) const
{
    return list == core::TermListId::AH ? m_listAH : list == core::TermListId::IQ ? m_listIQ : m_listRZ;
}

Suggestion Suggester::suggestionOf(std::size_t term) const
{
    for (const core::TermListId list : allLists) {
        const core::TermList &terms = listOf(list);
        if (term < terms.size()) {
            return {list, static_cast<int>(term), terms.term(term)};
        }
        term -= terms.size();
    }
    return {};
}

bool Suggester::isOffered(std::u16string_view text) const
{
    if (text.size() < shortestText) {
        return false;
    }
    const auto prefix = core::toWindows1252(text);
    if (!prefix) {
        return true;
    }
    // A term that begins with the text most likely lies in the list of the text's
    // first letter: searched first, it spares the other two searches.
    std::array lists = allLists;
    if (const auto own = core::letterRange(core::TermOrder::toLower(static_cast<unsigned char>(prefix->front())))) {
        std::swap(lists.front(), *std::find(lists.begin(), lists.end(), *own));
    }
    return std::none_of(lists.begin(), lists.end(), [this, &prefix](core::TermListId list) {
        return listOf(list).findFirstWithPrefix(*prefix) >= 0;
    });
}

std::unique_ptr<Suggester::Index> Suggester::makeIndex(const std::atomic<bool> *stop) const
{
    return std::make_unique<Index>(Index{TermIndex({&m_listAH, &m_listIQ, &m_listRZ}, stop), {}, {}});
}

void Suggester::startIndex()
{
    if (m_indexStarted) {
        return;
    }
    m_indexStarted = true;
#if QUENDRAL_TERM_LISTS_ON_THREADS
    try {
        m_building = std::async(std::launch::async, [this]() -> std::unique_ptr<Index> {
            try {
                return makeIndex(&m_stopBuilding);
            } catch (const TermIndex::Stopped &) {
                return nullptr;
            }
        });
        return;
    } catch (const std::system_error &) {
        // No thread could be started: the index is built here.
    }
#endif
    try {
        m_index = makeIndex(nullptr);
    } catch (const std::bad_alloc &) {
        // Without the memory for it, no text is offered suggestions; the lookup
        // goes on.
    }
}

Suggester::Index *Suggester::readyIndex()
{
#if QUENDRAL_TERM_LISTS_ON_THREADS
    if (m_building.valid()) {
        if (m_building.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return nullptr;
        }
        try {
            m_index = m_building.get();
        } catch (const std::bad_alloc &) {
            // As above: no suggestions.
        }
    }
#endif
    return m_index.get();
}

void Suggester::buildIndex()
{
    if (!m_indexStarted) {
        m_indexStarted = true;
        try {
            m_index = makeIndex(nullptr);
        } catch (const std::bad_alloc &) {
            // As above: no suggestions.
        }
    }
    waitForIndex();
    readyIndex();
}

void Suggester::waitForIndex() const
{
#if QUENDRAL_TERM_LISTS_ON_THREADS
    if (m_building.valid()) {
        m_building.wait();
    }
#endif
}

std::vector<Suggestion> Suggester::suggestions(std::u16string_view text)
{
    if (!isOffered(text)) {
        return {};
    }
    if (!m_indexStarted) {
        buildIndex();
    }
    Index *const ready = readyIndex();
    const auto bytes = core::toWindows1252(text);
    if (ready == nullptr || !bytes || bytes->size() > longestMeasured) {
        return {};
    }
    Index &index = *ready;
    const TypedText typed(*bytes);
    index.candidates.clear();
    index.terms.findCandidates(typed.spelling(), typed.key(), index.candidates);
    std::vector<TermIndex::Candidate> &candidates = index.candidates;
    if (candidates.size() > mostMeasured) {
        // Those that look likeliest, measured likeliest first, so that the nearest
        // found soon bound the measures of the others tightly. Each is told by its
        // unlikeness and then its place, worked out once and packed in one number
        // with, lowest, whether its key found it.
        std::vector<std::uint64_t> &likeliest = index.likeliest;
        likeliest.clear();
        for (const TermIndex::Candidate &candidate : candidates) {
            const std::uint64_t unlikeness = typed.unlikeness(index.terms, candidate.term);
            likeliest.push_back((((unlikeness << placeBits) | candidate.term) << 1U)
                                | (candidate.foundByKey ? 1U : 0U));
        }
        const auto kept = likeliest.begin() + static_cast<std::ptrdiff_t>(mostMeasured);
        std::nth_element(likeliest.begin(), kept, likeliest.end());
        std::sort(likeliest.begin(), kept);
        candidates.resize(mostMeasured);
        for (std::size_t place = 0; place < mostMeasured; ++place) {
            candidates[place] = {static_cast<std::uint32_t>((likeliest[place] >> 1U) & placeMask),
                                 (likeliest[place] & 1U) != 0};
        }
    }
    // The candidates' bytes lie anywhere in the lists: all are asked of the memory
    // before the first is measured.
    for (const TermIndex::Candidate &candidate : index.candidates) {
        prefetch(index.terms.termOf(candidate.term).data());
    }
    std::vector<Measured> nearest;
    for (const TermIndex::Candidate &candidate : index.candidates) {
        const int bound = nearest.size() < mostSuggestions ? typed.reach() : nearest.back().distance;
        const auto measured = typed.measure(index.terms, candidate, bound);
        if (!measured) {
            continue;
        }
        // A term that two lists hold, or one list twice, comes once, where it stands
        // first, in whatever order the two are measured: they measure the same.
        const auto same = std::find_if(nearest.begin(), nearest.end(), [&](const Measured &kept) {
            return index.terms.termOf(kept.term) == index.terms.termOf(candidate.term);
        });
        if (same != nearest.end()) {
            if (same->term < candidate.term) {
                continue;
            }
            nearest.erase(same);
        }
        nearest.insert(std::upper_bound(nearest.begin(), nearest.end(), *measured), *measured);
        if (nearest.size() > mostSuggestions) {
            nearest.pop_back();
        }
    }
    std::vector<Suggestion> result;
    result.reserve(nearest.size());
    for (const Measured &measured : nearest) {
        result.push_back(suggestionOf(index.terms.numberOf(measured.term)));
    }
    return result;
}

} // namespace quendral::suggest
